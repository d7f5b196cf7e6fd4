/*
 * Checks ray picking first on single triangles, then on whole geometries. Geometry() wraps the
 * caller's vectors in a view without copying them; HitTestGeometry answers yes or no for that
 * view, and IntersectGeometry also gives the nearest point. Directions need not have unit length,
 * so a hit is a parameter t with the point at origin + t * direction.
 */
#include "framework/ShapeGeometry.h"
#include "math/TriangleIntersect.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A geometry over the caller's vertices (and indices, when given).
sShapeGeometry Geometry(const std::vector<cVector3>& vertices, const std::vector<uint16_t>& indices = {},
                        bool polygon = false)
{
    sShapeGeometry geometry;
    geometry.polygon = polygon;
    // Points into the caller's vector, which must outlive the returned geometry.
    geometry.positions = reinterpret_cast<const uint8_t*>(vertices.data());
    geometry.vertexCount = uint32_t(vertices.size());
    // An empty list becomes null, so the default argument, which dies with the calling expression,
    // is never pointed to.
    geometry.indices = indices.empty() ? nullptr : indices.data();
    geometry.indexCount = uint32_t(indices.size());
    return geometry;
}

const std::vector<cVector3> kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
// Splits the square along x = y: (0.75, 0.25) lies in the first triangle, (0.25, 0.75) in the
// second.
const std::vector<uint16_t> kSquareIndices = {0, 1, 2, 0, 2, 3};

} // namespace

