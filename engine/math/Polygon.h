// Planar polygons given as a point array and a count; the last point connects
// back to the first.
#pragma once

#include "math/Ray.h"
#include "math/Vector3.h"

// Crossing-count test in the xy projection (z only matters for the exact
// vertex match). Points on a vertex or an edge give boundaryResult. An empty
// polygon encloses nothing: false.
bool PointInPolygon(const cVector3* points, int count, const cVector3& p, bool boundaryResult);

// Hits the plane through points 0, 1 and 2 and tests the hit point inside the
// polygon, boundary counting as outside. t is written whenever the ray is not
// parallel to the plane. Fewer than three points: false, t untouched.
bool IntersectRayPolygon(const cVector3* points, int count, const cRay& ray, float& t);
