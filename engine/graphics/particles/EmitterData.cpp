/*
 * Reads an emitter file in its stored order, handing the stream to each description in turn before
 * taking the texture name, sequence name and loop byte that follow them.
 */
#include "graphics/particles/EmitterData.h"

#include "core/Logger.h"
#include "io/Stream.h"
#include "io/StreamHelpers.h"

namespace {

// Two list counts.
constexpr uint64_t kSmallestDescription = 8;

}  // namespace

bool cEmitterData::Read(cStream& stream)
{
    descriptions.clear();
    uint32_t count = 0;
    // Each description takes 8 bytes or more, so a count of 1000 needs 8000 left; the product is
    // 64-bit and cannot wrap.
    if (!StreamReadUInt32(stream, count) || count * kSmallestDescription > stream.Remaining()) {
        LOG_ERROR("Emitter: the description count does not fit the file\n");
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        auto description = std::make_unique<cEmitterDesc>();
        // Descriptions already read stay in the list after a failure, so the caller discards the
        // object.
        if (!description->Read(stream))
            return false;
        descriptions.push_back(std::move(description));
    }
    std::string textureName;
    uint8_t loopByte = 0;
    if (!StreamReadString(stream, textureName) || !StreamReadString(stream, sequenceName) ||
        stream.Read(&loopByte, 1) != 1) {
        LOG_ERROR("Emitter: the file ends before its texture, sequence name and loop flag\n");
        return false;
    }
    texture.SetByName(textureName);
    loop = loopByte != 0;
    return true;
}