// The triangle (0,0,0) (1,0,0) (0,1,0) turned to face each axis, so every
// projection branch of the test is taken.
TEST(RayTriangle, HitsInsideAndMissesOutsideOrBehind)
{
    // For the z facing rows, inside means x + y <= 1: 0.5 + 0.5 lies on the edge and counts as a
    // hit, 0.8 + 0.8 misses. The direction sets no far limit, so t = 100 still hits, while t =
    // -0.5 behind the origin does not.
    struct
    {
        const char* what;
        cVector3 t0, t1, t2;
        cRay ray;
        bool hit;
    } cases[] = {
        {"z facing, inside", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{0.2f, 0.2f, -1}, {0, 0, 2}}, true},
        {"z facing, outside", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{0.8f, 0.8f, -1}, {0, 0, 2}}, false},
        {"z facing, on an edge", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{0.5f, 0.5f, -1}, {0, 0, 2}}, true},
        {"z facing, behind the origin", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{0.2f, 0.2f, 1}, {0, 0, 2}}, false},
        {"z facing, far beyond the ray's end", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{0.2f, 0.2f, -100}, {0, 0, 1}}, true},
        {"x facing, inside", {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {{-1, 0.2f, 0.2f}, {2, 0, 0}}, true},
        {"x facing, outside", {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {{-1, 0.9f, 0.9f}, {2, 0, 0}}, false},
        {"y facing, inside", {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {{0.2f, -1, 0.2f}, {0, 2, 0}}, true},
        {"y facing, outside", {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {{0.2f, -1, -0.2f}, {0, 2, 0}}, false},
        {"parallel to the plane", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{-1, 0.2f, 0}, {2, 0, 0}}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntersectRayTriangle(c.ray, c.t0, c.t1, c.t2), c.hit) << c.what;
}

TEST(RayTriangle, NearestTestGivesTheParameterAndTestsEdgesOfParallelRays)
{
    const cVector3 t0{0, 0, 0}, t1{1, 0, 0}, t2{0, 1, 0};
    float t = 0;
    ASSERT_TRUE(IntersectRayTriangleNearest({{0.2f, 0.2f, -1}, {0, 0, 4}}, t0, t1, t2, t));
    // The plane is 1 away and the direction is 4 long: t = 1 / 4.
    EXPECT_FLOAT_EQ(t, 0.25f);
    // Behind the origin: still a hit, with a negative parameter.
    ASSERT_TRUE(IntersectRayTriangleNearest({{0.2f, 0.2f, 1}, {0, 0, 1}}, t0, t1, t2, t));
    EXPECT_FLOAT_EQ(t, -1.0f);
    EXPECT_FALSE(IntersectRayTriangleNearest({{0.8f, 0.8f, -1}, {0, 0, 1}}, t0, t1, t2, t));
    // In the plane: the nearest edge crossing, as a distance (the edge x = 0 at 1).
    ASSERT_TRUE(IntersectRayTriangleNearest({{-1, 0.25f, 0}, {1, 0, 0}}, t0, t1, t2, t));
    EXPECT_FLOAT_EQ(t, 1.0f);
    // Also in the plane, but at y = 2 it passes above the triangle and crosses no edge.
    EXPECT_FALSE(IntersectRayTriangleNearest({{-1, 2, 0}, {1, 0, 0}}, t0, t1, t2, t));
}

TEST(ShapeGeometry, HitTestWalksTrianglesPolygonsAndPlainVertexLists)
{
    // (0.9, 0.5) is outside the first triple, as x + y = 1.4, so the expected hit must come from
    // the second.
    const std::vector<cVector3> corner = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {1, 1, 0}, {1, 0, 0}};
    const std::vector<cVector3> single = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    struct
    {
        const char* what;
        sShapeGeometry geometry;
        cRay ray;
        bool hit;
    } cases[] = {
        {"indexed, first triangle", Geometry(kSquare, kSquareIndices), {{0.75f, 0.25f, -1}, {0, 0, 2}}, true},
        {"indexed, second triangle", Geometry(kSquare, kSquareIndices), {{0.25f, 0.75f, -1}, {0, 0, 2}}, true},
        {"beside the square", Geometry(kSquare, kSquareIndices), {{1.5f, 0.5f, -1}, {0, 0, 2}}, false},
        {"beside the triangle", Geometry(single), {{0.9f, 0.9f, -1}, {0, 0, 2}}, false},
        {"vertex triples", Geometry(corner), {{0.9f, 0.5f, -1}, {0, 0, 2}}, true},
        {"polygon", Geometry(kSquare, {}, true), {{0.9f, 0.9f, -1}, {0, 0, 2}}, true},
        {"polygon, outside", Geometry(kSquare, {}, true), {{1.5f, 0.9f, -1}, {0, 0, 2}}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HitTestGeometry(c.geometry, c.ray), c.hit) << c.what;
}

// The point is origin + t * direction along the ray as given, nearest first.
TEST(ShapeGeometry, IntersectGivesTheNearestPointOnTheRayOrNothing)
{
    // The farther layer is listed first. The ray meets z = 0 at t = 0.25 and z = 2 at t = 0.75, so
    // taking the first hit in list order would fail.
    const std::vector<cVector3> layers = {{0, 0, 2}, {1, 0, 2}, {0, 1, 2}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    cVector3 point{7, 7, 7};
    ASSERT_TRUE(IntersectGeometry(Geometry(layers), {{0.2f, 0.2f, -1}, {0, 0, 4}}, point));
    EXPECT_FLOAT_EQ(point.z, 0.0f);
    EXPECT_FLOAT_EQ(point.x, 0.2f);

    ASSERT_TRUE(IntersectGeometry(Geometry(kSquare, {}, true), {{0.5f, 0.5f, -2}, {0, 0, 4}}, point));
    EXPECT_FLOAT_EQ(point.z, 0.0f);

    // A marker value: a miss must leave the caller's point untouched.
    point = {7, 7, 7};
    EXPECT_FALSE(IntersectGeometry(Geometry(layers), {{0.9f, 0.9f, -1}, {0, 0, 4}}, point));
    EXPECT_FALSE(IntersectGeometry(Geometry(layers), {{5, 5, -1}, {0, 0, 4}}, point));
    EXPECT_EQ(point, cVector3(7, 7, 7));
}

TEST(ShapeGeometry, IndicesPastTheVerticesEndTheWalk)
{
    // Index 9 is past the four vertices. The later triple 0, 1, 2 would be hit, so a miss shows
    // that the walk stops at the bad triple instead of skipping it.
    const std::vector<uint16_t> damaged = {0, 1, 9, 0, 1, 2};
    cVector3 point;
    EXPECT_FALSE(HitTestGeometry(Geometry(kSquare, damaged), {{0.75f, 0.25f, -1}, {0, 0, 2}}));
    EXPECT_FALSE(IntersectGeometry(Geometry(kSquare, damaged), {{0.75f, 0.25f, -1}, {0, 0, 2}}, point));
}
