/*
 * Builds a row by copying one figure's vertices and indices into system memory, shifting each
 * copy's positions and renumbering its indices, then handing the result to the mesh that draws it.
 * Prepare keeps the last successful build and calls Build only when that no longer serves.
 */
#include "screens/FigureRowMesh.h"

#include "graphics/DirectXIndexBuffer.h"
#include "graphics/DirectXVertexBuffer.h"

#include <cstring>
#include <limits>
#include <vector>

bool cFigureRowMesh::Prepare(const cMeshInstance& figure, int32_t count, const cVector3& offset)
{
    const cDirectXVertexBuffer* built = m_mesh.GetVertexBuffer();
    if (m_part && figure.GetPart() == m_part && count == m_count && offset == m_offset && built &&
        !built->IsContentsLost())
        return true;
    // Cleared before building, so a failed build is not taken for a ready row and the next call
    // tries again.
    m_part = nullptr;
    if (!Build(figure, count, offset))
        return false;
    m_part = figure.GetPart();
    m_count = count;
    m_offset = offset;
    return true;
}

bool cFigureRowMesh::Build(const cMeshInstance& figure, int32_t count, const cVector3& offset)
{
    cDirectXVertexBuffer* source = figure.GetVertexBuffer();
    cDirectXIndexBuffer* sourceIndices = figure.GetIndexBuffer();
    // One material and still vertices: every copy draws as the figure would.
    if (count <= 0 || !figure.GetPart() || figure.GetController() || figure.GetSlots().size() != 1 || !source ||
        !sourceIndices)
        return false;
    const uint32_t vertexCount = uint32_t(figure.GetEndVertex() - figure.GetFirstVertex());
    const uint32_t indexCount = figure.GetSlots().front().GetPrimitiveCount() * 3;
    const uint32_t stride = source->GetStride();
    const uint32_t position = source->GetElementOffset(D3DFVF_XYZ);
    // Indices 0 to 65535 reach 65536 vertices: a figure of 1000 fits 65 times, while 66 copies are
    // refused. The product is taken in 64 bits so that it cannot wrap below the limit.
    if (vertexCount == 0 || indexCount == 0 || position == cDirectXVertexBuffer::kNoElement ||
        uint64_t(vertexCount) * uint64_t(count) > uint64_t(std::numeric_limits<uint16_t>::max()) + 1)
        return false;

    const auto* vertices =
        static_cast<const uint8_t*>(source->Lock(uint32_t(figure.GetFirstVertex()), vertexCount, cDeviceBuffer::LOCK_READONLY));
    if (!vertices)
        return false;
    const size_t figureBytes = size_t(vertexCount) * stride;
    std::vector<uint8_t> rowVertices(figureBytes * size_t(count));
    for (int32_t copy = 0; copy < count; ++copy) {
        uint8_t* target = rowVertices.data() + figureBytes * size_t(copy);
        std::memcpy(target, vertices, figureBytes);
        // Copy 0 stays in place; with an offset of (2, 0, 0), copy 3 moves by 6 along x. Only
        // positions change, the other vertex data stays as copied.
        const cVector3 shift = offset * float(copy);
        for (uint32_t v = 0; v < vertexCount; ++v, target += stride) {
            float at[3];
            // Copied through a float array because the position is reached by a byte offset into
            // raw storage.
            std::memcpy(at, target + position, sizeof(at));
            at[0] += shift.x;
            at[1] += shift.y;
            at[2] += shift.z;
            std::memcpy(target + position, at, sizeof(at));
        }
    }
    source->Unlock();

    const uint16_t* indices =
        sourceIndices->Lock(figure.GetSlots().front().GetFirstIndex(), indexCount, cDeviceBuffer::LOCK_READONLY);
    if (!indices)
        return false;
    std::vector<uint16_t> rowIndices(size_t(indexCount) * size_t(count));
    bool inRange = true;
    for (int32_t copy = 0; copy < count; ++copy) {
        // With 100 vertices per figure, index 5 becomes 205 in copy 2.
        const uint32_t base = vertexCount * uint32_t(copy);
        uint16_t* target = rowIndices.data() + size_t(indexCount) * size_t(copy);
        for (uint32_t i = 0; i < indexCount; ++i) {
            // A bad index is only noted here, so that the loop still reaches the unlock.
            inRange = inRange && indices[i] < vertexCount;
            target[i] = uint16_t(indices[i] + base);
        }
    }
    sourceIndices->Unlock();
    // An index beyond the figure's own vertices would reach into the next copy.
    if (!inRange)
        return false;

    // The mesh is touched only after the figure's data has passed the checks above.
    m_mesh.CopyFrom(figure);
    cDirectXVertexBuffer* row = m_mesh.GetPrivateVertexBuffer();
    if (!row)
        return false;
    row->Assign(rowVertices.data(), vertexCount * uint32_t(count));
    m_mesh.SetVertexCount(int32_t(vertexCount) * count);
    return m_mesh.SetOwnIndices(rowIndices.data(), uint32_t(rowIndices.size()));
}
