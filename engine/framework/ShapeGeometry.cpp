/*
 * Tests a ray against a collision shape, either for any hit or for the nearest point. A polygon
 * shape is copied into an array and tested whole; otherwise cTriangleIterator hands out triangles
 * until Next gives false. The iterator refers to the caller's geometry, which must outlive it.
 */
#include "framework/ShapeGeometry.h"

#include "math/Polygon.h"
#include "math/TriangleIntersect.h"

#include <cstring>
#include <vector>

namespace {

constexpr float kNoHit = 100000.0f;

// The polygon's vertices as a plain array for the polygon test.
std::vector<cVector3> PolygonPoints(const sShapeGeometry& geometry)
{
    std::vector<cVector3> points(geometry.vertexCount);
    // The positions are raw bytes at a given stride, so each is copied out with memcpy rather than
    // read through a vector pointer.
    for (uint32_t i = 0; i < geometry.vertexCount; ++i)
        std::memcpy(&points[i], geometry.positions + size_t(i) * geometry.stride, sizeof(cVector3));
    return points;
}

} // namespace

bool cTriangleIterator::Vertex(uint32_t index, cVector3& out) const
{
    if (index >= m_geometry.vertexCount)
        return false;
    std::memcpy(&out, m_geometry.positions + size_t(index) * m_geometry.stride, sizeof(cVector3));
    return true;
}

bool cTriangleIterator::Next(cVector3& a, cVector3& b, cVector3& c)
{
    const uint32_t first = m_next;
    if (m_geometry.indices) {
        // An incomplete last triangle is left out: with 7 indices the walk gives those starting at
        // 0 and 3, then 6 + 3 > 7 ends it.
        if (first + 3 > m_geometry.indexCount)
            return false;
        m_next += 3;
        const uint16_t* index = m_geometry.indices + first;
        return Vertex(index[0], a) && Vertex(index[1], b) && Vertex(index[2], c);
    }
    m_next += 3;
    return Vertex(first, a) && Vertex(first + 1, b) && Vertex(first + 2, c);
}

bool HitTestGeometry(const sShapeGeometry& geometry, const cRay& ray)
{
    if (geometry.polygon) {
        const std::vector<cVector3> points = PolygonPoints(geometry);
        float t = 0.0f;
        return IntersectRayPolygon(points.data(), int(points.size()), ray, t);
    }
    cTriangleIterator triangles(geometry);
    cVector3 a, b, c;
    while (triangles.Next(a, b, c))
        if (IntersectRayTriangle(ray, a, b, c))
            return true;
    return false;
}

bool IntersectGeometry(const sShapeGeometry& geometry, const cRay& ray, cVector3& point)
{
    if (geometry.polygon) {
        const std::vector<cVector3> points = PolygonPoints(geometry);
        float t = 0.0f;
        if (!IntersectRayPolygon(points.data(), int(points.size()), ray, t))
            return false;
        point = ray.PointAt(t);
        return true;
    }
    float nearest = kNoHit;
    bool hit = false;
    cTriangleIterator triangles(geometry);
    cVector3 a, b, c;
    // Triangles come in no order of distance, so the walk goes on after a hit: t = 5 and then t =
    // 2 leave nearest at 2.
    while (triangles.Next(a, b, c)) {
        float t = 0.0f;
        if (IntersectRayTriangleNearest(ray, a, b, c, t)) {
            if (t < nearest)
                nearest = t;
            hit = true;
        }
    }
    if (hit)
        point = ray.PointAt(nearest);
    return hit;
}
