/*
 * Checks walkers, workers and the worker pool on small fields drawn as text, where the tests build
 * a route, feed time in by hand through Update and compare positions and states. The fixture
 * itself is the active walk area, so routes run on its field and start at its one work cell, and
 * its progress record is the current one, in which the pool keeps the busy count. Sites stand in
 * for buildings: a worker that arrives or gives up calls its site, and a site with a pool passes
 * the release on to that pool. Walkers hang under the level and are updated one by one.
 */
#include "FieldFixture.h"
#include "framework/WidgetFixture.h"

#include "sim/PlayerProgress.h"
#include "sim/WalkArea.h"
#include "sim/Walker.h"
#include "sim/Worker.h"
#include "sim/WorkerPool.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

// Timers and distances stay float32.
static_assert(std::is_same_v<decltype(std::declval<cWalker>().Distance()), float>);
static_assert(std::is_same_v<decltype(std::declval<cWorker>().Delay()), float>);

class cCountingWalker : public cWalker
{
public:
    using cWalker::cWalker;
    // Replaces the base handler without calling it. The walker still hides on arrival, so hiding
    // does not depend on this override.
    void OnArrived() override { ++arrivals; }
    int32_t arrivals = 0;
};

// A building as the workers see it; its release hands the workers back to the
// pool.
class cWalkerTestSite : public iWorkSite
{
public:
    // Keeps a reference, so the building must outlive the site.
    explicit cWalkerTestSite(iFieldBuilding& building) : m_building(building) {}
    iFieldBuilding& SiteBuilding() override { return m_building; }
    void OnWorkerArrived() override { ++arrived; }
    // With a pool set, this calls back into it, possibly while SendWorkers is still running,
    // because a worker without a route releases its site from within SendTo.
    void ReleaseWorkers() override
    {
        ++releases;
        arrived = 0;
        if (pool)
            pool->ReturnWorkers(*this);
    }

    // Null means that a release is only counted and the workers stay as they are in the pool's
    // books.
    cWorkerPool* pool = nullptr;
    int32_t arrived = 0;
    int32_t releases = 0;

private:
    iFieldBuilding& m_building;
};

class WalkerTest : public cFieldFixture, public iWalkArea
{
protected:
    // The base comes first because it sets up the field that this area hands out. The record must
    // be current before a test lets a pool count busy workers.
    void SetUp() override
    {
        cFieldFixture::SetUp();
        iWalkArea::SetActive(this);
        record.MakeCurrent();
    }
    void TearDown() override
    {
        // Unregistered before the base tears down, so that nobody asks this area for a field that
        // is going away.
        iWalkArea::SetActive(nullptr);
        cFieldFixture::TearDown();
    }

    cField& WalkField() override { return field; }
    // A view of the member workCell, not a copy: it holds as long as the fixture does.
    std::span<const CellRect> WorkCells() const override { return {&workCell, 1}; }

    // The building of the letter, its box one cell around its centre.
    cWalkerTestSite& Site(const std::string& letter)
    {
        for (iFieldBuilding* building : field.Buildings())
            if (building->FieldObject().GetName() == letter) {
                // With cells of 10 units the box reaches 5 units to each side and is flat in z.
                // Routes of workers end on its edge, so the destinations expected below depend on
                // it.
                building->FieldObject().Transform().SetLocalBounds(
                    cBoundingBox({-kCell / 2, -kCell / 2, 0}, {kCell / 2, kCell / 2, 0}));
                // Each site is allocated on its own, so references returned earlier stay valid
                // when the vector grows.
                return *m_sites.emplace_back(std::make_unique<cWalkerTestSite>(*building));
            }
        ADD_FAILURE() << "no building " << letter;
        return *m_sites.front();
    }

    static cVector3 WorldPosition(const cGameObject& object)
    {
        return object.Transform().GetWorldMatrix().GetTranslation();
    }

