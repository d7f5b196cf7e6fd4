/*
 * Fits boxes to whole cells and cuts cell rectangles to a grid. FitBoxToCells takes the cell size
 * from the shared FieldCellBox, so that box has to be set before the call; each axis is then
 * fitted independently.
 */
#include "sim/FieldCell.h"

#include <algorithm>
#include <cmath>

cBoundingBox FieldCellBox;

CellRect CellRect::ClampedTo(int32_t width, int32_t height) const
{
    // A rectangle wholly outside comes back inverted, not zeroed: columns 12 to 15 in a width of
    // 10 give left 12, right 10, which Contains and left-to-right loops treat as empty.
    CellRect clamped;
    clamped.left = std::max(left, 0);
    clamped.top = std::max(top, 0);
    clamped.right = std::min(right, width);
    clamped.bottom = std::min(bottom, height);
    return clamped;
}

namespace {

// Fits [low, high] to a whole number of cells of size cell; false leaves the range alone.
bool FitRange(float& low, float& high, float cell, int32_t& count)
{
    count = 1;
    const float extent = high - low;
    if (!(cell > 0) || !std::isfinite(cell) || !(extent > 0) || !std::isfinite(extent))
        return false;
    count = int32_t(std::clamp(std::ceil(extent / cell), 1.0f, float(kMaxFieldCells)));
    // The origin's share of the extent survives the resize: -30 to 70 with cells of 40 needs 3
    // cells, so size 120 at anchor 0.3 gives -36 to 84.
    const float anchor = -low / extent;
    const float size = float(count) * cell;
    low = -(size * anchor);
    high = size * (1 - anchor);
    return true;
}

} // namespace

void FitBoxToCells(cBoundingBox& box, int32_t& columns, int32_t& rows)
{
    const bool haveCell = !FieldCellBox.IsEmpty();
    const float cellWidth = haveCell ? FieldCellBox.max.x - FieldCellBox.min.x : 0;
    const float cellHeight = haveCell ? FieldCellBox.max.y - FieldCellBox.min.y : 0;
    FitRange(box.min.x, box.max.x, cellWidth, columns);
    FitRange(box.min.y, box.max.y, cellHeight, rows);
}
