/*
 * Serialises a gscene model into two memory buffers and then writes them to the stream, header
 * first. The body is built before the header because the header holds the offsets and counts that
 * become known while the body grows. Fields pass through a small writer that picks the byte order,
 * while vertices are copied raw and swapped afterwards by their layout. Every mismatch between
 * data and descriptors is found before the first stream write, so such a failure leaves the stream
 * untouched.
 */
#include "graphics/model/GSceneWriter.h"

#include "graphics/model/GSceneVertexLayout.h"
#include "io/Stream.h"

#include <cstring>
#include <string>

namespace {

class cFieldWriter
{
public:
    cFieldWriter(std::vector<uint8_t>& out, bool swap) : m_out(out), m_swap(swap) {}

    void U32(const uint32_t& value) { Put(value, 4, m_swap); }
    void Raw32(const uint32_t& value) { Put(value, 4, false); }
    void F32(const float& value)
    {
        // The bit pattern is copied unchanged, so the float follows the same byte order path as an
        // integer.
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        U32(bits);
    }
    void U16(const uint16_t& value) { Put(value, 2, m_swap); }
    void Byte(const uint8_t& value) { m_out.push_back(value); }

private:
    void Put(uint32_t value, int bytes, bool bigEndian)
    {
        // Shifting makes the result independent of the host's byte order: the 16-bit value 0x0102
        // becomes 02 01 normally and 01 02 when swapped.
        for (int i = 0; i < bytes; ++i)
            m_out.push_back(uint8_t(value >> (8 * (bigEndian ? bytes - 1 - i : i))));
    }

    std::vector<uint8_t>& m_out;
    bool m_swap;
};

// VisitFields takes mutable records; the writer only reads them.
template <class T>
void WriteElements(cFieldWriter& writer, const std::vector<T>& elements)
{
    for (const T& element : elements)
        VisitFields(writer, const_cast<T&>(element));
}

}  // namespace

bool WriteGScene(const sGSceneContent& content, cStream& stream, bool swapBytes)
{
    if (content.vertexData.size() != content.vertexBuffers.size() ||
        content.indexData.size() != content.indexBufferSizes.size())
        return false;
    std::vector<uint8_t> body;
    cFieldWriter writer(body, swapBytes);
    uint32_t chunkEntries[GSCENE_CHUNK_COUNT][2] = {};
    // Chunk offsets count from the start of the body, not from the start of the file.
    ForEachGSceneChunk(content, [&](uint32_t chunk, const auto& elements) {
        chunkEntries[chunk][0] = uint32_t(body.size());
        chunkEntries[chunk][1] = uint32_t(elements.size());
        WriteElements(writer, elements);
    });
    const uint32_t tableBase = uint32_t(body.size());
    uint32_t tableEntries[3][2] = {};
    // Table offsets count from the end of the last chunk, so the first table has offset 0.
    const auto table = [&](int n, const auto& elements) {
        tableEntries[n][0] = uint32_t(body.size()) - tableBase;
        tableEntries[n][1] = uint32_t(elements.size());
        WriteElements(writer, elements);
    };
    table(0, content.vertexBuffers);
    table(1, content.indexBufferSizes);
    table(2, content.vertexElements);

    for (size_t i = 0; i < content.vertexBuffers.size(); ++i) {
        sGSceneVertexLayout layout;
        std::string error;
        const std::vector<uint8_t>& data = content.vertexData[i];
        if (!GetGSceneVertexLayout(content, content.vertexBuffers[i], layout, error) ||
            data.size() != uint64_t(content.vertexBuffers[i].vertexCount) * layout.stride)
            return false;
        // Kept as an offset, not a pointer, because the insert may reallocate the body.
        const size_t at = body.size();
        body.insert(body.end(), data.begin(), data.end());
        if (swapBytes)
            SwapGSceneVertices(layout, body.data() + at, content.vertexBuffers[i].vertexCount);
    }
    for (size_t i = 0; i < content.indexData.size(); ++i) {
        // Both sides count list entries, not bytes.
        if (content.indexData[i].size() != content.indexBufferSizes[i])
            return false;
        WriteElements(writer, content.indexData[i]);
    }

    std::vector<uint8_t> header;
    cFieldWriter headerWriter(header, swapBytes);
    headerWriter.U32(content.headWord);
    for (const auto& entry : chunkEntries) {
        headerWriter.U32(entry[0]);
        headerWriter.U32(entry[1]);
    }
    for (const auto& entry : tableEntries) {
        headerWriter.U32(entry[0]);
        headerWriter.U32(entry[1]);
    }
    headerWriter.U32(content.trailingWords[0]);
    headerWriter.U32(content.trailingWords[1]);
    return stream.Write(header.data(), uint32_t(header.size())) == header.size() &&
           stream.Write(body.data(), uint32_t(body.size())) == body.size();
}
