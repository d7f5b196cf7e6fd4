/*
 * Turns the bytes of a gscene file into an sGSceneContent. The fixed header gives an offset and a
 * count for each chunk and table; chunks are found relative to the end of the header, tables
 * relative to the end of the last chunk read. ReadTable checks the bounds for both and hands each
 * element to VisitFields with a cFieldReader. DecodeGSceneLayout leaves the stream at the raw
 * vertex data, and DecodeGScene relies on that to read the buffers one after another without
 * seeking.
 */
#include "graphics/model/GSceneDecoder.h"

#include "graphics/model/GSceneVertexLayout.h"
#include "io/Stream.h"

#include <cstring>
#include <limits>

namespace {

// Reads fields little-endian from bytes known to be there.
class cFieldReader
{
public:
    explicit cFieldReader(const uint8_t* bytes) : m_at(bytes) {}

    void U32(uint32_t& value)
    {
        // Bytes 78 56 34 12 give 0x12345678 whatever the host's byte order.
        value = uint32_t(m_at[0]) | uint32_t(m_at[1]) << 8 | uint32_t(m_at[2]) << 16 | uint32_t(m_at[3]) << 24;
        m_at += 4;
    }
    void Raw32(uint32_t& value) { U32(value); }
    void F32(float& value)
    {
        uint32_t bits;
        U32(bits);
        // Copies the bit pattern: 0x3F800000 becomes 1.0f, where a numeric conversion would give
        // about a billion.
        std::memcpy(&value, &bits, 4);
    }
    void U16(uint16_t& value)
    {
        value = uint16_t(m_at[0] | m_at[1] << 8);
        m_at += 2;
    }
    void Byte(uint8_t& value) { value = *m_at++; }

private:
    const uint8_t* m_at;
};

struct sTableEntry
{
    // In bytes from the base passed to ReadTable, while count is in elements.
    uint32_t offset = 0;
    uint32_t count = 0;
};

// Reads count elements of size bytes found at base + offset, after checking they are there.
// position receives where the read ended.
template <class T>
bool ReadTable(cStream& stream, uint64_t base, const sTableEntry& entry, uint32_t size, std::vector<T>& out,
               uint64_t& position, const char* what, std::string& error)
{
    const uint64_t start = base + entry.offset;
    // Widened before multiplying, so a huge count cannot wrap to a small size: 0xFFFFFFFF parts of
    // 88 bytes stay about 378 billion bytes and fail the check below. The start must also fit the
    // int32_t given to Seek.
    const uint64_t bytes = uint64_t(entry.count) * size;
    if (start + bytes > stream.Size() || start > uint64_t(std::numeric_limits<int32_t>::max())) {
        error = std::string(what) + " reach past the end of the file";
        return false;
    }
    std::vector<uint8_t> raw(bytes);
    stream.Seek(int32_t(start), STREAM_SEEK_BEGIN);
    if (stream.Read(raw.data(), uint32_t(bytes)) != bytes) {
        error = std::string(what) + " cannot be read";
        return false;
    }
    out.resize(entry.count);
    // The reader has no bounds of its own, so VisitFields must consume exactly size bytes per
    // element; a field added there without changing the element size shifts every later element.
    cFieldReader reader(raw.data());
    for (T& element : out)
        VisitFields(reader, element);
    position = start + bytes;
    return true;
}

// Used only in error messages and indexed by chunk number, so the order must follow eGSceneChunk.
constexpr const char* kChunkNames[GSCENE_CHUNK_COUNT] = {
    "names",           "name offsets",      "texture names",   "parts",          "motions",
    "collision shapes", "collision indices", "key times",       "materials",      "address modes",
    "2-float data",    "3-float data",      "rotation keys",   "clips",          "flip-books",
    "channel lists",   "skeletons",         "key data",        "vertex channels", "bone channels",
    "bones",           "skin bones",        "influences"};

}  // namespace

