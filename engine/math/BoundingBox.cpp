/*
 * Builds axis-aligned boxes from points and tests them against segments and rays. Moving a box by
 * a matrix rebuilds it from its eight corners. The segment test looks for an axis that separates
 * the two, while the ray test overlaps the stretches of the ray between opposite faces. Both stop
 * at the first axis that rules out a hit.
 */
#include "math/BoundingBox.h"

#include "math/Matrix4.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

cVector3 ComponentMin(const cVector3& a, const cVector3& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

cVector3 ComponentMax(const cVector3& a, const cVector3& b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

struct Slab
{
    float enter;
    float leave;
};

// Entry and exit parameters of one axis. A zero direction gives infinities;
// 0/0 (the origin exactly on the slab's face) counts as inside the slab. The
// sign bit picks the order so that -0 yields (-inf, +inf) inside the slab just
// as +0 does, rather than an inverted, always-missing interval.
Slab SlabOf(float lo, float hi, float origin, float direction)
{
    // Faces at 2 and 6 seen from origin 0 give 1 to 3 for direction 2, and -3 to -1 for direction
    // -2.
    Slab slab;
    if (!std::signbit(direction))
        slab = {(lo - origin) / direction, (hi - origin) / direction};
    else
        slab = {(hi - origin) / direction, (lo - origin) / direction};
    if (std::isnan(slab.enter))
        slab.enter = -std::numeric_limits<float>::infinity();
    if (std::isnan(slab.leave))
        slab.leave = std::numeric_limits<float>::infinity();
    return slab;
}

} // namespace

void cBoundingBox::SetFromPoints(const cVector3& a, const cVector3& b)
{
    min = ComponentMin(a, b);
    max = ComponentMax(a, b);
}

// The box must stay the first argument: std::min and std::max return it when a comparison with NaN
// fails, so a NaN component of the point leaves the bounds alone.
void cBoundingBox::Include(const cVector3& p)
{
    min = ComponentMin(min, p);
    max = ComponentMax(max, p);
}

void cBoundingBox::Merge(const cBoundingBox& other)
{
    min = ComponentMin(min, other.min);
    max = ComponentMax(max, other.max);
}

// Transform needs 0 to 7 to name each corner once; other numbers give the maximum corner.
cVector3 cBoundingBox::GetCorner(int n) const
{
    switch (n)
    {
    case 0: return {min.x, min.y, min.z};
    case 1: return {min.x, min.y, max.z};
    case 2: return {max.x, min.y, min.z};
    case 3: return {min.x, max.y, min.z};
    case 4: return {max.x, max.y, min.z};
    case 5: return {max.x, min.y, max.z};
    case 6: return {min.x, max.y, max.z};
    default: return {max.x, max.y, max.z};
    }
}

// The result encloses the moved corners, so turning can enlarge it: a 1 by 1 square turned by 45
// degrees gets sides of about 1.41, and turning it back does not restore the old box.
void cBoundingBox::Transform(const cMatrix4& m)
{
    cBoundingBox result;
    for (int i = 0; i < 8; ++i)
    {
        cVector3 corner;
        TransformPoint(corner, GetCorner(i), m);
        result.Include(corner);
    }
    *this = result;
}

bool cBoundingBox::IntersectsSegment(const cRay& segment) const
{
    const cVector3 mid = segment.origin + segment.direction * 0.5f;
    cVector3 u = segment.direction;
    u.Normalize();
    const float length = segment.direction.Length();

    const cVector3 h = (max - min) * 0.5f;
    const cVector3 c = (max + min) * 0.5f;
    const cVector3 d = c - mid;

    // Written as "not within" so that NaN input is refused too.
    if (!(std::fabs(d.x) <= std::fabs(u.x) * length + h.x))
        return false;
    if (!(std::fabs(d.y) <= std::fabs(u.y) * length + h.y))
        return false;
    if (!(std::fabs(d.z) <= std::fabs(u.z) * length + h.z))
        return false;

    // The remaining axes are the cross products of u with x, y and z. The segment shrinks to a
    // point on them, so only the box's reach counts: u (0, 0.6, 0.8), half sizes of 1 and d (0, 3,
    // 0) give 2.4 > 1.4, a miss.
    if (std::fabs(d.y * u.z - u.y * d.z) > h.y * std::fabs(u.z) + std::fabs(u.y) * h.z)
        return false;
    if (std::fabs(d.z * u.x - u.z * d.x) > std::fabs(u.z) * h.x + h.z * std::fabs(u.x))
        return false;
    if (std::fabs(d.x * u.y - u.x * d.y) > std::fabs(u.y) * h.x + std::fabs(u.x) * h.y)
        return false;
    return true;
}

bool cBoundingBox::IntersectsRay(const cRay& ray, float& distance) const
{
    const cVector3& o = ray.origin;
    const cVector3& dir = ray.direction;
    if (dir.x == 0.0f && dir.y == 0.0f && dir.z == 0.0f)
        return false;

    const Slab x = SlabOf(min.x, max.x, o.x, dir.x);
    const Slab y = SlabOf(min.y, max.y, o.y, dir.y);
    if (y.leave < x.enter || x.leave < y.enter)
        return false;
    float tmin = std::max(x.enter, y.enter);
    float tmax = std::min(x.leave, y.leave);

    const Slab z = SlabOf(min.z, max.z, o.z, dir.z);
    if (z.leave < tmin || tmax < z.enter)
        return false;
    tmin = std::max(tmin, z.enter);
    tmax = std::min(tmax, z.leave);

    // With the origin inside, the entry lies behind it and the exit is reported: faces at 0 and
    // 10, origin 4 and direction 1 give -4 and 6, so 6. The unit is the length of the direction
    // vector.
    distance = tmin >= 0.0f ? tmin : tmax;
    return true;
}

cVector3& cBoundingBox::NearestEdgePoint(cVector3& out, const cVector3& p) const
{
    if (IsEmpty())
    {
        out = p;
        return out;
    }
    const cVector3 point = p; // out may alias p
    // Only the four edges at the lowest z are candidates, whatever the height of the point.
    const float z = min.z;
    const cVector3 edges[4][2] = {
        {{min.x, min.y, z}, {min.x, max.y, z}},
        {{min.x, min.y, z}, {max.x, min.y, z}},
        {{min.x, max.y, z}, {max.x, max.y, z}},
        {{max.x, min.y, z}, {max.x, max.y, z}},
    };
    cVector3 nearest;
    float best = 0.0f;
    for (int i = 0; i < 4; ++i)
    {
        cVector3 candidate;
        ClosestPointOnSegment(candidate, edges[i][0], edges[i][1], point);
        const float distance = (candidate - point).LengthSquared();
        // The first edge sets the starting value; on a tie the earlier edge stays.
        if (i == 0 || distance < best)
        {
            best = distance;
            nearest = candidate;
        }
    }
    out = nearest;
    return out;
}
