/*
 * Checks a path that stores, for each point, the stretch of distance covered by the segment
 * leading to it, and that finds positions by distance along the path. ExpectStretches inspects the
 * stored distances and ExpectWalk the lookups built on them. The segments measure 3 and 4, and
 * closing the loop adds 5, so the expected values stay whole.
 */
#include "math/Polyline.h"

#include "MathExpect.h"

#include <gtest/gtest.h>

namespace {

cPolyline MakePath(bool loop)
{
    cPolyline path(loop);
    path.AddPoint(cVector3(0.0f, 0.0f, 0.0f));
    path.AddPoint(cVector3(3.0f, 0.0f, 0.0f));
    path.AddPoint(cVector3(3.0f, 4.0f, 0.0f));
    return path;
}

void ExpectStretches(const cPolyline& path, std::initializer_list<std::pair<float, float>> stretches)
{
    // Ends this helper on a size mismatch, before the loop could index past the last point.
    ASSERT_EQ(path.Points().size(), stretches.size());
    size_t i = 0;
    for (const auto& [start, end] : stretches)
    {
        EXPECT_FLOAT_EQ(path.Points()[i].start, start) << i;
        EXPECT_FLOAT_EQ(path.Points()[i].end, end) << i;
        ++i;
    }
}

struct WalkCase
{
    float distance;
    cVector3 point;
    // The distance after the call, since PointAtDistance takes it by reference and may reduce it
    // on a loop.
    float wrapped;
};

void ExpectWalk(const cPolyline& path, std::initializer_list<WalkCase> cases)
{
    for (const WalkCase& c : cases)
    {
        // A fresh copy is needed because the call may change it.
        float distance = c.distance;
        cVector3 out;
        EXPECT_TRUE(VectorNear(path.PointAtDistance(out, distance), c.point)) << c.distance;
        EXPECT_FLOAT_EQ(distance, c.wrapped) << c.distance;
    }
}

TEST(PolylineTest, OpenPathAccumulatesAndWalks)
{
    const cPolyline path = MakePath(false);
    ExpectStretches(path, {{0, 0}, {0, 3}, {3, 7}});
    EXPECT_FLOAT_EQ(path.TotalLength(), 7.0f);
    ExpectWalk(path, {
                         {0, {0, 0, 0}, 0},
                         {1.5f, {1.5f, 0, 0}, 1.5f},
                         {3, {3, 0, 0}, 3}, // an end distance gives the point exactly
                         {5, {3, 2, 0}, 5},
                         {7, {3, 4, 0}, 7},
                         {10, {3, 4, 0}, 10}, // past the end: final point
                         {-1, {3, 4, 0}, -1}, // before the start: final point too
                     });
}

// The closing copy of the first point stays last: each new point goes in before it and its stretch
// is measured again, from {3, 6} to {7, 12}. On the full length of 12, a distance of 13 becomes 1.
// At 9.5 the walk is 2.5 into the closing segment, halfway from (3, 4) back to the start.
TEST(PolylineTest, LoopedPathClosesOnItsFirstPointAndWraps)
{
    cPolyline path(true);
    path.AddPoint(cVector3(0.0f, 0.0f, 0.0f));
    ExpectStretches(path, {{0, 0}, {0, 0}});
    path.AddPoint(cVector3(3.0f, 0.0f, 0.0f));
    ExpectStretches(path, {{0, 0}, {0, 3}, {3, 6}});
    path.AddPoint(cVector3(3.0f, 4.0f, 0.0f));
    ExpectStretches(path, {{0, 0}, {0, 3}, {3, 7}, {7, 12}});
    EXPECT_EQ(path.Points().back().position, cVector3(0.0f, 0.0f, 0.0f));

    ExpectWalk(path, {
                         {9.5f, {1.5f, 2, 0}, 9.5f},
                         {13, {1, 0, 0}, 1},      // wrapped, and the caller sees it
                         {24, {0, 0, 0}, 0},
                         {-1, {0, 0, 0}, -1},     // fmod keeps the sign: final point
                     });
}

TEST(PolylineTest, DegeneratePaths)
{
    // One looped point: two copies, length 0, no wrapping.
    cPolyline single(true);
    single.AddPoint(cVector3(5.0f, 5.0f, 5.0f));
    // A remainder by a length of 0 would be NaN, so the distance must come back as 3.
    ExpectWalk(single, {{3, {5, 5, 5}, 3}, {0, {5, 5, 5}, 0}});

    // A segment of 0.0001 or less gives its end point.
    cPolyline tiny(false);
    tiny.AddPoint(cVector3());
    tiny.AddPoint(cVector3(0.00005f, 0.0f, 0.0f));
    // Interpolating would give x = 0.00002, which is 0.00003 from the expected end point and
    // outside the tolerance of 0.00001.
    ExpectWalk(tiny, {{0.00002f, {0.00005f, 0, 0}, 0.00002f}});

    cPolyline empty(true);
    ExpectWalk(empty, {{4, {0, 0, 0}, 4}});

    cPolyline cleared = MakePath(false);
    cleared.Clear();
    EXPECT_TRUE(cleared.Points().empty());
    ExpectWalk(cleared, {{1, {0, 0, 0}, 1}});
    cleared.AddPoint(cVector3(1.0f, 1.0f, 1.0f));
    // Clearing also resets the accumulated length; otherwise this stretch would begin at 7.
    ExpectStretches(cleared, {{0, 0}});
}

} // namespace