    // Updates until the walker hides; the number of updates, or -1 after the
    // limit.
    static int32_t WalkUntilHidden(cWalker& walker, float dt, int32_t limit = 1000)
    {
        // Updates first and looks afterwards, so the count starts at 1 even for a walker that
        // arrives at once.
        for (int32_t i = 1; i <= limit; ++i) {
            walker.Update(dt);
            if (!walker.IsVisible())
                return i;
        }
        return -1;
    }

    // Left, top, right and bottom, the last two exclusive: this is the single cell in column 0 of
    // row 0.
    CellRect workCell{0, 0, 1, 1};
    cPlayerProgress record;
    std::vector<std::unique_ptr<cWalkerTestSite>> m_sites;
};

// A route of 40 units followed with exact steps: 12.5, then 6.25 at a time, until the walker
// arrives.
TEST_F(WalkerTest, WalksItsRouteAtItsSpeedFacingAheadAndArrivesOnce)
{
    // Row 0 is the top: cell (0, 0) has its centre at (5, 25).
    Load({"=====", "....A"});
    cCountingWalker& walker = *new cCountingWalker("walker", m_level);
    const CellRect target{4, 1, 5, 2};
    walker.SetPath(std::span(&workCell, 1), target);
    const auto& points = walker.Path().Points();
    ASSERT_EQ(points.size(),
              5u); // along the road to (4, 0), the cell beside A nearest by road
    // Two rows of 10 units put the centre of row 0 at y = 15; columns 0 and 4 have theirs at x = 5
    // and x = 45, four steps of 10 apart.
    EXPECT_FLOAT_EQ(points.front().position.x, 5);
    EXPECT_FLOAT_EQ(points.front().position.y, 15);
    EXPECT_FLOAT_EQ(walker.GetDestination().x, 45);
    EXPECT_FLOAT_EQ(walker.Path().TotalLength(), 40);

    // Steps exact in float32, so that the arrival update is known.
    walker.Update(0.125f); // 100 units a second: 12.5 units along, between two centres
    EXPECT_FLOAT_EQ(walker.Distance(), 12.5f);
    const cVector3 at = WorldPosition(walker);
    EXPECT_FLOAT_EQ(at.x, 17.5f);
    EXPECT_FLOAT_EQ(at.y, 15);
    EXPECT_FLOAT_EQ(at.z, cWalker::kWalkZ);
    walker.Update(0.0625f);
    // 12.5 + 6.25 = 18.75 units walked from x = 5.
    EXPECT_FLOAT_EQ(WorldPosition(walker).x, 23.75f);
    const cVector3 ahead = walker.GetLookAheadPosition() - walker.GetPosition();
    EXPECT_GT(ahead.x, 0) << "faces along the road";
    EXPECT_FLOAT_EQ(ahead.y, 0);
    EXPECT_EQ(walker.arrivals, 0);

    EXPECT_EQ(WalkUntilHidden(walker, 0.0625f),
              4); // 21.25 units left, 6.25 a step
    EXPECT_EQ(walker.arrivals, 1);
    // Four steps of 6.25 make 25 units where 21.25 were left. The walker stops at the end of the
    // route instead of overshooting it by 3.75.
    EXPECT_FLOAT_EQ(WorldPosition(walker).x, 45);
}

// The figure steps as far as the walker walked: its "walk" clip is held at the fraction
// of the stride the distance reached, stays put while the walker stands, and never counts
// as playing.
TEST_F(WalkerTest, TheFigureStepsAsFarAsTheWalkerWalked)
{
    Load({"=====", "....A"});
    cCountingWalker& walker = *new cCountingWalker("walker", m_level);
    cGameObject& figure = *new cGameObject("figure", &walker);
    cScriptedVisual visual({{"walk", 1.0f}});
    figure.SetVisual(&visual);
    walker.SetPath(std::span(&workCell, 1), {4, 1, 5, 2});
    const struct
    {
        // A stride is 16 units here: 4 walked give 4 / 16 = 0.25, then 12 give 0.75. At speed 0
        // time passes but the phase stays, and 22 units give 1.375, which wraps to 0.375. The sum
        // stays below the route's 40 units, so the walker does not arrive in between.
        float seconds, speed, phase;
    } steps[] = {{0.04f, 100.0f, 0.25f}, {0.08f, 100.0f, 0.75f}, {0.5f, 0.0f, 0.75f}, {0.1f, 100.0f, 0.375f}};
    for (const auto& step : steps) {
        SCOPED_TRACE(walker.Distance());
        walker.SetSpeed(step.speed);
        walker.Update(step.seconds);
        EXPECT_NEAR(visual.phase, step.phase, 1e-4f);
        EXPECT_FALSE(visual.IsPlaying());
    }
    // The clip is started once and then only moved; starting it again on each update would add
    // entries here.
    EXPECT_EQ(std::count(visual.played.begin(), visual.played.end(), "walk"), 1);
    // The visual lives on this stack frame while the figure stays under its walker, so it is
    // detached before it goes.
    figure.SetVisual(nullptr);
}

