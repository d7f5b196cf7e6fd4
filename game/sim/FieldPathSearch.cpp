#include "sim/FieldPathSearch.h"

uint8_t WalkOf(const FieldCell& cell)
{
    if (cell.kind == CellRoad)
        return WalkRoad;
    if (!cell.available)
        return WalkBlocked;
    return cell.kind == CellFree ? WalkFree : WalkOccupied;
}

namespace {

// Per walk code and search kind: whether the cell is open.
constexpr bool kOpenCells[3][4] = {
    {true, false, false, false},
    {true, true, false, false},
    {true, true, true, false},
};
constexpr uint8_t kStepCost[4] = {1, 11, 21, 0};

} // namespace

void cFieldPathSearch::Prepare(std::span<const uint8_t> walks, PathCells open)
{
    const size_t padded = size_t(m_stride) * size_t(m_height + 2);
    m_grid.assign(padded, kBlocked);
    m_step.resize(padded);
    const bool* isOpen = kOpenCells[int(open)];
    for (int32_t row = 0; row < m_height; ++row) {
        const uint8_t* walk = walks.data() + size_t(row) * size_t(m_width);
        const int32_t first = Padded(0, row);
        int32_t* grid = m_grid.data() + first;
        uint8_t* step = m_step.data() + first;
        for (int32_t column = 0; column < m_width; ++column) {
            grid[column] = isOpen[walk[column]] ? kOpen : kBlocked;
            step[column] = kStepCost[walk[column]];
        }
    }
}

void cFieldPathSearch::Mark(const CellRect& rect, int32_t value)
{
    const CellRect clamped = rect.ClampedTo(m_width, m_height);
    for (int32_t row = clamped.top; row < clamped.bottom; ++row)
        for (int32_t column = clamped.left; column < clamped.right; ++column)
            m_grid[Padded(column, row)] = value;
}

void cFieldPathSearch::Fill(std::span<const CellRect> starts, int32_t startMark)
{
    int32_t* grid = m_grid.data();
    const uint8_t* step = m_step.data();
    const int32_t offsets[4] = {-1, 1, -m_stride, m_stride};
    size_t pending = 0;
    const auto relax = [&](int32_t cell, int32_t base) {
        for (const int32_t offset : offsets) {
            const int32_t next = cell + offset;
            // Marks and blocked cells are negative, so no cost is below them.
            const int32_t cost = base + step[next];
            if (cost < grid[next]) {
                grid[next] = cost;
                m_buckets[cost & (kBuckets - 1)].push_back(next);
                ++pending;
            }
        }
    };
    for (const CellRect& start : starts) {
        const CellRect clamped = start.ClampedTo(m_width, m_height);
        for (int32_t row = clamped.top; row < clamped.bottom; ++row)
            for (int32_t column = clamped.left; column < clamped.right; ++column) {
                const int32_t cell = Padded(column, row);
                // A start cell the target took over seeds nothing.
                if (grid[cell] == startMark)
                    relax(cell, 0);
            }
    }
    for (int32_t distance = 1; pending > 0; ++distance) {
        std::vector<int32_t>& bucket = m_buckets[distance & (kBuckets - 1)];
        // Every step costs at least 1 and less than the bucket count: nothing joins this bucket now.
        for (const int32_t cell : bucket)
            if (grid[cell] == distance)
                relax(cell, distance);
        pending -= bucket.size();
        bucket.clear();
    }
}

int32_t cFieldPathSearch::Search(std::span<const uint8_t> walks, int32_t width, int32_t height,
                                 std::span<const CellRect> starts, int32_t startMark, const CellRect& target,
                                 PathCells open)
{
    m_width = width;
    m_height = height;
    m_stride = width + 2;
    Prepare(walks, open);
    for (const CellRect& start : starts)
        Mark(start, startMark);
    Mark(target, kTarget);
    Fill(starts, startMark);

    int32_t best = -1;
    const CellRect clamped = target.ClampedTo(m_width, m_height);
    for (int32_t row = clamped.top; row < clamped.bottom; ++row)
        for (int32_t column = clamped.left; column < clamped.right; ++column) {
            const int32_t cell = Padded(column, row);
            // Open cells the fill never reached keep kOpen: they lead nowhere.
            for (const int32_t next : {cell - 1, cell + 1, cell - m_stride, cell + m_stride})
                if (m_grid[next] >= 0 && m_grid[next] != kOpen && (best < 0 || m_grid[next] < m_grid[best]))
                    best = next;
        }
    return best < 0 ? -1 : Unpadded(best);
}

void cFieldPathSearch::TraceBack(int32_t from, std::vector<int32_t>& cells) const
{
    cells.clear();
    if (from < 0 || from >= m_width * m_height)
        return;
    int32_t cell = Padded(from % m_width, from / m_width);
    cells.push_back(from);
    while (m_grid[cell] >= 1) {
        int32_t lowest = -1;
        for (const int32_t next : {cell - 1, cell + 1, cell - m_stride, cell + m_stride})
            if (m_grid[next] >= 0 && (lowest < 0 || m_grid[next] < m_grid[lowest]))
                lowest = next;
        if (lowest < 0 || m_grid[lowest] >= m_grid[cell])
            return;
        cell = lowest;
        cells.push_back(Unpadded(cell));
    }
}
