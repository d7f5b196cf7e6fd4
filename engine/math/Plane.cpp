/*
 * Builds and normalises planes, and intersects a ray by solving n . (origin + t * direction) + d =
 * 0 for t.
 */
#include "math/Plane.h"

#include <cmath>

void cPlane::FromPoints(const cVector3& p0, const cVector3& p1, const cVector3& p2)
{
    const cVector3 n = Cross(p1 - p0, p2 - p0);
    a = n.x;
    b = n.y;
    c = n.z;
    d = -Dot(n, p0);
    Normalize();
}

void cPlane::Normalize()
{
    const float length = Normal().Length();
    if (length < 0.00001f)
        return;
    a /= length;
    b /= length;
    c /= length;
    d /= length;
}

bool cPlane::IntersectRay(const cRay& ray, float& t) const
{
    const float denominator = Dot(Normal(), ray.direction);
    // The limit applies to the unscaled product, so a very short direction also counts as
    // parallel.
    if (std::fabs(denominator) < 0.0001f)
        return false;
    t = -(Dot(Normal(), ray.origin) + d) / denominator;
    return t > 0.0f;
}
