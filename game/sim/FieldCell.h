// The cells of a level's field and the cell rectangles buildings and paths use.
#pragma once

#include "math/BoundingBox.h"

#include <cstdint>
#include <string>

enum FieldCellKind : int32_t
{
    CellFree = 0,
    CellBuilding = 1,
    CellRoad = 2,
};

enum FieldOverlayMark : int32_t
{
    MarkNone = 0,
    MarkFits = 1,
    MarkBlocked = 2,
};

struct FieldCell
{
    bool available = true;
    bool covered = false;
    std::string cellType;
    int32_t kind = CellFree;
    int32_t water = 0;
    int32_t overlayMark = MarkNone;
    // The building's or road's place in the field's list; -1 on a free cell.
    int32_t index = -1;
};

// Columns left..right - 1 and rows top..bottom - 1.
// No field has more cells, so no footprint is wider or taller: the bound keeps the
// cell arithmetic of fields and footprints inside 32 bits.
inline constexpr int32_t kMaxFieldCells = 16384;

struct CellRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool Contains(int32_t column, int32_t row) const
    {
        return column >= left && column < right && row >= top && row < bottom;
    }
    // Cut to columns 0..width - 1 and rows 0..height - 1 (right and bottom at most width and height).
    CellRect ClampedTo(int32_t width, int32_t height) const;
    bool operator==(const CellRect&) const = default;
};

// One cell of the last initialised field, centred on the origin; empty before any.
extern cBoundingBox FieldCellBox;

// Grows or shrinks the box to whole cells of FieldCellBox, keeping where its origin lies
// inside it. Without a usable cell box, or for a box with no extent, the answer is one cell
// and the box is left as it is along that axis.
void FitBoxToCells(cBoundingBox& box, int32_t& columns, int32_t& rows);
