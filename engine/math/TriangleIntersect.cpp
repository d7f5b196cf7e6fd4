/*
 * Tests rays against triangles in two ways, both accepting either side of the face.
 * IntersectRayTriangle finds the hit on the plane and checks it in a 2D projection.
 * IntersectRayTriangleNearest solves for the hit with determinants and, when the ray is parallel
 * to the plane, tries the three edges in x and y instead.
 */
#include "math/TriangleIntersect.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPlaneEpsilon = 0.0001f;
constexpr float kParallelEpsilon = 0.00001f;
constexpr float kNoHit = 100000.0f;

} // namespace

bool IntersectRayTriangle(const cRay& ray, const cVector3& t0, const cVector3& t1, const cVector3& t2)
{
    cVector3 n = Cross(t1 - t0, t2 - t0);
    float d = -Dot(n, t0);
    const float length = n.Length();
    // A shorter normal is kept as it is; for a direction of at most unit length the parallel check
    // below then rejects the triangle.
    if (length >= kPlaneEpsilon) {
        n *= 1.0f / length;
        d /= length;
    }
    const float denom = Dot(n, ray.direction);
    if (std::fabs(denom) < kPlaneEpsilon)
        return false;
    const float t = -(Dot(n, ray.origin) + d) / denom;
    if (t <= 0.0f)
        return false;
    const cVector3 p = ray.PointAt(t);

    // Project onto the two axes other than the normal's dominant one.
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    const float largest = std::max({ax, ay, az});
    auto project = [&](const cVector3& v, float& u, float& w) {
        // Dropping the dominant axis keeps the projected triangle from collapsing to a line. A
        // normal of (0, 0, 1) reaches the last case and keeps x and y.
        if (largest - ax <= kPlaneEpsilon) {
            u = v.y;
            w = v.z;
        } else if (largest - ay <= kPlaneEpsilon) {
            u = v.x;
            w = v.z;
        } else {
            u = v.x;
            w = v.y;
        }
    };
    float px, py, e1x, e1y, e2x, e2y;
    project(p - t0, px, py);
    project(t1 - t0, e1x, e1y);
    project(t2 - t0, e2x, e2y);

    float beta, gamma;
    // Solves p - t0 = beta * e1 + gamma * e2 in the projection. The general case divides by e1x,
    // so a near-zero e1x has its own solution. For e1 = (2, 0), e2 = (0, 2) and p - t0 = (0.5, 1),
    // gamma = 0.5 and beta = 0.25, which is inside.
    if (std::fabs(e1x) < kPlaneEpsilon) {
        gamma = px / e2x;
        beta = (py - e2y * gamma) / e1y;
    } else {
        gamma = (e1x * py - e1y * px) / (e1x * e2y - e1y * e2x);
        beta = (px - e2x * gamma) / e1x;
    }
    return gamma >= 0.0f && gamma <= 1.0f && beta >= 0.0f && beta + gamma <= 1.0f;
}

bool IntersectRayTriangleNearest(const cRay& ray, const cVector3& t0, const cVector3& t1, const cVector3& t2,
                                 float& t)
{
    const cVector3 e1 = t1 - t0;
    const cVector3 e2 = t2 - t0;
    // The Moller-Trumbore method: det is near zero when the ray is parallel to the plane or the
    // triangle has almost no area.
    const cVector3 p = Cross(ray.direction, e2);
    const float det = Dot(e1, p);
    if (det > -kParallelEpsilon && det < kParallelEpsilon) {
        float nearest = kNoHit;
        bool hit = false;
        const cVector3* edges[3][2] = {{&t0, &t1}, {&t1, &t2}, {&t0, &t2}};
        for (const auto& edge : edges) {
            float distance;
            if (IntersectRayEdge2D(ray, *edge[0], *edge[1], distance)) {
                hit = true;
                nearest = std::min(nearest, distance);
            }
        }
        // Without an edge hit, t keeps the caller's value.
        if (hit)
            t = nearest;
        return hit;
    }
    const cVector3 s = ray.origin - t0;
    // Dividing by the signed det makes u and v come out the same for both windings.
    const float u = Dot(s, p) / det;
    if (u < 0.0f || u > 1.0f)
        return false;
    const cVector3 q = Cross(s, e1);
    const float v = Dot(ray.direction, q) / det;
    if (v < 0.0f || u + v > 1.0f)
        return false;
    t = Dot(e2, q) / det;
    return true;
}

bool IntersectRayEdge2D(const cRay& ray, const cVector3& a, const cVector3& b, float& distance)
{
    // origin + s * direction = a + r * (b - a), in x and y.
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float dx = ray.direction.x, dy = ray.direction.y;
    const float det = dx * ey - dy * ex;
    if (std::fabs(det) <= kParallelEpsilon)
        return false;
    // Cramer's rule for s. The edge parameter r is not needed, because the range check below
    // decides whether the point lies between a and b.
    const float s = ((a.x - ray.origin.x) * ey - (a.y - ray.origin.y) * ex) / det;
    const float x = ray.origin.x + s * dx;
    const float y = ray.origin.y + s * dy;
    if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x) || y < std::min(a.y, b.y) || y > std::max(a.y, b.y))
        return false;
    distance = (cVector3(x, y, 0.0f) - ray.origin).Length();
    return true;
}
