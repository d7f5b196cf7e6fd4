/*
 * Checks cBoundingBox, an axis-aligned box kept as a min and a max corner, and the free function
 * ClosestPointOnSegment. Building and merging come first, then corners and transforms, then
 * overlap, segment, ray and nearest-point queries. Most queries run from tables against a box of
 * -1 to 1 on each axis, which keeps the expected numbers easy to work out by hand. The empty box,
 * whose min lies above its max, recurs throughout because several operations give it a result of
 * its own.
 */
#include "math/BoundingBox.h"
#include "math/Matrix4.h"

#include "MathExpect.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>

namespace {

// Reaches 1 from the centre on each axis, so its sides are 2 long.
const cBoundingBox kUnit(cVector3(-1.0f, -1.0f, -1.0f), cVector3(1.0f, 1.0f, 1.0f));

TEST(BoundingBoxTest, EmptyBoxTakesItsFirstPointAlone)
{
    cBoundingBox box;
    // With the limits inverted, a plain minimum and maximum against the first point replaces both
    // corners, with no special case for an empty box.
    EXPECT_EQ(box.min, cVector3(FLT_MAX, FLT_MAX, FLT_MAX));
    EXPECT_EQ(box.max, cVector3(-FLT_MAX, -FLT_MAX, -FLT_MAX));
    EXPECT_TRUE(box.IsEmpty());

    box.Include(cVector3(1.0f, -2.0f, 3.0f));
    EXPECT_EQ(box.min, cVector3(1.0f, -2.0f, 3.0f));
    EXPECT_EQ(box.max, cVector3(1.0f, -2.0f, 3.0f));
    box.Merge(cVector3(0.0f, 5.0f, 3.0f));
    EXPECT_EQ(box.min, cVector3(0.0f, -2.0f, 3.0f));
    EXPECT_EQ(box.max, cVector3(1.0f, 5.0f, 3.0f));

    box.Reset();
    EXPECT_TRUE(box.IsEmpty());
    // The two points may be opposite corners in any arrangement; each axis is sorted by itself, so
    // x gets 2 to 4 and z gets -5 to -1.
    box.SetFromPoints(cVector3(4.0f, 0.0f, -1.0f), cVector3(2.0f, 3.0f, -5.0f));
    EXPECT_EQ(box.min, cVector3(2.0f, 0.0f, -5.0f));
    EXPECT_EQ(box.max, cVector3(4.0f, 3.0f, -1.0f));
}

TEST(BoundingBoxTest, MergeWithBoxes)
{
    cBoundingBox box = kUnit;
    // Merging an empty box changes nothing, since FLT_MAX never lowers min and -FLT_MAX never
    // raises max.
    box.Merge(cBoundingBox());
    EXPECT_EQ(box.min, kUnit.min);
    EXPECT_EQ(box.max, kUnit.max);
    // Max grows per axis: x to 3 and z to 2, while y stays at 1 because 0.5 is less.
    box.Merge(cBoundingBox(cVector3(0.0f, 0.0f, 0.0f), cVector3(3.0f, 0.5f, 2.0f)));
    EXPECT_EQ(box.min, kUnit.min);
    EXPECT_EQ(box.max, cVector3(3.0f, 1.0f, 2.0f));

    cBoundingBox empty;
    empty.Merge(kUnit);
    EXPECT_EQ(empty.min, kUnit.min);
    EXPECT_EQ(empty.max, kUnit.max);
}

TEST(BoundingBoxTest, CornersInTheirFixedOrder)
{
    const cBoundingBox box(cVector3(1.0f, 2.0f, 3.0f), cVector3(4.0f, 5.0f, 6.0f));
    // Min first, then the corners with one axis at max (z, x, y), then two (xy, xz, yz), then max.
    // An index outside 0 to 7 gives the max corner.
    const cVector3 expected[] = {{1, 2, 3}, {1, 2, 6}, {4, 2, 3}, {1, 5, 3}, {4, 5, 3}, {4, 2, 6}, {1, 5, 6}, {4, 5, 6}};
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(box.GetCorner(n), expected[n]) << n;
    EXPECT_EQ(box.GetCorner(-1), expected[7]);
    EXPECT_EQ(box.GetCorner(99), expected[7]);
}

TEST(BoundingBoxTest, TransformRefitsTheCorners)
{
    cBoundingBox box(cVector3(0.0f, 0.0f, 0.0f), cVector3(2.0f, 1.0f, 1.0f));
    cMatrix4 m;
    // A quarter turn takes (x, y) to (-y, x), so x from 0 to 2 becomes y from 0 to 2 and y from 0
    // to 1 becomes x from -1 to 0. The fourth row holds the translation, which lifts z to 10 to
    // 11.
    m.SetRotationZ(std::numbers::pi_v<float> / 2);
    m.m[3][2] = 10.0f;
    box.Transform(m);
    EXPECT_TRUE(VectorNear(box.min, cVector3(-1.0f, 0.0f, 10.0f)));
    EXPECT_TRUE(VectorNear(box.max, cVector3(0.0f, 2.0f, 11.0f)));

    // An empty box does not stay empty: its corners span everything.
    cBoundingBox empty;
    // Even the identity matrix does this, as refitting sorts the inverted corners into a min and
    // max that cover the whole float range.
    empty.Transform(cMatrix4::Identity);
    EXPECT_EQ(empty.min, cVector3(-FLT_MAX, -FLT_MAX, -FLT_MAX));
    EXPECT_EQ(empty.max, cVector3(FLT_MAX, FLT_MAX, FLT_MAX));
}

TEST(BoundingBoxTest, OverlapsXYIgnoresZAndCountsTouching)
{
    const struct
    {
        cBoundingBox other;
        bool overlaps;
    } cases[] = {
        {{{0, 0, 0}, {2, 2, 2}}, true},
        {{{1, 1, 50}, {2, 2, 60}}, true},     // far away in z only
        {{{1, -3, 0}, {3, -1, 0}}, true},     // touching corner
        {{{1.01f, 0, 0}, {3, 1, 0}}, false},  // apart in x
        {{{-5, -5, 0}, {-2, 5, 0}}, false},
        {{{0, 1.5f, 0}, {0, 2, 0}}, false},   // apart in y
        {{{-5, -5, 0}, {5, 5, 0}}, true},     // enclosing
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(kUnit.OverlapsXY(c.other), c.overlaps) << c.other.min.x << " " << c.other.min.y;
        // The answer may not depend on which of the two boxes is asked.
        EXPECT_EQ(c.other.OverlapsXY(kUnit), c.overlaps);
    }
}

struct SegmentCase
{
    const char* what;
    cVector3 start;
    // Runs from start to the far end; it is not the end point itself.
    cVector3 delta;
    bool hits;
};

TEST(BoundingBoxTest, IntersectsSegmentTable)
{
    // With length 3 the segment's midpoint is at -3.5, within the box's 1 plus the full length 3,
    // so it hits. With length 2 the midpoint at -4 is beyond 1 plus 2 and misses. The first
    // diagonal follows y = x + 2.5 and is already at 1.5 when x reaches -1, so it passes the
    // corner.
    const SegmentCase cases[] = {
        {"through", {-5, 0, 0}, {10, 0, 0}, true},
        {"ends inside", {-5, 0.5f, 0.5f}, {5, 0, 0}, true},
        {"starts inside", {0, 0, 0}, {0, 0, 7}, true},
        // The face axes take the full length: a segment stopping short of the
        // box by up to half its length still counts.
        {"short by half its length", {-5, 0, 0}, {3, 0, 0}, true},
        {"short by more", {-5, 0, 0}, {2, 0, 0}, false},
        {"parallel beside", {-5, 2, 0}, {10, 0, 0}, false},
        {"touching a face", {-5, 1, 0}, {10, 0, 0}, true},
        {"diagonal through", {-5, -5, -5}, {10, 10, 10}, true},
        // Caught by a cross axis only: the face axes alone would accept it.
        {"diagonal past a corner", {-5, -2.5f, 0}, {10, 10, 0}, false},
        {"diagonal past a corner in yz", {0, -5, -2.5f}, {0, 10, 10}, false},
        {"point inside", {0.5f, 0.5f, 0.5f}, {0, 0, 0}, true},
        {"point on a face", {1, 0, 0}, {0, 0, 0}, true},
        {"point outside", {2, 0, 0}, {0, 0, 0}, false},
    };
    for (const SegmentCase& c : cases)
        EXPECT_EQ(kUnit.IntersectsSegment(cRay(c.start, c.delta)), c.hits) << c.what;

    // An empty box is never hit.
    for (const SegmentCase& c : cases)
        EXPECT_FALSE(cBoundingBox().IntersectsSegment(cRay(c.start, c.delta))) << c.what;
}

struct RayCase
{
    const char* what;
    cVector3 origin;
    cVector3 direction;
    bool hits;
    // Counted in lengths of direction, which need not be normalised. For a miss it holds the value
    // the variable had before the call.
    float distance;
};

TEST(BoundingBoxTest, IntersectsRayTable)
{
    // A value that no hit in the table produces, so a miss that writes to the output is noticed.
    constexpr float kUntouched = 12345.0f;
    // The distance is the entry when that lies ahead, otherwise the exit: from inside it is 1, and
    // with the box behind it is -4. A hit needs the slab intervals to meet. From (-5, -3) along
    // (1, 1), x spans 4 to 6 and y spans 2 to 4, which touch at 4; from -2.9, y ends at 3.9 and
    // misses.
    const RayCase cases[] = {
        {"along x", {-5, 0, 0}, {1, 0, 0}, true, 4},
        {"distance is a parameter", {-5, 0, 0}, {2, 0, 0}, true, 2},
        {"negative direction", {5, 0, 0}, {-1, 0, 0}, true, 4},
        {"origin inside: exit", {0, 0, 0}, {1, 0, 0}, true, 1},
        {"box behind: exit, negative", {5, 0, 0}, {1, 0, 0}, true, -4},
        {"parallel beside", {-5, 5, 0}, {1, 0, 0}, false, kUntouched},
        {"in the top face plane", {-5, 1, 0}, {1, 0, 0}, true, 4},
        {"diagonal", {-5, -5, 0}, {1, 1, 0}, true, 4},
        {"diagonal through an edge", {-5, -3, 0}, {1, 1, 0}, true, 4},
        {"diagonal past an edge", {-5, -2.9f, 0}, {1, 1, 0}, false, kUntouched},
        {"z slab misses", {-5, 0, -5}, {1, 0, 0.5f}, false, kUntouched},
        {"z slab enters last", {-5, 0, -4}, {1, 0, 1}, true, 4},
        {"down z", {0.5f, 0.5f, 10}, {0, 0, -2}, true, 4.5f},
        // A negative zero component is still parallel to its slab.
        {"negative zero component", {-5, 0, 0}, {1, -0.0f, -0.0f}, true, 4},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, false, kUntouched},
    };
    for (const RayCase& c : cases)
    {
        float distance = kUntouched;
        EXPECT_EQ(kUnit.IntersectsRay(cRay(c.origin, c.direction), distance), c.hits) << c.what;
        EXPECT_NEAR(distance, c.distance, 1e-5f) << c.what;
    }

