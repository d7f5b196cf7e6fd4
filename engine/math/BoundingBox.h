// Axis-aligned bounding box. The empty box has min +FLT_MAX and max -FLT_MAX,
// so including any point into it gives the box of that point alone.
#pragma once

#include "math/Ray.h"
#include "math/Vector3.h"

#include <cfloat>

struct cMatrix4;

struct cBoundingBox
{
    cVector3 min{FLT_MAX, FLT_MAX, FLT_MAX};
    cVector3 max{-FLT_MAX, -FLT_MAX, -FLT_MAX};

    constexpr cBoundingBox() = default;
    constexpr cBoundingBox(const cVector3& lo, const cVector3& hi) : min(lo), max(hi) {}

    void Reset() { *this = cBoundingBox(); }
    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }

    void SetFromPoints(const cVector3& a, const cVector3& b);
    void Include(const cVector3& p);
    void Merge(const cVector3& p) { Include(p); }
    // Grows to hold the other box; merging an empty box changes nothing.
    void Merge(const cBoundingBox& other);

    // 0 (min, min, min), 1 (min, min, max), 2 (max, min, min), 3 (min, max, min),
    // 4 (max, max, min), 5 (max, min, max), 6 (min, max, max), else (max, max, max).
    cVector3 GetCorner(int n) const;

    // Refits around the eight corners transformed as points (an empty box's
    // +-FLT_MAX corners are transformed like any others).
    void Transform(const cMatrix4& m);

    // Overlap in x and y only; touching counts.
    // Inline: the simulation's range and protection loops make tens of thousands a frame.
    bool OverlapsXY(const cBoundingBox& other) const
    {
        return other.max.x >= min.x && other.min.x <= max.x && other.max.y >= min.y && other.min.y <= max.y;
    }

    // Separating-axis test of the segment (origin = start, direction = delta).
    // The face axes take the full length as the segment's extent, so a segment
    // that stops short of the box by up to half its length still counts. A
    // zero-length segment is a point test (boundary inclusive); an empty box
    // never intersects.
    bool IntersectsSegment(const cRay& segment) const;

    // Slab test. distance is the entry parameter, or the exit parameter when
    // the entry is behind the origin (origin inside, or the whole box behind it:
    // then the distance is negative and the result still true). A ray that
    // lies in a face plane counts as touching. A zero direction returns false
    // and leaves distance untouched.
    bool IntersectsRay(const cRay& ray, float& distance) const;

    // The point nearest to p on the four edges of the bottom rectangle (z =
    // min z); on equal distances the edge x = min, then y = min, y = max,
    // x = max wins. An empty box has no edges: out = p.
    cVector3& NearestEdgePoint(cVector3& out, const cVector3& p) const;
};

static_assert(sizeof(cBoundingBox) == 24);
