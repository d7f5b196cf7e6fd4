// Plane a*x + b*y + c*z + d = 0; the normal (a, b, c) points to the positive side.
#pragma once

#include "math/Ray.h"
#include "math/Vector3.h"

struct cPlane
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;

    constexpr cPlane() = default;
    constexpr cPlane(float pa, float pb, float pc, float pd) : a(pa), b(pb), c(pc), d(pd) {}

    cVector3 Normal() const { return {a, b, c}; }
    float DistanceTo(const cVector3& p) const { return a * p.x + b * p.y + c * p.z + d; }

    // Plane through three points, normal (p1 - p0) x (p2 - p0), normalised.
    // Collinear points give the all-zero plane, which no ray hits.
    void FromPoints(const cVector3& p0, const cVector3& p1, const cVector3& p2);

    // Divides all four components by the normal's length unless that length is
    // below 0.00001 (then nothing changes).
    void Normalize();

    // Writes t when the ray is not parallel (|n . direction| >= 0.0001); the
    // result is true only for t > 0, so a hit at the origin misses.
    bool IntersectRay(const cRay& ray, float& t) const;
};