// The same blocked target with and without a start position: the start alone makes a route of one
// point, while without it the route has no points at all.
TEST_F(WalkerTest, OnePointPathsArriveAtOnceAndEmptyPathsNever)
{
    Load({"=#A"});
    const CellRect target{2, 0, 3, 1};
    cCountingWalker& lone = *new cCountingWalker("lone", m_level);
    const cVector3 start{3, 4, 9};
    lone.SetPath(std::span(&workCell, 1), target, &start);
    ASSERT_EQ(lone.Path().Points().size(), 1u) << "no way past the unavailable cell";
    // The route is flat: the start's z of 9 is dropped.
    EXPECT_FLOAT_EQ(lone.Path().Points()[0].position.z, 0);
    // A single point has length 0, so even an update of no time reaches its end.
    EXPECT_EQ(WalkUntilHidden(lone, 0.0f), 1);
    EXPECT_EQ(lone.arrivals, 1);

    cCountingWalker& stuck = *new cCountingWalker("stuck", m_level);
    stuck.SetPath(std::span(&workCell, 1), target);
    // An empty route must not pass for a finished one, although its length is 0 as well. The
    // walker stays visible, at x = 0 and the walking height.
    EXPECT_EQ(WalkUntilHidden(stuck, 0.5f, 20), -1);
    EXPECT_EQ(stuck.arrivals, 0);
    EXPECT_FLOAT_EQ(WorldPosition(stuck).x, 0);
    EXPECT_FLOAT_EQ(WorldPosition(stuck).z, cWalker::kWalkZ);
}

// Follows one worker through its states: sent, waiting, walking, arrived and hidden, released.
TEST_F(WalkerTest, WorkerWaitsItsDelayWalksToTheBuildingEdgeAndCountsAsArrived)
{
    Load({"=====", "....A"});
    cWalkerTestSite& site = Site("A");
    cWorker& worker = *new cWorker("worker", m_level);
    // Hidden beforehand to show that SendTo itself makes the worker visible, even while it still
    // has to wait.
    worker.SetVisible(false);
    worker.SendTo(site, 0.25f);
    EXPECT_TRUE(worker.IsVisible());
    EXPECT_FALSE(worker.IsIdle());
    EXPECT_EQ(worker.Target(), &site);
    // The route ends on the edge of A's box (40..50 x 0..10) nearest the cell
    // above it.
    EXPECT_FLOAT_EQ(worker.GetDestination().x, 45);
    EXPECT_FLOAT_EQ(worker.GetDestination().y, 10);
    EXPECT_EQ(worker.Transform().GetLocalColor(), (cColor{1, 1, 1, 1}));

    worker.Update(0.2f);
    EXPECT_FALSE(worker.IsMoving()) << "still waiting";
    // 0.2 + 0.1 seconds pass the delay of 0.25, so this update starts the walk.
    worker.Update(0.1f);
    EXPECT_TRUE(worker.IsMoving());
    EXPECT_EQ(worker.CurrentCells(), (CellRect{1, 0, 2, 1})) << "10 units from the work cell's centre";
    EXPECT_EQ(site.arrived, 0);

    // Only the arrival matters here, not the number of updates, as steps of 0.1 are not exact in
    // float32.
    EXPECT_GT(WalkUntilHidden(worker, 0.1f), 0);
    EXPECT_EQ(site.arrived, 1);

    // Released while hidden: idle and off-screen.
    worker.Release();
    EXPECT_TRUE(worker.IsIdle());
    EXPECT_EQ(worker.Target(), nullptr);
    EXPECT_FALSE(worker.IsVisible());
    // An idle hidden worker is parked far to the left of the field.
    EXPECT_FLOAT_EQ(WorldPosition(worker).x, -1000);
}

