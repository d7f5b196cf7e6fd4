/*
 * Keeps a grid of textured quads in memory and copies it whole into a mesh's vertex buffer. Build
 * must come first, since it sizes the vertex list that SetTile and TileOf index without a bounds
 * check. SetTile changes the copy in memory, and nothing reaches the mesh until Upload. Without a
 * mesh the tiles can still be set and read back.
 */
#include "sim/FieldOverlay.h"

#include "graphics/DirectXVertexBuffer.h"
#include "graphics/model/MeshInstance.h"

namespace {

// Bit 0 of the tile number picks the u half and bit 1 the v half, which TileOf relies on to
// rebuild the number.
constexpr float kTileU[4] = {0.0f, 0.5f, 0.0f, 0.5f};
constexpr float kTileV[4] = {0.0f, 0.0f, 0.5f, 0.5f};
constexpr float kTileSize = 0.25f;

} // namespace

void cFieldOverlay::Build(cMeshInstance* mesh, int32_t width, int32_t height, const cBoundingBox& box)
{
    m_mesh = mesh;
    const uint32_t cells = uint32_t(width) * uint32_t(height);
    // Written once, quad by quad in cell order: a large field's vertices outgrow the caches.
    m_vertices.clear();
    m_vertices.reserve(size_t(cells) * 4);
    const float cellWidth = (box.max.x - box.min.x) / float(width);
    const float cellHeight = (box.max.y - box.min.y) / float(height);
    // Each quad reaches 2 units into its right neighbour and 1 into the row below, so
    // that no seam shows between cells.
    float y = box.max.y;
    // Row 0 lies at the top of the box, so y falls as the row index grows.
    for (int32_t row = 0; row < height; ++row, y -= cellHeight) {
        float x = box.min.x;
        for (int32_t column = 0; column < width; ++column, x += cellWidth) {
            m_vertices.push_back({x, y - cellHeight - 1, 0, 0, 0});
            m_vertices.push_back({x, y, 0, 0, 0});
            m_vertices.push_back({x + cellWidth + 2, y, 0, 0, 0});
            m_vertices.push_back({x + cellWidth + 2, y - cellHeight - 1, 0, 0, 0});
        }
    }
    if (!m_mesh)
        return;
    std::vector<uint16_t> indices(size_t(cells) * 6);
    for (uint32_t cell = 0; cell < cells; ++cell) {
        // The last permitted cell, 16383, starts at vertex 65532 and ends at 65535, the highest
        // value 16 bits can hold.
        const uint16_t first = uint16_t(cell * 4);
        const uint16_t quad[6] = {first, uint16_t(first + 1), uint16_t(first + 2),
                                  uint16_t(first + 2), uint16_t(first + 3), first};
        std::copy(quad, quad + 6, &indices[size_t(cell) * 6]);
    }
    if (!m_mesh->SetOwnIndices(indices.data(), uint32_t(indices.size()))) {
        // Dropping the mesh turns later Upload calls into no-ops, while the vertices stay usable.
        m_mesh = nullptr;
        return;
    }
    if (cDirectXVertexBuffer* buffer = m_mesh->GetPrivateVertexBuffer())
        buffer->SetFormat(D3DFVF_XYZ | D3DFVF_TEX1);
    m_mesh->SetVertexCount(int32_t(m_vertices.size()));
}

void cFieldOverlay::SetTile(int32_t cell, Tile tile)
{
    sOverlayVertex* quad = &m_vertices[size_t(cell) * 4];
    const float u = kTileU[tile], v = kTileV[tile];
    // Corners follow Build's order: bottom left, top left, top right, bottom right. Hence v grows
    // upwards with y.
    quad[0].u = u;
    quad[0].v = v;
    quad[1].u = u;
    quad[1].v = v + kTileSize;
    quad[2].u = u + kTileSize;
    quad[2].v = v + kTileSize;
    quad[3].u = u + kTileSize;
    quad[3].v = v;
}

cFieldOverlay::Tile cFieldOverlay::TileOf(int32_t cell) const
{
    // Corner 0 holds the tile's unshifted origin, 0 or 0.5 on each axis, so 0.25 separates them
    // cleanly: u 0 and v 0.5 give 0 + 2, TileFits.
    const sOverlayVertex& corner = m_vertices[size_t(cell) * 4];
    return Tile((corner.u > 0.25f ? 1 : 0) + (corner.v > 0.25f ? 2 : 0));
}

void cFieldOverlay::Upload()
{
    if (!m_mesh || m_vertices.empty())
        return;
    if (cDirectXVertexBuffer* buffer = m_mesh->GetPrivateVertexBuffer())
        buffer->Assign(m_vertices.data(), uint32_t(m_vertices.size()));
}
