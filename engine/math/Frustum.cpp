/*
 * Builds six planes from the columns of a matrix and tests boxes against them. With row vectors, a
 * point's clip coordinates are its dot products with the columns, so a clip condition such as -w
 * <= x becomes the plane c4 + c1.
 */
#include "math/Frustum.h"

#include "math/BoundingBox.h"
#include "math/Matrix4.h"

namespace {

cPlane Column(const cMatrix4& m, int c)
{
    return {m.m[0][c], m.m[1][c], m.m[2][c], m.m[3][c]};
}

cPlane Sum(const cPlane& p, const cPlane& q, float sign)
{
    return {p.a + sign * q.a, p.b + sign * q.b, p.c + sign * q.c, p.d + sign * q.d};
}

} // namespace

void cFrustum::SetFromMatrix(const cMatrix4& m)
{
    const cPlane c1 = Column(m, 0);
    const cPlane c2 = Column(m, 1);
    const cPlane c3 = Column(m, 2);
    const cPlane c4 = Column(m, 3);
    planes[kLeft] = Sum(c4, c1, 1.0f);
    planes[kRight] = Sum(c4, c1, -1.0f);
    planes[kTop] = Sum(c4, c2, -1.0f);
    planes[kBottom] = Sum(c4, c2, 1.0f);
    planes[kFar] = Sum(c4, c3, -1.0f);
    // The near condition is z >= 0, because the projections in cMatrix4 map depth to 0..w.
    planes[kNear] = c3;
}

bool cFrustum::ContainsBox(const cBoundingBox& box) const
{
    for (const cPlane& plane : planes)
    {
        const cVector3 corner(plane.a < 0.0f ? box.min.x : box.max.x, plane.b < 0.0f ? box.min.y : box.max.y,
                              plane.c < 0.0f ? box.min.z : box.max.z);
        if (plane.DistanceTo(corner) < 0.0f)
            return false;
    }
    return true;
}
