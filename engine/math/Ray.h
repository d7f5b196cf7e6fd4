// A ray (origin and direction). The same record serves as a segment, read as
// a start point and a delta vector: end = origin + direction.
#pragma once

#include "math/Vector3.h"

struct cRay
{
    cVector3 origin;
    cVector3 direction;

    constexpr cRay() = default;
    constexpr cRay(const cVector3& o, const cVector3& d) : origin(o), direction(d) {}

    cVector3 PointAt(float t) const { return origin + direction * t; }
};

// The point of segment a->b nearest to p. A zero-length segment gives a.
cVector3& ClosestPointOnSegment(cVector3& out, const cVector3& a, const cVector3& b, const cVector3& p);
