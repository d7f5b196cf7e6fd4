// The field's build overlay: one quad per cell, in cell-index order, whose texture
// coordinates pick one quarter of the overlay texture. The vertices are kept here and
// written whole into the field model's own vertex buffer; the model draws them with an
// index list of its own (16-bit, so at most 16,384 cells).
#pragma once

#include "math/BoundingBox.h"
#include "sim/FieldCell.h"

#include <cstdint>
#include <vector>

class cMeshInstance;

struct sOverlayVertex
{
    float x, y, z;
    float u, v;
};
static_assert(sizeof(sOverlayVertex) == 20);

class cFieldOverlay
{
public:
    static constexpr uint32_t kMaxCells = uint32_t(kMaxFieldCells);

    // The quarter tiles: 0 blocked or none, 1 free, 2 fits, 3 does not fit.
    enum Tile : uint8_t
    {
        TileNone = 0,
        TileFree = 1,
        TileFits = 2,
        TileBlocked = 3,
    };

    // Lays out the quads over the box (local space) and gives the mesh, when there is one,
    // its index list and vertex format. The caller keeps width x height within kMaxCells.
    void Build(cMeshInstance* mesh, int32_t width, int32_t height, const cBoundingBox& box);
    void SetTile(int32_t cell, Tile tile);
    // Writes every vertex into the mesh's buffer.
    void Upload();

    const std::vector<sOverlayVertex>& Vertices() const { return m_vertices; }
    // The tile a cell shows, read back from its texture coordinates.
    Tile TileOf(int32_t cell) const;

private:
    cMeshInstance* m_mesh = nullptr;
    std::vector<sOverlayVertex> m_vertices;
};
