/*
 * Checks plane construction, normalization and ray hits, then builds up to polygons. A ray against
 * a polygon needs both a plane hit in front of the origin and a point strictly inside the outline,
 * so the tables cover each condition alone before the last test joins them. Distances are preset
 * to a marker value, which shows whether a call wrote its output even when it returned false.
 */
#include "math/Plane.h"
#include "math/Polygon.h"

#include "MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The edges from the first point give (3, 0, 0) x (0, 5, 0) = (0, 0, 15), scaled to (0, 0, 1).
// With d = -2 a point at z = 5 is 3 units in front. Swapping two points would turn the normal
// round.
TEST(PlaneTest, FromPointsGivesAUnitNormalOnTheLeftHandSide)
{
    cPlane plane;
    plane.FromPoints(cVector3(0.0f, 0.0f, 2.0f), cVector3(3.0f, 0.0f, 2.0f), cVector3(0.0f, 5.0f, 2.0f));
    EXPECT_TRUE(VectorNear(plane.Normal(), cVector3(0.0f, 0.0f, 1.0f)));
    EXPECT_FLOAT_EQ(plane.d, -2.0f);
    EXPECT_FLOAT_EQ(plane.DistanceTo(cVector3(7.0f, 7.0f, 5.0f)), 3.0f);

    // Collinear points: the zero plane, which no ray hits.
    plane.FromPoints(cVector3(), cVector3(1.0f, 1.0f, 1.0f), cVector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(plane.Normal(), cVector3());
    float t = 0.0f;
    // A zero normal has a dot product of 0 with every finite direction, so the ray counts as
    // parallel.
    EXPECT_FALSE(plane.IntersectRay(cRay(cVector3(), cVector3(1.0f, 0.0f, 0.0f)), t));
}

// The offset d is scaled along with the normal, otherwise the plane would move: a normal of length
// 5 turns d = 10 into 2.
TEST(PlaneTest, NormalizeDividesFromTheThresholdUp)
{
    cPlane plane(0.0f, 3.0f, 4.0f, 10.0f);
    plane.Normalize();
    EXPECT_FLOAT_EQ(plane.b, 0.6f);
    EXPECT_FLOAT_EQ(plane.c, 0.8f);
    EXPECT_FLOAT_EQ(plane.d, 2.0f);

    // Exactly 0.00001 is divided (unlike a vector of that length).
    cPlane small(0.00001f, 0.0f, 0.0f, 0.00002f);
    small.Normalize();
    EXPECT_FLOAT_EQ(small.a, 1.0f);
    EXPECT_FLOAT_EQ(small.d, 2.0f);

    // Just below the threshold the whole plane is left alone, d included.
    cPlane tiny(0.000009f, 0.0f, 0.0f, 1.0f);
    tiny.Normalize();
    EXPECT_EQ(tiny.a, 0.000009f);
    EXPECT_EQ(tiny.d, 1.0f);
}

TEST(PlaneTest, IntersectRayTable)
{
    // Marks a t that the call never wrote; no case reaches this value by calculation.
    constexpr float kUntouched = 12345.0f;
    const cPlane ground(0.0f, 0.0f, 1.0f, 0.0f);
    const struct
    {
        const char* what;
        cVector3 origin;
        cVector3 direction;
        bool hits;
        // Counted in lengths of the direction vector, not in world units: 5 units along (0, 0, 2)
        // is t = 2.5.
        float t;
    } cases[] = {
        {"in front", {0, 0, -5}, {0, 0, 1}, true, 5},
        {"t is a parameter", {1, 2, -5}, {0, 0, 2}, true, 2.5f},
        {"from above", {0, 0, 5}, {1, 0, -1}, true, 5},
        {"behind: t written", {0, 0, 5}, {0, 0, 1}, false, -5},
        {"at the origin: t = 0 misses", {0, 0, 0}, {0, 0, 1}, false, 0},
        {"parallel within 0.0001", {0, 0, -5}, {1, 0, 0.00009f}, false, kUntouched},
        {"exactly 0.0001 off parallel", {0, 0, -5}, {1, 0, 0.0001f}, true, 50000},
    };
    for (const auto& c : cases)
    {
        float t = kUntouched;
        EXPECT_EQ(ground.IntersectRay(cRay(c.origin, c.direction), t), c.hits) << c.what;
        // The allowance grows with t, because float error does: at 50000 it is about 0.5, while
        // near 0 the fixed part remains.
        EXPECT_NEAR(t, c.t, std::fabs(c.t) * 1e-5f + 1e-5f) << c.what;
    }
}

const cVector3 kSquare[] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
// The slanted edge is the line x + y = 4, so (2, 2) lies on it and a shift of 0.001 in x decides
// the side.
const cVector3 kTriangle[] = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}};
// A notch whose tip (2, 2) is a vertex where the outline turns back.
const cVector3 kNotched[] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {2, 2, 0}, {0, 4, 0}};
// At y = 2 the outline passes through (4, 2) and (0, 2) without turning back, so each must count
// as one crossing.
const cVector3 kDiamond[] = {{2, 0, 0}, {4, 2, 0}, {2, 4, 0}, {0, 2, 0}};

