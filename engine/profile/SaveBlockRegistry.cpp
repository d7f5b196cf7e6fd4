/*
 * Stores registered blocks as self-sized records and hands each record back to the block of its
 * id. Writing, reading and resetting all go through the map that the name selects, so a block
 * registered in both maps is called with either kind of name. Reading ends by resetting the blocks
 * left out, so state from an earlier profile does not linger.
 */
#include "profile/SaveBlockRegistry.h"

#include "core/Logger.h"
#include "io/MemoryStream.h"
#include "io/StreamHelpers.h"

#include <set>

void cSaveBlockRegistry::Register(uint32_t id, cSaveBlock* block, bool global, bool perProfile)
{
    if (global)
        m_global.emplace(id, block);
    if (perProfile)
        m_perProfile.emplace(id, block);
}

void cSaveBlockRegistry::Unregister(uint32_t id, const cSaveBlock* block)
{
    for (cBlockMap* blocks : {&m_global, &m_perProfile}) {
        const auto found = blocks->find(id);
        if (found != blocks->end() && (!block || found->second == block))
            blocks->erase(found);
    }
}

void cSaveBlockRegistry::WriteBlocks(const WideString& name, cStream& stream)
{
    const cBlockMap& blocks = MapFor(name);
    StreamWriteValue32(stream, static_cast<uint32_t>(blocks.size()));
    for (const auto& [id, block] : blocks) {
        StreamWriteValue32(stream, id);
        // The size precedes the bytes in the record, so the block writes to a scratch stream
        // first.
        cMemoryStream bytes;
        block->Write(name, bytes);
        StreamWriteValue32(stream, bytes.Size());
        stream.Write(bytes.Data(), bytes.Size());
    }
}

void cSaveBlockRegistry::ReadBlocks(const WideString& name, cStream& stream, int32_t formatVersion)
{
    cBlockMap& blocks = MapFor(name);
    std::set<uint32_t> read;
    uint32_t count = 0;
    // Format 101 and below leave the count at 0: no record is read and every block is reset at the
    // end.
    if (formatVersion > 101 && !StreamReadUInt32(stream, count))
        LOG_WARNING("Profile data end before the save blocks");
    for (uint32_t index = 0; index < count; ++index) {
        uint32_t id = 0;
        uint32_t size = 0;
        if (!StreamReadUInt32(stream, id) || !StreamReadUInt32(stream, size) || size > stream.Remaining()) {
            LOG_WARNING("Save block record %u of %u is cut short", index, count);
            break;
        }
        // The block reads from a copy of its own record, so reading too little or too much cannot
        // shift the next one, and an unknown id is already passed.
        cMemoryStream bytes;
        bytes.CopyFrom(stream, size);
        bytes.Seek(0, STREAM_SEEK_BEGIN);
        auto found = blocks.find(id);
        if (found == blocks.end())
            continue;
        found->second->Read(name, bytes, formatVersion);
        read.insert(id);
    }
    for (const auto& [id, block] : blocks) {
        if (!read.count(id))
            block->Reset(name);
    }
}

void cSaveBlockRegistry::ResetBlocks(const WideString& name)
{
    for (const auto& [id, block] : MapFor(name))
        block->Reset(name);
}
