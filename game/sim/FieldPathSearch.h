// Distances over the field's cells from start rectangles, and the route back from the
// best neighbour of a target. A step onto a cell costs 1 plus 0 on a road, 10 on a free
// cell and 20 on any other; the search is a bucket queue over those small integer costs
// (Dial's method), so each cell is settled once, or a FIFO order when every open cell
// costs the same. The grid carries a border of blocked cells, so neighbours need no
// bounds checks; the buffers stay between searches.
#pragma once

#include "sim/FieldCell.h"

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

// How a search sees a cell; the field keeps one code per cell beside its cells.
enum FieldWalk : uint8_t
{
    WalkRoad = 0,
    WalkFree = 1,
    WalkOccupied = 2,
    // Unavailable and not a road.
    WalkBlocked = 3,
};

uint8_t WalkOf(const FieldCell& cell);

// Which cells a search may cross.
enum class PathCells
{
    Roads,
    RoadsAndFree,
    Available,
};

class cFieldPathSearch
{
public:
    static constexpr int32_t kOpen = std::numeric_limits<int32_t>::max();
    static constexpr int32_t kSource = -1;
    static constexpr int32_t kRouteStart = 0;
    static constexpr int32_t kTarget = -2;
    static constexpr int32_t kBlocked = -3;

    // Marks the start cells with startMark (kSource for a reach test, kRouteStart for a
    // route), then the target cells with kTarget, and fills the distances from every cell
    // still holding startMark. Rectangles are clamped to the grid. Answers the cell index
    // of the target's reached neighbour with the smallest distance (a start cell counts as
    // 0; the first found in left, right, up, down order over the target cells in index
    // order), or -1.
    int32_t Search(std::span<const uint8_t> walks, int32_t width, int32_t height, std::span<const CellRect> starts,
                   int32_t startMark, const CellRect& target, PathCells open);

    // From a cell of the last search back to a start: the cells taken, `from` first.
    // Each step goes to the lowest neighbour (first of left, right, up, down) when it is
    // lower than the current cell; it stops at a start cell (0) or when none is lower.
    void TraceBack(int32_t from, std::vector<int32_t>& cells) const;

    // The last search's value of a cell: a distance, kOpen when unreached, or a mark.
    int32_t Distance(int32_t column, int32_t row) const { return m_grid[Padded(column, row)]; }
    // The values of a whole row, columns 0 to width - 1.
    const int32_t* RowDistances(int32_t row) const { return m_grid.data() + Padded(0, row); }
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }

private:
    int32_t Padded(int32_t column, int32_t row) const { return (row + 1) * m_stride + column + 1; }
    int32_t Unpadded(int32_t padded) const { return (padded / m_stride - 1) * m_width + padded % m_stride - 1; }
    void Prepare(std::span<const uint8_t> walks, PathCells open);
    void Mark(const CellRect& rect, int32_t value);
    void Fill(std::span<const CellRect> starts, int32_t startMark);
    void FillInOrder(int32_t stepCost);
    void FillByBuckets();

    // A power of two above the dearest step (21).
    static constexpr int32_t kBuckets = 32;

    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_stride = 0;
    std::vector<int32_t> m_grid;
    std::vector<uint8_t> m_step;
    // The step cost when every open cell has the same one, else 0.
    int32_t m_uniformStep = 0;
    // The seeds' neighbours, then the FIFO order of the uniform fill.
    std::vector<int32_t> m_queue;
    struct sBucket
    {
        std::vector<int32_t> cells;
        size_t count = 0;
    };
    sBucket m_buckets[kBuckets];
};