// The unavailable cell cuts A off, so SendTo gives up on the spot: the site is released and the
// worker idle before any update has run.
TEST_F(WalkerTest, WorkersWithoutAWayReleaseTheBuildingAndFadeOut)
{
    Load({"=#A"});
    cWalkerTestSite& site = Site("A");
    cWorker& worker = *new cWorker("worker", m_level);
    worker.SendTo(site, 0.0f);
    EXPECT_EQ(site.releases, 1);
    EXPECT_TRUE(worker.IsIdle());
    EXPECT_EQ(worker.Target(), nullptr);
    ASSERT_TRUE(worker.IsFading()) << "no home cells: the way home is empty too";

    // Half a second takes a third of the alpha, so a full fade lasts 1.5 seconds.
    const float alphas[] = {2.0f / 3.0f, 1.0f / 3.0f, 0.0f};
    for (float alpha : alphas) {
        worker.Update(0.5f);
        EXPECT_FALSE(worker.IsMoving());
        EXPECT_NEAR(worker.Transform().GetLocalColor().a, alpha, 1e-6f);
        EXPECT_TRUE(worker.IsVisible());
    }
    // At alpha 0 the worker still counts as visible; the next update hides it. Code that waits for
    // a hidden worker has to allow for this extra update.
    worker.Update(0.5f);
    EXPECT_FALSE(worker.IsVisible());
}

// CanReach starts from the worker's current cells, so its answer changes once the worker stands on
// the field.
TEST_F(WalkerTest, WorkersReachBuildingsOverRoadsFromTheCellTheyStandOn)
{
    Load({"===A", "=..B"});
    cWalkerTestSite& a = Site("A");
    cWalkerTestSite& b = Site("B");
    cWorker& worker = *new cWorker("worker", m_level);
    EXPECT_FALSE(worker.CanReach(a)) << "a new worker stands nowhere";
    worker.SendTo(a, 0.0f);
    // SendTo alone does not put the worker on a cell; a short update does, and 0.01 seconds are
    // too few to leave the first one.
    worker.Update(0.01f);
    ASSERT_EQ(worker.CurrentCells(), (CellRect{0, 0, 1, 1}));
    EXPECT_TRUE(worker.CanReach(a));
    EXPECT_FALSE(worker.CanReach(b)) << "only free cells lead beside B";
}