struct PolygonCase
{
    const char* what;
    const cVector3* points;
    // Passed apart from the array, so that 0 can stand for an empty polygon.
    int count;
    cVector3 p;
    int expected; // 0 outside, 1 inside, 2 boundary
};

TEST(PolygonTest, PointInPolygonTable)
{
    const PolygonCase cases[] = {
        {"square centre", kSquare, 4, {1, 1, 0}, 1},
        {"square outside", kSquare, 4, {3, 1, 0}, 0},
        {"left of square", kSquare, 4, {-1, 1, 0}, 0},
        {"vertex", kSquare, 4, {0, 0, 0}, 2},
        {"last vertex", kSquare, 4, {0, 2, 0}, 2},
        {"vertex at another z is not a vertex", kSquare, 4, {0, 0, 5}, 0},
        {"z is ignored otherwise", kSquare, 4, {1, 1, 9}, 1},
        {"vertical edge", kSquare, 4, {2, 1, 0}, 2},
        {"other vertical edge", kSquare, 4, {0, 1, 0}, 2},
        // A horizontal edge has no boundary check: its points count by the vertex rule.
        {"bottom edge", kSquare, 4, {1, 0, 0}, 1},
        {"on the slanted edge", kTriangle, 3, {2, 2, 0}, 2},
        {"beside the slanted edge", kTriangle, 3, {2.001f, 2, 0}, 0},
        {"inside the slanted edge", kTriangle, 3, {1.999f, 2, 0}, 1},
        {"level through the turning tip", kNotched, 5, {1, 2, 0}, 1},
        {"right of the tip", kNotched, 5, {3, 2, 0}, 1},
        {"inside the notch", kNotched, 5, {2, 3, 0}, 0},
        {"level through crossing vertices", kDiamond, 4, {1, 2, 0}, 1},
        {"left of the diamond", kDiamond, 4, {-1, 2, 0}, 0},
        {"right of the diamond", kDiamond, 4, {5, 2, 0}, 0},
        {"empty polygon", kSquare, 0, {1, 1, 0}, 0},
    };
    for (const PolygonCase& c : cases)
    {
        // The last argument is the answer wanted for boundary points. Asking both ways tells the
        // three results apart: equal answers are a firm inside or outside, differing ones mean the
        // boundary.
        const bool asInside = PointInPolygon(c.points, c.count, c.p, true);
        const bool asOutside = PointInPolygon(c.points, c.count, c.p, false);
        const int found = asInside == asOutside ? (asInside ? 1 : 0) : 2;
        EXPECT_EQ(found, c.expected) << c.what;
        if (found == 2)
        {
            // Differing answers alone would also fit an inverted flag; this makes sure the flag
            // itself comes back.
            EXPECT_TRUE(asInside) << c.what;
        }
    }
}

// Here boundary points miss, and t is written as soon as the plane is reached, even if the result
// is false. A caller must therefore go by the return value and not by a changed t.
TEST(PolygonTest, IntersectRayPolygonTable)
{
    constexpr float kUntouched = 12345.0f;
    const struct
    {
        const char* what;
        cVector3 origin;
        cVector3 direction;
        // The polygon is kSquare throughout; a count of 2 leaves only one edge, which is refused
        // before t is written.
        int count;
        bool hits;
        float t;
    } cases[] = {
        {"through the middle", {1, 1, -5}, {0, 0, 1}, 4, true, 5},
        {"from the other side", {1, 1, 5}, {0, 0, -2}, 4, true, 2.5f},
        {"plane hit outside", {3, 1, -5}, {0, 0, 1}, 4, false, 5},
        {"on a vertex", {0, 0, -5}, {0, 0, 1}, 4, false, 5},
        {"on an edge", {2, 1, -5}, {0, 0, 1}, 4, false, 5},
        {"polygon behind", {1, 1, 5}, {0, 0, 1}, 4, false, -5},
        {"parallel", {1, 1, -5}, {1, 0, 0}, 4, false, kUntouched},
        {"too few points", {1, 1, -5}, {0, 0, 1}, 2, false, kUntouched},
    };
    for (const auto& c : cases)
    {
        float t = kUntouched;
        EXPECT_EQ(IntersectRayPolygon(kSquare, c.count, cRay(c.origin, c.direction), t), c.hits) << c.what;
        EXPECT_NEAR(t, c.t, 1e-5f) << c.what;
    }
}

} // namespace
