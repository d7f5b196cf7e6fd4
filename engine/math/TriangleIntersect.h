// Ray tests against single triangles and edges, as picking and the particle
// launch shapes use them. A ray's direction need not be unit length.
#pragma once

#include "math/Ray.h"
#include "math/Vector3.h"

// Hit of the triangle's plane in front of the origin (t > 0, no upper bound),
// inside the triangle by a 2-D barycentric test on the two axes other than the
// normal's dominant one. A ray parallel to the plane misses.
bool IntersectRayTriangle(const cRay& ray, const cVector3& t0, const cVector3& t1, const cVector3& t2);

// Moller-Trumbore; t is the parameter along the direction and may be negative. A
// ray parallel to the triangle is tested against its three edges in the xy plane,
// and t is then the distance to the nearest edge crossing.
bool IntersectRayTriangleNearest(const cRay& ray, const cVector3& t0, const cVector3& t1, const cVector3& t2,
                                 float& t);

// The line of the ray against the edge a-b in the xy plane: the crossing must lie
// between a and b in x and in y (inclusive); distance is from the origin to the
// crossing at z = 0. Parallel lines miss.
bool IntersectRayEdge2D(const cRay& ray, const cVector3& a, const cVector3& b, float& distance);
