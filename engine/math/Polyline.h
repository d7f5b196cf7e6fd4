// A path of points that can be walked by distance. A looped path always ends
// with a copy of its first point.
#pragma once

#include "math/Vector3.h"

#include <vector>

struct cPolylinePoint
{
    cVector3 position;
    // The stretch of cumulative path length covered by the segment that ends
    // here; the first point covers [0, 0].
    float start = 0.0f;
    float end = 0.0f;
};

static_assert(sizeof(cPolylinePoint) == 20);

class cPolyline
{
public:
    explicit cPolyline(bool loop = false) : m_loop(loop) {}

    void AddPoint(const cVector3& p);
    void Clear() { m_points.clear(); }

    // The point at that distance along the path, interpolated inside its
    // segment (segments of 0.0001 or less give their end point). On a looped
    // path of non-zero length the distance is first wrapped with fmod and the
    // caller's variable receives the wrapped value. Distances before the start
    // or past the end give the final point; an empty path gives (0, 0, 0).
    cVector3& PointAtDistance(cVector3& out, float& distance) const;

    const std::vector<cPolylinePoint>& Points() const { return m_points; }
    float TotalLength() const { return m_points.empty() ? 0.0f : m_points.back().end; }

private:
    std::vector<cPolylinePoint> m_points;
    bool m_loop;
};
