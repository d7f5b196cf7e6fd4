/*
 * Decides whether a point lies in a polygon by counting how often a ray from it towards +x crosses
 * the outline; an odd count means inside. The ray test finds the hit on the polygon's plane first
 * and then runs this count on the hit point.
 */
#include "math/Polygon.h"

#include "math/Plane.h"

#include <algorithm>
#include <cmath>

bool PointInPolygon(const cVector3* points, int count, const cVector3& p, bool boundaryResult)
{
    if (count <= 0)
        return false;
    int crossings = 0;
    cVector3 prev = points[0];
    for (int i = 1; i <= count; ++i)
    {
        const cVector3 next = points[i % count];
        if (prev == p)
            return boundaryResult;

        // Both comparisons are strict, so a vertex exactly at the level of p is left to the branch
        // below. They also ensure next.y differs from prev.y, which the division relies on.
        const bool between = (prev.y < p.y && p.y < next.y) || (next.y < p.y && p.y < prev.y);
        if (between)
        {
            if (p.x <= std::max(prev.x, next.x))
            {
                if (prev.x == next.x)
                {
                    if (p.x == prev.x)
                        return boundaryResult;
                    ++crossings;
                }
                else
                {
                    const float x = prev.x + (p.y - prev.y) * (next.x - prev.x) / (next.y - prev.y);
                    if (std::fabs(p.x - x) < 0.00001f)
                        return boundaryResult;
                    if (p.x < x)
                        ++crossings;
                }
            }
        }
        else if (next.y == p.y && p.x <= next.x)
        {
            // The level of p passes through the vertex next: once when the
            // outline crosses that level there, twice (no change) when it turns.
            const cVector3& after = points[(i + 1) % count];
            // For p.y = 1, neighbours at y = 0 and y = 2 add one crossing, while neighbours both
            // at y = 0 add two and leave the parity unchanged.
            if (std::min(prev.y, after.y) <= p.y && p.y <= std::max(prev.y, after.y))
                crossings += 1;
            else
                crossings += 2;
        }
        prev = next;
    }
    return (crossings % 2) == 1;
}

bool IntersectRayPolygon(const cVector3* points, int count, const cRay& ray, float& t)
{
    if (count < 3)
        return false;
    cPlane plane;
    plane.FromPoints(points[0], points[1], points[2]);
    if (!plane.IntersectRay(ray, t))
        return false;
    return PointInPolygon(points, count, ray.PointAt(t), false);
}
