/*
 * Checks path finding twice over: through the field, with small maps whose routes are drawn back
 * as text, and directly on the search class, against a slow recursive reference. In the map tests
 * the fixture is itself the sink that collects the route's points, so it has to be emptied between
 * searches. The random test feeds identical grids to both implementations and compares the chosen
 * cell, every distance and the traced route.
 */
#include "FieldFixture.h"

#include <functional>
#include <random>

namespace {

using Rows = std::vector<std::string>;

class FieldPathTest : public cFieldFixture, public iWaypointSink
{
protected:
    void AddPoint(const cVector3& point) override { points.push_back(point); }

    // The rectangle of a letter's cells in the map.
    static CellRect Find(const Rows& map, char letter)
    {
        // Starts inside out, so the first matching cell sets all four edges. A letter that is
        // absent leaves the rectangle this way, with right below left.
        CellRect rect{1 << 20, 1 << 20, -1, -1};
        for (int32_t row = 0; row < int32_t(map.size()); ++row)
            for (int32_t column = 0; column < int32_t(map[0].size()); ++column)
                if (map[size_t(row)][size_t(column)] == letter)
                    rect = {std::min(rect.left, column), std::min(rect.top, row), std::max(rect.right, column + 1),
                            std::max(rect.bottom, row + 1)};
        return rect;
    }

    // The map with the route the walker was given drawn as '*'; checks it runs from a
    // start cell, one cell at a time.
    Rows Route(Rows map)
    {
        for (size_t i = 0; i < points.size(); ++i) {
            // A point outside the field leaves both at 0, so the failed expectation is reported
            // and the write below still hits a valid cell.
            int32_t column = 0, row = 0;
            EXPECT_TRUE(field.WorldToCell(points[i], column, row));
            map[size_t(row)][size_t(column)] = '*';
            if (i > 0) {
                int32_t lastColumn = 0, lastRow = 0;
                field.WorldToCell(points[i - 1], lastColumn, lastRow);
                // The sum of both offsets must be exactly 1: a diagonal step gives 2 and a
                // repeated cell 0. The first point has no predecessor, hence the check on i.
                EXPECT_EQ(std::abs(column - lastColumn) + std::abs(row - lastRow), 1) << "step " << i;
            }
        }
        // Without points the map comes back as it went in, which is how the cases without a route
        // are written.
        return map;
    }

    std::vector<cVector3> points;
};

TEST_F(FieldPathTest, RoutesAreDrawnThroughTheCheapestCells)
{
    struct Case
    {
        const char* what;
        Rows map; // 's' start cells (free land), 'T' the target building
        Rows route;
    };
    // By the costs in cRelaxation, the road in the first case reaches the target's side for 5, the
    // land way for 3 x 11 = 33. In the fourth, crossing the building costs 11 + 11 + 21 + 21 = 64
    // and going round it 6 x 11 = 66, so one cell more of detour decides it.
    const Case cases[] = {
        {"roads beat a shorter way over land", {".....", "s...T", "====="}, {".....", "*...T", "*****"}},
        {"a one-cell building on the last column", {"s...T", ".....", "....."}, {"****T", ".....", "....."}},
        {"a building on the last row", {"s....", ".....", "#...T"}, {"*....", "**...", "#***T"}},
        {"a building crossed where going round costs more", {"s.AA.", "..AAT", "....."},
         {"*.AA.", "****T", "....."}},
        {"nothing when the target is walled in", {"s.#T#", "..###", "....."}, {"s.#T#", "..###", "....."}},
        {"nothing when the target stands in another part", {"s.#..", "..#T.", "..#.."}, {"s.#..", "..#T.", "..#.."}},
    };
    for (const Case& c : cases) {
        Load(c.map);
        // The sink only appends, so the previous case's route has to be dropped first.
        points.clear();
        const CellRect start = Find(c.map, 's');
        // The route's points are those the search adds: look at them only after it.
        const bool found = field.FindPath(std::span(&start, 1), Find(c.map, 'T'), *this);
        EXPECT_EQ(found, !points.empty()) << c.what;
        EXPECT_EQ(Route(c.map), c.route) << c.what;
    }
}

TEST_F(FieldPathTest, StartRectanglesAreClampedToTheGrid)
{
    const Rows map{"....", "...T"};
    Load(map);
    // Only cell 0 of this rectangle lies on the grid, so the route starts there.
    const CellRect partly{-3, -1, 1, 1};
    ASSERT_TRUE(field.FindPath(std::span(&partly, 1), Find(map, 'T'), *this));
    // Going along the top row would cost the same 33. Ties go to the first neighbour in the order
    // left, right, up, down, so the trace from the target runs left along the bottom row before it
    // turns up.
    EXPECT_EQ(Route(map), (Rows{"*...", "***T"}));
    points.clear();
    // Nothing is left of this rectangle after clamping, so there is no cell to start from.
    const CellRect outside{-3, -3, -1, -1};
    EXPECT_FALSE(field.FindPath(std::span(&outside, 1), Find(map, 'T'), *this));
    EXPECT_TRUE(points.empty());
}

TEST_F(FieldPathTest, WorkersReachOnlyOverRoadsWhileWalkersCrossFreeCells)
{
    const Rows map{"==..T", "=...."};
    Load(map);
    const CellRect worker{0, 0, 1, 1};
    // The last argument says whether free land may be crossed. Cells 2 and 3 are land, so the
    // worker's road ends two cells short of the target.
    EXPECT_FALSE(field.HasPath(worker, Find(map, 'T'), false));
    EXPECT_TRUE(field.HasPath(worker, Find(map, 'T'), true));
    ASSERT_TRUE(field.FindPath(std::span(&worker, 1), Find(map, 'T'), *this));
    EXPECT_EQ(Route(map), (Rows{"****T", "=...."}));
    // These two roads close the gap, and the query that failed above now succeeds.
    field.PlaceRoad(2);
    field.PlaceRoad(3);
    EXPECT_TRUE(field.HasPath(worker, Find(map, 'T'), false));
}

// The distances as the relaxation computes them: each cell revisited whenever a cheaper
// way reaches it, recursing into its neighbours.
struct cRelaxation
{
    int32_t width = 10, height = 10;
    // A reference, so the test can refill the grid between searches. It must hold width x height
    // entries before Search runs.
    const std::vector<uint8_t>& walks;
    std::vector<int32_t> grid;

