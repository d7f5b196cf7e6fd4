/*
 * Builds a pack in one forward pass and one step back. Types and names are gathered first, because
 * the header that lists them stands before the directory and the data. The directory goes out with
 * its offsets still blank, the data follow, and then it is written again in place. A sum of the
 * expected bytes is kept alongside and compared with the end position, which is how a short write
 * shows.
 */
#include "archiver/Archiver.h"
#include "io/MemoryStream.h"
#include "io/StreamHelpers.h"
#include "resource/PackFormat.h"
#include "resource/Resource.h"
#include "resource/ResourceManager.h"

#include <unordered_map>

namespace {

// A list of distinct texts in order of first appearance.
class cFirstAppearanceList
{
public:
    uint32_t IndexOf(const std::string& text)
    {
        // The size before the insertion is the index of a new text: "b", "a", "b" yield 0, 1, 0. A
        // repeat leaves both map and list alone.
        const auto [found, added] = m_indices.try_emplace(text, static_cast<uint32_t>(m_texts.size()));
        if (added)
            m_texts.push_back(text);
        return found->second;
    }
    const std::vector<std::string>& Texts() const { return m_texts; }

private:
    // m_indices holds the position of each text in this list, so the two grow together and nothing
    // is removed or reordered.
    std::vector<std::string> m_texts;
    std::unordered_map<std::string, uint32_t> m_indices;
};

void WriteDirectory(cStream& output, const std::vector<sPackEntry>& entries)
{
    StreamWriteValue32(output, static_cast<uint32_t>(entries.size()));
    for (const sPackEntry& entry : entries) {
        StreamWriteValue32(output, entry.offset);
        StreamWriteValue32(output, entry.size);
        StreamWriteValue32(output, entry.typeIndex);
        StreamWriteValue32(output, entry.nameIndex);
        StreamWriteValue32(output, entry.methodIndex);
    }
}

// The pack form of one resource; one that needs loading for it is referenced meanwhile.
void WriteResourceData(cResource& resource, cStream& output)
{
    if (resource.Source().IsDescribed() || !resource.CanWriteUnloaded()) {
        // The extra reference loads a resource that nobody holds, and the release unloads it
        // again; one already in use stays loaded.
        resource.AddRef();
        resource.WriteData(output);
        cResourceManager::Release(&resource);
    } else {
        resource.WriteData(output);
    }
}

} // namespace

bool WritePack(const std::vector<cResource*>& resources, cStream& output, int mode)
{
    cArchiver* archiver = cArchiver::Instance();
    std::vector<std::string> methods;
    // The archiver's whole list goes into the header, used or not, and the method index of an
    // entry is a position in it.
    archiver->ListMethodNames(methods);
    std::unordered_map<std::string, uint32_t> methodIndices;
    for (uint32_t i = 0; i < methods.size(); ++i)
        methodIndices.emplace(methods[i], i);
    cFirstAppearanceList types;
    cFirstAppearanceList names;
    std::vector<sPackEntry> entries(resources.size());
    for (size_t i = 0; i < resources.size(); ++i) {
        entries[i].typeIndex = types.IndexOf(resources[i]->TypeName());
        entries[i].nameIndex = names.IndexOf(resources[i]->Name());
    }

    output.SetSize(0);
    output.Seek(0, STREAM_SEEK_BEGIN);
    // The magic is bytes, never swapped.
    output.Write("RDFZ", 4);

    cMemoryStream lists;
    StreamWriteStringVector(lists, methods);
    StreamWriteStringVector(lists, types.Texts());
    StreamWriteStringVector(lists, names.Texts());
    // Packed in memory first, since the method name and the packed size go out before the header's
    // bytes.
    cMemoryStream header;
    std::string headerMethod;
    archiver->Compress(lists, header, mode, headerMethod);
    StreamWriteString(output, headerMethod);
    StreamWriteValue32(output, header.Size());
    output.CopyFrom(header);

    // A placeholder directory, written again once the offsets are known.
    const uint32_t directoryPosition = output.Position();
    WriteDirectory(output, entries);

    // The 16 bytes are four 4-byte fields: magic, length of the method name, packed header size
    // and entry count. A 4-letter method, a 100-byte header and 3 entries give 16 + 4 + 100 + 60 =
    // 180. The sum has 64 bits, so it does not wrap where a 32-bit position would, and the
    // comparison at the end then fails.
    uint64_t expectedEnd = 16 + uint64_t(headerMethod.size()) + header.Size() + uint64_t(kPackEntryBytes) * entries.size();
    for (size_t i = 0; i < resources.size(); ++i) {
        cResource& resource = *resources[i];
        cMemoryStream raw;
        cMemoryStream packed;
        WriteResourceData(resource, raw);
        std::string method;
        archiver->Compress(raw, packed, resource.IsCompressible() ? mode : COMPRESS_STORED, method);
        // Taken before the copy, so it marks where the packed bytes begin.
        entries[i].offset = output.Position();
        entries[i].size = packed.Size();
        entries[i].methodIndex = methodIndices[method];
        output.CopyFrom(packed);
        expectedEnd += packed.Size();
    }

    const uint32_t end = output.Position();
    // The second directory is as long as the placeholder, so it overwrites just that; the position
    // then returns to the end of the data.
    output.Seek(static_cast<int32_t>(directoryPosition), STREAM_SEEK_BEGIN);
    WriteDirectory(output, entries);
    output.Seek(static_cast<int32_t>(end), STREAM_SEEK_BEGIN);
    return end == expectedEnd && output.Size() == expectedEnd;
}