    float distance = kUntouched;
    // One ray runs parallel to two of the slabs and the next crosses all three; the empty box
    // refuses both.
    EXPECT_FALSE(cBoundingBox().IntersectsRay(cRay(cVector3(), cVector3(1.0f, 0.0f, 0.0f)), distance));
    EXPECT_FALSE(cBoundingBox().IntersectsRay(cRay(cVector3(), cVector3(1.0f, 1.0f, 1.0f)), distance));
}

TEST(BoundingBoxTest, NearestEdgePointOnTheBottomRectangle)
{
    // Results lie on the outline of the rectangle at z = 1, the box's minimum, whatever the z of
    // the point. A point inside is moved out to the closest edge: (0.5, 1) is 0.5 from x = 0 and
    // goes there.
    const cBoundingBox box(cVector3(0.0f, 0.0f, 1.0f), cVector3(4.0f, 2.0f, 3.0f));
    const struct
    {
        cVector3 p;
        cVector3 nearest;
    } cases[] = {
        {{1, -1, 5}, {1, 0, 1}},   // below the y = min edge, above the box
        {{5, 1, 0}, {4, 1, 1}},    // beside x = max
        {{2, 1, 1}, {2, 0, 1}},    // centre: y = min and y = max tie, y = min comes first
        {{-1, -1, 1}, {0, 0, 1}},  // a corner
        {{0.5f, 1, 2}, {0, 1, 1}}, // inside, nearest x = min
        {{9, 9, 9}, {4, 2, 1}},
    };
    for (const auto& c : cases)
    {
        cVector3 out;
        EXPECT_TRUE(VectorNear(box.NearestEdgePoint(out, c.p), c.nearest)) << c.p.x << " " << c.p.y;
    }
    cVector3 p(1.0f, 5.0f, 1.0f);
    // Input and output may be the same vector, so the point must not be overwritten before it has
    // been fully used.
    box.NearestEdgePoint(p, p);
    EXPECT_TRUE(VectorNear(p, cVector3(1.0f, 2.0f, 1.0f)));

    cVector3 out;
    // An empty box has no edges to offer and gives the point back.
    EXPECT_EQ(cBoundingBox().NearestEdgePoint(out, cVector3(1.0f, 2.0f, 3.0f)), cVector3(1.0f, 2.0f, 3.0f));
}

TEST(BoundingBoxTest, ClosestPointOnSegmentTable)
{
    // The point is projected onto the segment and held between its ends: x = 2 stays at 2, -1 goes
    // to a and 6 goes to b.
    const cVector3 a(0.0f, 0.0f, 0.0f), b(4.0f, 0.0f, 0.0f);
    const struct
    {
        cVector3 p;
        cVector3 closest;
    } cases[] = {
        {{2, 3, 0}, {2, 0, 0}}, {{-1, 1, 0}, a}, {{6, 0, 1}, b}, {{4, 7, 7}, b}, {{0, -2, 0}, a},
    };
    for (const auto& c : cases)
    {
        cVector3 out;
        EXPECT_TRUE(VectorNear(ClosestPointOnSegment(out, a, b, c.p), c.closest));
    }
    cVector3 out;
    // Both ends coincide, so there is no length to divide by; the shared end is the answer.
    EXPECT_EQ(ClosestPointOnSegment(out, b, b, cVector3(1.0f, 1.0f, 1.0f)), b);
}

} // namespace
