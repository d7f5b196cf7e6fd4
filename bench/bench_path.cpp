// Path searches over a 128 x 128 field from 200 fixed start cells to 200 fixed target
// rectangles: the field's bucket-queue search and back trace against, on an all-road
// field, a FIFO breadth-first search, and on a mixed field of roads, land, water,
// buildings and blocked cells, a binary-heap Dijkstra with the same step costs (1 on a
// road, 11 on a free cell, 21 on any other) and the same back trace. Both sides keep
// their buffers between searches; every distance grid and route goes into the digest,
// which is taken outside the timed searches.
#include "BenchTiming.h"
#include "sim/FieldPathSearch.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <queue>
#include <random>
#include <vector>

namespace {

// The field is square, so this one number is both width and height. A cell is numbered row * kSize
// + column throughout: cell 130 is row 1, column 2.
constexpr int32_t kSize = 128;
const int32_t kPairs = BenchWork(200);
const int kRounds = BenchRounds(15);

struct sPair
{
    CellRect start;
    CellRect target;
};

// The fixed seed gives the same pairs on every run. A start is one cell, with right and bottom
// exclusive. A target is 1 to 3 cells each way and may run over the edge: left 127 with width 3
// covers columns 127 to 129, so its users clamp it first. A start may also fall inside its target.
std::vector<sPair> MakePairs()
{
    std::mt19937 random(4103);
    std::vector<sPair> pairs;
    for (int32_t i = 0; i < kPairs; ++i) {
        const int32_t column = int32_t(random() % kSize), row = int32_t(random() % kSize);
        const int32_t left = int32_t(random() % kSize), top = int32_t(random() % kSize);
        const int32_t width = 1 + int32_t(random() % 3), height = 1 + int32_t(random() % 3);
        pairs.push_back({{column, row, column + 1, row + 1}, {left, top, left + width, top + height}});
    }
    return pairs;
}

std::vector<uint8_t> MixedWalks()
{
    std::mt19937 random(26);
    std::vector<uint8_t> walks(size_t(kSize * kSize));
    for (uint8_t& walk : walks) {
        // Of the 20 equally likely draws, 0-5 give a road (30%), 6-14 a free cell (45%), 15-18 an
        // occupied one (20%) and 19 a blocked one (5%).
        const uint32_t draw = random() % 20;
        // Roads, land, water (both free), buildings, a few blocked cells.
        walk = draw < 6 ? WalkRoad : draw < 15 ? WalkFree : draw < 19 ? WalkOccupied : WalkBlocked;
    }
    return walks;
}

// Position-weighted, so that a value in the wrong cell changes it.
uint64_t DigestRows(uint64_t digest, const std::function<const int32_t*(int32_t)>& row)
{
    // Values go through uint32_t, so a negative mark is not sign-extended, and the weights start
    // at 1, so cell 0 counts too. With 5 and 7 in the first two cells the sum is 5 * 1 + 7 * 2 =
    // 19; swapped, it is 17. Even the largest values in all 16384 cells stay below 2^64.
    uint64_t sum = 0;
    for (int32_t r = 0; r < kSize; ++r) {
        const int32_t* values = row(r);
        for (int32_t c = 0; c < kSize; ++c)
            sum += uint64_t(uint32_t(values[c])) * uint64_t(r * kSize + c + 1);
    }
    return BenchDigest(digest, sum);
}

uint64_t DigestRoute(uint64_t digest, const std::vector<int32_t>& route)
{
    // The length goes in first, so a search without a route still leaves its mark on the digest.
    digest = BenchDigest(digest, route.size());
    for (const int32_t cell : route)
        digest = BenchDigest(digest, uint64_t(cell));
    return digest;
}

// Adds the time the body takes to the total.
template <class Body>
void TimeInto(double& seconds, Body body)
{
    const auto start = std::chrono::steady_clock::now();
    body();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The yardsticks: a plain grid without border, neighbours checked against the edges.
class cReferenceSearch
{
public:
    cReferenceSearch(const std::vector<uint8_t>& walks, bool uniform) : m_walks(walks), m_uniform(uniform) {}

    // The digest of every search; the searches and back traces alone are timed.
    uint64_t Run(const std::vector<sPair>& pairs, double& seconds)
    {
        uint64_t digest = kBenchDigestStart;
        for (const sPair& pair : pairs) {
            TimeInto(seconds, [&] {
                const int32_t best = Search(pair);
                m_route.clear();
                if (best >= 0)
                    Trace(best);
            });
            // The grid has to be digested before the next pair, whose search overwrites it.
            digest = DigestRows(digest, [&](int32_t row) { return m_grid.data() + row * kSize; });
            digest = DigestRoute(digest, m_route);
        }
        return digest;
    }

private:
    // Indexed by the walk value of the cell being entered, so the order here must match the
    // numbering of the Walk constants.
    static constexpr int32_t kStep[4] = {1, 11, 21, 0};

    template <class Visit>
    static void Neighbours(int32_t cell, Visit visit)
    {
        // The column tests stop a step from wrapping into another row: cell 128 starts row 1, and
        // 127 ends row 0. The visiting order left, right, up, down matters too, because Search and
        // Trace keep the first of equally near cells, and the chosen route is digested.
        const int32_t column = cell % kSize, row = cell / kSize;
        if (column > 0)
            visit(cell - 1);
        if (column + 1 < kSize)
            visit(cell + 1);
        if (row > 0)
            visit(cell - kSize);
        if (row + 1 < kSize)
            visit(cell + kSize);
    }

    void Mark(const CellRect& rect, int32_t value)
    {
        const CellRect inside = rect.ClampedTo(kSize, kSize);
        for (int32_t row = inside.top; row < inside.bottom; ++row)
            for (int32_t column = inside.left; column < inside.right; ++column)
                m_grid[size_t(row * kSize + column)] = value;
    }

    int32_t Search(const sPair& pair)
    {
        m_grid.resize(m_walks.size());
        for (size_t i = 0; i < m_walks.size(); ++i)
            m_grid[i] = m_walks[i] == WalkBlocked ? cFieldPathSearch::kBlocked : cFieldPathSearch::kOpen;
        // The start is marked after the walks, so it gets 0 even on a blocked cell. The target is
        // marked last, so where it covers the start the 0 is gone, neither search is seeded, and
        // the result is -1.
        Mark(pair.start, 0);
        Mark(pair.target, cFieldPathSearch::kTarget);
        const int32_t start = pair.start.top * kSize + pair.start.left;
        if (m_uniform)
            BreadthFirst(start);
        else
            Dijkstra(start);
        // The route ends beside the target, not in it: the nearest neighbour of any target cell
        // wins.
        int32_t best = -1;
        const CellRect inside = pair.target.ClampedTo(kSize, kSize);
        for (int32_t row = inside.top; row < inside.bottom; ++row)
            for (int32_t column = inside.left; column < inside.right; ++column)
                Neighbours(row * kSize + column, [&](int32_t next) {
                    if (m_grid[size_t(next)] >= 0 && (best < 0 || m_grid[size_t(next)] < m_grid[size_t(best)]))
                        best = next;
                });
        // kOpen must exceed every real distance. It can then be the lowest value found only when
        // no neighbour was reached, which counts as no route.
        return best >= 0 && m_grid[size_t(best)] == cFieldPathSearch::kOpen ? -1 : best;
    }

    void BreadthFirst(int32_t start)
    {
        m_queue.clear();
        if (m_grid[size_t(start)] == 0)
            m_queue.push_back(start);
        // The vector serves as the queue, with head moving along it and nothing removed. A cell
        // gets its distance before it is queued, so it enters only once. There is no early stop at
        // the target, because the whole grid is digested.
        for (size_t head = 0; head < m_queue.size(); ++head) {
            const int32_t cell = m_queue[head];
            const int32_t next = m_grid[size_t(cell)] + 1;
            Neighbours(cell, [&](int32_t n) {
                if (m_grid[size_t(n)] == cFieldPathSearch::kOpen) {
                    m_grid[size_t(n)] = next;
                    m_queue.push_back(n);
                }
            });
        }
    }

    void Dijkstra(int32_t start)
    {
        using sEntry = std::pair<int32_t, int32_t>;
        m_heap.clear();
        if (m_grid[size_t(start)] == 0)
            m_heap.push_back({0, start});
        // The standard heap functions keep the largest entry in front; this comparison turns that
        // round, so the smallest distance comes out first, and the lower cell number among equals.
        const auto later = std::greater<sEntry>();
        while (!m_heap.empty()) {
            std::pop_heap(m_heap.begin(), m_heap.end(), later);
            const int32_t distance = m_heap.back().first, cell = m_heap.back().second;
            m_heap.pop_back();
            // An entry counts only while its distance is still the one in the grid.
            if (distance != m_grid[size_t(cell)])
                continue;
            Neighbours(cell, [&](int32_t n) {
                // The cost depends on the cell entered, not the one left: from distance 3, a road
                // gives 4 and a free cell 14.
                const int32_t cost = distance + kStep[m_walks[size_t(n)]];
                if (cost < m_grid[size_t(n)]) {
                    m_grid[size_t(n)] = cost;
                    m_heap.push_back({cost, n});
                    std::push_heap(m_heap.begin(), m_heap.end(), later);
                }
            });
        }
    }

    // Walks from the cell beside the target back to the start, so the route is stored in reverse.
    // Since the cost belongs to the cell entered, the lowest neighbour is a right predecessor. A
    // best cell that is itself the start gives a route of one cell.
    void Trace(int32_t cell)
    {
        m_route.push_back(cell);
        while (m_grid[size_t(cell)] >= 1) {
            int32_t lowest = -1;
            Neighbours(cell, [&](int32_t n) {
                if (m_grid[size_t(n)] >= 0 && (lowest < 0 || m_grid[size_t(n)] < m_grid[size_t(lowest)]))
                    lowest = n;
            });
            // Each step must go strictly down, which guarantees that the loop ends.
            if (lowest < 0 || m_grid[size_t(lowest)] >= m_grid[size_t(cell)])
                return;
            cell = lowest;
            m_route.push_back(cell);
        }
    }

    // Held by reference, so the walks must outlive this object.
    const std::vector<uint8_t>& m_walks;
    const bool m_uniform;
    std::vector<int32_t> m_grid;
    std::vector<int32_t> m_queue;
    std::vector<std::pair<int32_t, int32_t>> m_heap;
    std::vector<int32_t> m_route;
};

// The field's own search, run through the same steps as the yardstick: search, clear, trace, then
// digest grid and route in the same order, so that equal results give equal digests.
class cFieldSide
{
public:
    explicit cFieldSide(const std::vector<uint8_t>& walks) : m_walks(walks) {}

    // The digest of every search; the searches and back traces alone are timed.
    uint64_t Run(const std::vector<sPair>& pairs, double& seconds)
    {
        uint64_t digest = kBenchDigestStart;
        for (const sPair& pair : pairs) {
            TimeInto(seconds, [&] {
                const int32_t best = m_search.Search(m_walks, kSize, kSize, std::span(&pair.start, 1),
                                                     cFieldPathSearch::kRouteStart, pair.target, PathCells::Available);
                m_route.clear();
                if (best >= 0)
                    m_search.TraceBack(best, m_route);
            });
            // Read row by row through the search, so the digest does not depend on how it lays out
            // its grid.
            digest = DigestRows(digest, [&](int32_t row) { return m_search.RowDistances(row); });
            digest = DigestRoute(digest, m_route);
        }
        return digest;
    }

private:
    const std::vector<uint8_t>& m_walks;
    cFieldPathSearch m_search;
    std::vector<int32_t> m_route;
};

bool Compare(const char* name, const std::vector<uint8_t>& walks, bool uniform, const std::vector<sPair>& pairs)
{
    // Both sides live through all rounds, so their buffers are reused.
    cFieldSide ours(walks);
    cReferenceSearch yardstick(walks, uniform);
    cBenchComparison comparison(name);
    for (int round = 0; comparison.WantsRound(kRounds); ++round) {
        BenchResult oursResult, yardstickResult;
        // Run adds to these, so they must start from zero each round.
        double oursTime = 0, yardstickTime = 0;
        RunInterleaved(round, [&] { oursResult = ours.Run(pairs, oursTime); },
                       [&] { yardstickResult = yardstick.Run(pairs, yardstickTime); });
        comparison.AddRound(oursTime, oursResult, yardstickTime, yardstickResult);
    }
    // Turns a round's seconds into microseconds per search: with 200 pairs, 0.02 s becomes 100.
    return comparison.Report("us per search", 1e6 / kPairs);
}

} // namespace

int main()
{
    const std::vector<sPair> pairs = MakePairs();
    // With roads everywhere each step costs 1, so breadth-first order gives the same distances as
    // weighted costs would.
    const std::vector<uint8_t> roads(size_t(kSize * kSize), WalkRoad);
    bool agreed = Compare("path_uniform", roads, true, pairs);
    // Compare stands before the && so that the mixed field is measured even when the uniform one
    // disagreed. The temporary walks last until the call returns, as the references kept inside
    // need.
    agreed = Compare("path_mixed", MixedWalks(), false, pairs) && agreed;
    return agreed ? 0 : 1;
}