    bool Inside(int32_t column, int32_t row) const { return column >= 0 && column < width && row >= 0 && row < height; }

    void Fill(int32_t column, int32_t row, int32_t distance)
    {
        if (!Inside(column, row))
            return;
        const size_t cell = size_t(row * width + column);
        // The distance passed in already counts the step into this cell. Entering free land from a
        // cell at 11 gives 12 + 10 = 22, a road 12, an occupied cell 32.
        const int32_t cost = distance + (walks[cell] == WalkRoad ? 0 : walks[cell] == WalkFree ? 10 : 20);
        // Ends the recursion, since a cell is entered again only at a strictly lower cost. It also
        // relies on the marks: kOpen must exceed any real cost, while blocked, start and target
        // marks must not, or the fill would overwrite them.
        if (cost >= grid[cell])
            return;
        grid[cell] = cost;
        Fill(column - 1, row, cost + 1);
        Fill(column + 1, row, cost + 1);
        Fill(column, row - 1, cost + 1);
        Fill(column, row + 1, cost + 1);
    }

    // The first smallest value >= 0 among the neighbours of the cell, or -1.
    int32_t Lowest(int32_t cell) const
    {
        const int32_t column = cell % width, row = cell / width;
        int32_t best = -1;
        const int32_t next[4][2] = {{column - 1, row}, {column + 1, row}, {column, row - 1}, {column, row + 1}};
        for (const auto& n : next) {
            if (!Inside(n[0], n[1]))
                continue;
            const int32_t index = n[1] * width + n[0];
            // The strict comparison keeps the earlier neighbour on a tie. This order is part of
            // the expected result, because the routes are compared cell by cell.
            if (grid[size_t(index)] >= 0 && (best < 0 || grid[size_t(index)] < grid[size_t(best)]))
                best = index;
        }
        return best;
    }

    int32_t Search(const std::vector<CellRect>& starts, int32_t startMark, const CellRect& target, PathCells open)
    {
        grid.assign(size_t(width * height), 0);
        for (size_t i = 0; i < grid.size(); ++i) {
            // Roads are open in every mode, free land in all but Roads, and occupied cells in
            // Available alone.
            const bool isOpen = walks[i] == WalkRoad || (walks[i] == WalkFree && open != PathCells::Roads) ||
                                (walks[i] == WalkOccupied && open == PathCells::Available);
            grid[i] = isOpen ? cFieldPathSearch::kOpen : cFieldPathSearch::kBlocked;
        }
        const auto mark = [&](const CellRect& rect, int32_t value) {
            const CellRect inside = rect.ClampedTo(width, height);
            for (int32_t row = inside.top; row < inside.bottom; ++row)
                for (int32_t column = inside.left; column < inside.right; ++column)
                    grid[size_t(row * width + column)] = value;
        };
        // Starts are marked before the target, so a cell in both counts as target. Marking ignores
        // what the cell was, so a search can also start from a blocked one.
        for (const CellRect& start : starts)
            mark(start, startMark);
        mark(target, cFieldPathSearch::kTarget);
        for (int32_t cell = 0; cell < width * height; ++cell)
            if (grid[size_t(cell)] == startMark) {
                const int32_t column = cell % width, row = cell / width;
                // The fill begins beside the start cells with one step already counted, so a road
                // next to a start gets 1 and free land 11.
                Fill(column - 1, row, 1);
                Fill(column + 1, row, 1);
                Fill(column, row - 1, 1);
                Fill(column, row + 1, 1);
            }
        int32_t best = -1;
        const CellRect inside = target.ClampedTo(width, height);
        for (int32_t row = inside.top; row < inside.bottom; ++row)
            for (int32_t column = inside.left; column < inside.right; ++column) {
                const int32_t lowest = Lowest(row * width + column);
                // Equal candidates keep the one found first, with the target's cells visited row
                // by row.
                if (lowest >= 0 && (best < 0 || grid[size_t(lowest)] < grid[size_t(best)]))
                    best = lowest;
            }
        // A neighbour the fill never reached leads nowhere.
        return best >= 0 && grid[size_t(best)] == cFieldPathSearch::kOpen ? -1 : best;
    }