// The record's busy count follows each sending and return, and a worker is free again only once it
// is hidden.
TEST_F(WalkerTest, PoolSendsFreeWorkersApartAndCountsThemBusyInTheRecord)
{
    Load({"=====", "A#B.C", "##~~~"});
    cWalkerTestSite& a = Site("A");
    cWalkerTestSite& b = Site("B");
    cWalkerTestSite& c = Site("C");
    // Declared before the pool, whose listener refers to it, so that it is destroyed after the
    // pool.
    std::vector<std::pair<int32_t, int32_t>> shown;
    cWorkerPool pool(*m_level);
    pool.SetTotalsListener([&](int32_t total, int32_t busy) { shown.emplace_back(total, busy); });
    // Sending and returning report the total from the record, so it has to agree with the total
    // given to the pool.
    record.levelWorkers = 3;
    pool.SetWorkerTotals(3, 0);
    ASSERT_EQ(pool.Workers().size(), 3u);
    for (cWorker* worker : pool.Workers())
        EXPECT_FALSE(worker->IsVisible());
    // A copy, so that the indices below keep naming the same workers.
    const std::vector<cWorker*> workers = pool.Workers();

    struct Step
    {
        const char* what;
        int32_t count;
        cWalkerTestSite* site;
        bool sent;
        int32_t busy;
    };
    // The steps build on each other. A request is met in full or not at all: with one worker left,
    // asking for two sends none and busy stays at 2. A building that has workers gets no more,
    // even while one is free.
    const Step steps[] = {
        {"two of three hidden", 2, &a, true, 2}, {"A has workers already", 1, &a, false, 2},
        {"one left for two", 2, &b, false, 2},   {"the last one", 1, &b, true, 3},
        {"none left", 1, &c, false, 3},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(pool.SendWorkers(step.count, *step.site), step.sent) << step.what;
        EXPECT_EQ(record.busyWorkers, step.busy) << step.what;
    }
    EXPECT_EQ(workers[0]->Delay(), 0.0f);
    // Workers sent together start a quarter second apart so that they do not walk on top of each
    // other; the next sending counts from 0 again.
    EXPECT_EQ(workers[1]->Delay(), 0.25f);
    EXPECT_EQ(workers[2]->Target(), &b);
    EXPECT_EQ(workers[2]->Delay(), 0.0f);
    EXPECT_EQ(shown.back(), (std::pair<int32_t, int32_t>{3, 3}));

    // Both of A's workers come back; they walk nowhere home and fade.
    EXPECT_TRUE(pool.ReturnWorkers(a));
    // Three were busy and A gives back two; B's worker is left alone.
    EXPECT_EQ(record.busyWorkers, 1);
    EXPECT_EQ(shown.back(), (std::pair<int32_t, int32_t>{3, 1}));
    EXPECT_TRUE(workers[0]->IsIdle() && workers[0]->IsFading());
    EXPECT_TRUE(workers[1]->IsIdle() && workers[1]->IsFading());
    EXPECT_EQ(workers[2]->Target(), &b);

    // Still visible, they stand nowhere and so cannot reach C; once hidden they
    // count.
    EXPECT_FALSE(pool.SendWorkers(1, c));
    // Runs both fades to their end, after which the workers are hidden and free for C.
    for (cWorker* worker : {workers[0], workers[1]})
        EXPECT_GT(WalkUntilHidden(*worker, 0.5f), 0);
    EXPECT_TRUE(pool.SendWorkers(1, c));
    EXPECT_EQ(record.busyWorkers, 2);
}

// A level description or a script may ask for any number of workers: all are counted and
// shown, a bounded number walk, and the bound is told once.
TEST_F(WalkerTest, PoolMakesABoundedNumberOfFiguresForAHugeTotal)
{
    Load({"=#A"});
    cWalkerTestSite& site = Site("A");
    cWorkerPool pool(*m_level);
    std::vector<std::pair<int32_t, int32_t>> shown;
    pool.SetTotalsListener([&](int32_t total, int32_t busy) { shown.emplace_back(total, busy); });
    // The second value is the largest int32_t, so the pool must neither add to the total nor make
    // figures by it.
    for (const int32_t total : {5000, 2147483647}) {
        SCOPED_TRACE(total);
        // A new capture for each total, so the count below belongs to this round only.
        cLogCapture log;
        record.levelWorkers = total;
        record.busyWorkers = 0;
        pool.SetWorkerTotals(total, 0);
        EXPECT_EQ(pool.Workers().size(), size_t(cWorkerPool::kMaxFigures));
        EXPECT_EQ(shown.back(), (std::pair<int32_t, int32_t>{total, 0}));
        // Sending and returning report the totals again without another figure or line.
        EXPECT_TRUE(pool.SendWorkers(2, site));
        EXPECT_TRUE(pool.ReturnWorkers(site));
        EXPECT_EQ(pool.Workers().size(), size_t(cWorkerPool::kMaxFigures));
        EXPECT_EQ(log.Count("workers are more than the level shows"), 1);
        // The small total brings the figures back in line with it, and the next round expects the
        // message once more.
        pool.SetWorkerTotals(3, 0);
        EXPECT_EQ(pool.Workers().size(), 3u);
    }
}