bool DecodeGSceneLayout(cStream& stream, sGSceneContent& content, std::string& error)
{
    content = sGSceneContent();
    const uint32_t start = stream.Position();
    // The 220 bytes are 4 for the head word, 23 chunk entries and 3 table entries of 8 each, and 8
    // for the trailing words.
    uint8_t header[kGSceneHeaderSize];
    if (stream.Read(header, kGSceneHeaderSize) != kGSceneHeaderSize) {
        error = "the header is cut short";
        return false;
    }
    cFieldReader reader(header);
    reader.U32(content.headWord);
    sTableEntry chunks[GSCENE_CHUNK_COUNT];
    sTableEntry tables[3];
    for (sTableEntry& entry : chunks) {
        reader.U32(entry.offset);
        reader.U32(entry.count);
    }
    for (sTableEntry& entry : tables) {
        reader.U32(entry.offset);
        reader.U32(entry.count);
    }
    reader.U32(content.trailingWords[0]);
    reader.U32(content.trailingWords[1]);

    const uint64_t chunkBase = uint64_t(start) + kGSceneHeaderSize;
    // Each chunk read moves this to its own end, and empty chunks leave it alone, so it finishes
    // at the end of the last non-empty chunk in file order.
    uint64_t tableBase = chunkBase;
    bool ok = true;
    // The visit cannot be stopped early, so after a failure the remaining chunks are skipped and
    // the first error is kept.
    ForEachGSceneChunk(content, [&](uint32_t chunk, auto& elements) {
        if (!ok || chunks[chunk].count == 0)
            return;
        ok = ReadTable(stream, chunkBase, chunks[chunk], kGSceneElementSizes[chunk], elements, tableBase,
                       kChunkNames[chunk], error);
    });
    if (!ok)
        return false;

    // All three tables count their offsets from tableBase; dataStart follows the last non-empty
    // one, or stays at tableBase if there is none.
    uint64_t dataStart = tableBase;
    if ((tables[0].count && !ReadTable(stream, tableBase, tables[0], kGSceneVertexDescSize, content.vertexBuffers,
                                       dataStart, "vertex buffers", error)) ||
        (tables[1].count && !ReadTable(stream, tableBase, tables[1], kGSceneIndexSizeSize, content.indexBufferSizes,
                                       dataStart, "index buffers", error)) ||
        (tables[2].count && !ReadTable(stream, tableBase, tables[2], kGSceneVertexElementSize,
                                       content.vertexElements, dataStart, "vertex elements", error)))
        return false;

    uint64_t dataBytes = 0;
    for (size_t i = 0; i < content.vertexBuffers.size(); ++i) {
        // Also an empty buffer gets its format: a bad one is refused before it is used.
        sGSceneVertexLayout layout;
        if (!GetGSceneVertexLayout(content, content.vertexBuffers[i], layout, error))
            return false;
        dataBytes += uint64_t(content.vertexBuffers[i].vertexCount) * layout.stride;
    }
    for (uint32_t count : content.indexBufferSizes)
        dataBytes += uint64_t(count) * 2;
    // For example, 100 vertices of stride 32 and 300 indices need 3200 + 600 = 3800 bytes after
    // dataStart.
    if (dataStart + dataBytes > stream.Size()) {
        error = "the vertex and index data reach past the end of the file";
        return false;
    }
    stream.Seek(int32_t(dataStart), STREAM_SEEK_BEGIN);
    return true;
}

std::vector<uint64_t> GSceneVertexDataSizes(const sGSceneContent& content)
{
    std::vector<uint64_t> sizes;
    for (const sGSceneVertexBufferDesc& desc : content.vertexBuffers) {
        sGSceneVertexLayout layout;
        std::string ignored;
        GetGSceneVertexLayout(content, desc, layout, ignored);
        sizes.push_back(uint64_t(desc.vertexCount) * layout.stride);
    }
    return sizes;
}

bool DecodeGScene(cStream& stream, sGSceneContent& content, std::string& error)
{
    if (!DecodeGSceneLayout(stream, content, error))
        return false;
    // Vertex buffers come first, then index buffers, packed without gaps; changing the order of
    // these loops would read the wrong bytes.
    for (uint64_t size : GSceneVertexDataSizes(content)) {
        std::vector<uint8_t>& data = content.vertexData.emplace_back(size);
        stream.Read(data.data(), uint32_t(size));
    }
    for (uint32_t count : content.indexBufferSizes) {
        std::vector<uint16_t>& data = content.indexData.emplace_back(count);
        stream.Read(data.data(), count * 2);
    }
    return true;
}