    std::vector<int32_t> Trace(int32_t cell) const
    {
        // The list begins beside the target and runs back towards the start.
        std::vector<int32_t> cells{cell};
        while (grid[size_t(cell)] >= 1) {
            const int32_t lowest = Lowest(cell);
            // Each step must go strictly down, which rules out going in circles.
            if (lowest < 0 || grid[size_t(lowest)] >= grid[size_t(cell)])
                break;
            cell = lowest;
            cells.push_back(cell);
        }
        return cells;
    }
};

TEST(FieldPathSearchTest, QueueSearchEqualsTheRecursiveRelaxationOnRandomGrids)
{
    // The fixed seed gives the same 600 grids on every run, so a failing grid number can be
    // reproduced.
    std::mt19937 random(26);
    std::vector<uint8_t> walks;
    // One search object for every grid: its buffers are reused across sizes.
    cFieldPathSearch search;
    cRelaxation relaxation{10, 10, walks, {}};
    const int32_t sizes[3][2] = {{10, 10}, {7, 12}, {12, 5}};
    const auto randomRect = [&](int32_t maxSize) {
        // The corner lies between -1 and 10, so some rectangles hang over an edge and some miss
        // the smaller grids completely.
        const int32_t left = int32_t(random() % 12) - 1, top = int32_t(random() % 12) - 1;
        return CellRect{left, top, left + 1 + int32_t(random() % uint32_t(maxSize)),
                        top + 1 + int32_t(random() % uint32_t(maxSize))};
    };
    int32_t routes = 0;
    for (int grid = 0; grid < 600; ++grid) {
        // The size changes every second grid while the start mark alternates, so each size is run
        // with both marks.
        relaxation.width = sizes[grid / 2 % 3][0];
        relaxation.height = sizes[grid / 2 % 3][1];
        walks.resize(size_t(relaxation.width * relaxation.height));
        // Mostly open ground with roads, buildings and some blocked cells.
        for (uint8_t& walk : walks) {
            const uint32_t draw = random() % 10;
            walk = draw < 3 ? WalkRoad : draw < 7 ? WalkFree : draw < 9 ? WalkOccupied : WalkBlocked;
        }
        std::vector<CellRect> starts{randomRect(2)};
        if (grid % 3 == 0)
            starts.push_back(randomRect(3));
        const CellRect target = randomRect(3);
        const PathCells open = PathCells(grid % 3);
        const int32_t startMark = grid % 2 ? cFieldPathSearch::kRouteStart : cFieldPathSearch::kSource;

        const int32_t best =
            search.Search(walks, relaxation.width, relaxation.height, starts, startMark, target, open);
        const int32_t expected = relaxation.Search(starts, startMark, target, open);
        ASSERT_EQ(best, expected) << "grid " << grid;
        // Comparing the whole grid also catches a wrong distance that did not affect the chosen
        // cell.
        for (int32_t cell = 0; cell < relaxation.width * relaxation.height; ++cell)
            ASSERT_EQ(search.Distance(cell % relaxation.width, cell / relaxation.width), relaxation.grid[size_t(cell)])
                << "grid " << grid << " cell " << cell;
        // Routes are compared for the kRouteStart mark only; grids with kSource end with the
        // distance check.
        if (best >= 0 && startMark == cFieldPathSearch::kRouteStart) {
            std::vector<int32_t> route;
            search.TraceBack(best, route);
            ASSERT_EQ(route, relaxation.Trace(best)) << "grid " << grid;
            ++routes;
        }
    }
    // Makes sure the route comparison really ran. Half of the grids use the route mark, so 300 is
    // the upper limit.
    EXPECT_GT(routes, 50);
}

} // namespace