// Here the site has its pool, so each worker that gives up comes back through ReturnWorkers while
// SendWorkers is still at work.
TEST_F(WalkerTest, PoolTakesBackAllWorkersOfABuildingNoWayReaches)
{
    Load({"=#A"});
    cWalkerTestSite& site = Site("A");
    cWorkerPool pool(*m_level);
    site.pool = &pool;
    record.levelWorkers = 2;
    pool.SetWorkerTotals(2, 0);
    // Sending counts as done although nobody can get there: both workers give up at once, one
    // release each, and busy is back at 0.
    EXPECT_TRUE(pool.SendWorkers(2, site));
    EXPECT_EQ(record.busyWorkers, 0);
    EXPECT_EQ(site.releases, 2);
    for (cWorker* worker : pool.Workers())
        EXPECT_TRUE(worker->IsIdle());
}

TEST_F(WalkerTest, PoolKeepsItsWorkersWhileSendingAndReturningWhateverTheRecordSays)
{
    Load({"=#A"});
    cWalkerTestSite& site = Site("A");
    cWorkerPool pool(*m_level);
    std::vector<std::pair<int32_t, int32_t>> shown;
    pool.SetTotalsListener([&](int32_t total, int32_t busy) { shown.emplace_back(total, busy); });
    pool.SetWorkerTotals(3, 0);
    const std::vector<cWorker*> workers = pool.Workers();
    site.pool = &pool;
    // Fewer workers in the record than in the pool: every give-up reports, none rebuilds
    // the pool under the worker whose route is running.
    record.levelWorkers = 1;
    EXPECT_TRUE(pool.SendWorkers(3, site));
    EXPECT_EQ(site.releases, 3);
    // The same pointers in the same order: a rebuild during the sending would have deleted the
    // worker whose SendTo is still on the stack.
    EXPECT_EQ(pool.Workers(), workers);
    EXPECT_EQ(shown.back(), (std::pair<int32_t, int32_t>{1, 0}));
    // Only this explicit call brings the pool down to the smaller total.
    pool.SetWorkerTotals(1, 0);
    EXPECT_EQ(pool.Workers().size(), 1u);
}

TEST_F(WalkerTest, PoolRebuildsOnASmallerTotalAndForgetsDeletedWorkers)
{
    Load({"===="});
    std::vector<std::pair<int32_t, int32_t>> shown;
    auto pool = std::make_unique<cWorkerPool>(*m_level);
    pool->SetTotalsListener([&](int32_t total, int32_t busy) { shown.emplace_back(total, busy); });
    pool->SetWorkerTotals(5, 1);
    // Serials rather than pointers, because a new worker may be given the address of a deleted
    // one.
    std::vector<uint64_t> before;
    for (cWorker* worker : pool->Workers())
        before.push_back(worker->GetSerial());

    pool->SetWorkerTotals(4, 1);
    ASSERT_EQ(pool->Workers().size(), 4u);
    for (cWorker* worker : pool->Workers()) {
        EXPECT_FALSE(worker->IsVisible());
        EXPECT_EQ(std::count(before.begin(), before.end(), worker->GetSerial()), 0) << "a new worker";
    }
    EXPECT_EQ(shown.back(), (std::pair<int32_t, int32_t>{4, 1}));
    // One field, four road cells and four workers: the five earlier workers have left the level.
    EXPECT_EQ(m_level->GetChildren().size(), 1u + 4u + 4u) << "field, roads and the workers";

    cWorker* second = pool->Workers()[1];
    cWorker* third = pool->Workers()[2];
    // A worker may be deleted from outside; the pool drops it and keeps the order of the others.
    delete second;
    ASSERT_EQ(pool->Workers().size(), 3u);
    EXPECT_EQ(pool->Workers()[1], third);

    pool->SetWorkerTotals(0, 0);
    EXPECT_TRUE(pool->Workers().empty());
    pool->SetWorkerTotals(2, 0);
    cWorker* survivor = pool->Workers()[0];
    // The pool goes without deleting its workers, which stay under the level. A worker deleted
    // later must not call the pool that is gone.
    pool.reset();
    delete survivor; // no pool to report to
}

} // namespace
