#include "sim/FieldPathSearch.h"

#include <algorithm>
#include <bit>

uint8_t WalkOf(const FieldCell& cell)
{
    if (cell.kind == CellRoad)
        return WalkRoad;
    if (!cell.available)
        return WalkBlocked;
    return cell.kind == CellFree ? WalkFree : WalkOccupied;
}

namespace {

// Per search kind and walk code: whether the cell is open.
constexpr bool kOpenCells[3][4] = {
    {true, false, false, false},
    {true, true, false, false},
    {true, true, true, false},
};
// Blocked cells are never entered; their cost only keeps every step within 1 to 21.
constexpr uint8_t kStepCost[4] = {1, 11, 21, 1};

} // namespace

void cFieldPathSearch::Prepare(std::span<const uint8_t> walks, PathCells open)
{
    const size_t padded = size_t(m_stride) * size_t(m_height + 2);
    m_grid.resize(padded);
    m_step.resize(padded);
    // The border: the first and last rows, and the two cells between one row and the next.
    std::fill_n(m_grid.begin(), m_stride + 1, kBlocked);
    std::fill_n(m_grid.end() - m_stride - 1, m_stride + 1, kBlocked);
    for (int32_t row = 0; row + 1 < m_height; ++row) {
        m_grid[size_t(Padded(m_width, row))] = kBlocked;
        m_grid[size_t(Padded(m_width, row)) + 1] = kBlocked;
    }
    std::fill(m_step.begin(), m_step.end(), uint8_t(1));
    int32_t initial[4];
    uint32_t openBit[4];
    for (int code = 0; code < 4; ++code) {
        const bool isOpen = kOpenCells[int(open)][code];
        initial[code] = isOpen ? kOpen : kBlocked;
        openBit[code] = isOpen ? 1u << code : 0;
    }
    uint32_t openCodes = 0;
    for (int32_t row = 0; row < m_height; ++row) {
        const uint8_t* walk = walks.data() + size_t(row) * size_t(m_width);
        const int32_t first = Padded(0, row);
        int32_t* grid = m_grid.data() + first;
        uint8_t* step = m_step.data() + first;
        for (int32_t column = 0; column < m_width; ++column) {
            const uint8_t code = walk[column];
            grid[column] = initial[code];
            step[column] = kStepCost[code];
            openCodes |= openBit[code];
        }
    }
    // One kind of open cell: every step costs the same and a FIFO order settles the cells.
    m_uniformStep = (openCodes & (openCodes - 1)) == 0 && openCodes != 0
                        ? kStepCost[std::countr_zero(openCodes)]
                        : 0;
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
    m_queue.clear();
    for (const CellRect& start : starts) {
        const CellRect clamped = start.ClampedTo(m_width, m_height);
        for (int32_t row = clamped.top; row < clamped.bottom; ++row)
            for (int32_t column = clamped.left; column < clamped.right; ++column) {
                const int32_t cell = Padded(column, row);
                // A start cell the target took over seeds nothing.
                if (grid[cell] != startMark)
                    continue;
                for (const int32_t offset : offsets) {
                    const int32_t next = cell + offset;
                    // Marks and blocked cells are negative, so no cost is below them.
                    if (step[next] < grid[next]) {
                        grid[next] = step[next];
                        m_queue.push_back(next);
                    }
                }
            }
    }
    if (m_uniformStep)
        FillInOrder(m_uniformStep);
    else
        FillByBuckets();
}

void cFieldPathSearch::FillInOrder(int32_t stepCost)
{
    int32_t* grid = m_grid.data();
    const int32_t stride = m_stride;
    for (size_t head = 0; head < m_queue.size(); ++head) {
        const int32_t cell = m_queue[head];
        const int32_t cost = grid[cell] + stepCost;
        // The first visit is the cheapest one.
        for (const int32_t next : {cell - 1, cell + 1, cell - stride, cell + stride})
            if (grid[next] == kOpen) {
                grid[next] = cost;
                m_queue.push_back(next);
            }
    }
}

void cFieldPathSearch::FillByBuckets()
{
    int32_t* grid = m_grid.data();
    const uint8_t* step = m_step.data();
    const int32_t stride = m_stride;
    size_t pending = m_queue.size();
    for (sBucket& bucket : m_buckets)
        bucket.count = 0;
    for (const int32_t cell : m_queue) {
        sBucket& bucket = m_buckets[grid[cell] & (kBuckets - 1)];
        if (bucket.cells.size() <= bucket.count)
            bucket.cells.resize(bucket.count * 2 + 64);
        bucket.cells[bucket.count++] = cell;
    }
    for (int32_t distance = 1; pending > 0; ++distance) {
        sBucket& bucket = m_buckets[distance & (kBuckets - 1)];
        // Room for four neighbours of every entry in each bucket they may join, so that
        // the relaxation below writes without branching on its outcome.
        for (const int32_t cost : {1, 11, 21}) {
            sBucket& next = m_buckets[(distance + cost) & (kBuckets - 1)];
            if (next.cells.size() < next.count + 4 * bucket.count)
                next.cells.resize(next.count + 8 * bucket.count + 64);
        }
        // Every step costs 1 to 21: nothing joins this bucket while it is emptied.
        for (size_t i = 0; i < bucket.count; ++i) {
            const int32_t cell = bucket.cells[i];
            // A cell reached again more cheaply left a stale entry behind.
            if (grid[cell] != distance)
                continue;
            for (const int32_t next : {cell - 1, cell + 1, cell - stride, cell + stride}) {
                const int32_t cost = distance + step[next];
                const int32_t old = grid[next];
                const bool better = cost < old;
                grid[next] = better ? cost : old;
                sBucket& target = m_buckets[cost & (kBuckets - 1)];
                target.cells[target.count] = next;
                target.count += better;
                pending += better;
            }
        }
        pending -= bucket.count;
        bucket.count = 0;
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
