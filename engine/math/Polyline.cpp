/*
 * Builds a path point by point, storing the range of cumulative length that each segment covers,
 * and finds positions by searching those ranges. The closing segment of a loop is stored like the
 * others, so the search needs no special case for it.
 */
#include "math/Polyline.h"

#include <cmath>

void cPolyline::AddPoint(const cVector3& p)
{
    if (!m_loop)
    {
        if (m_points.empty())
        {
            m_points.push_back({p, 0.0f, 0.0f});
            return;
        }
        const cPolylinePoint last = m_points.back();
        m_points.push_back({p, last.end, last.end + (p - last.position).Length()});
        return;
    }

    if (m_points.size() < 2)
    {
        m_points.clear();
        m_points.push_back({p, 0.0f, 0.0f});
        m_points.push_back({p, 0.0f, 0.0f});
        return;
    }
    // The closing copy of the first point becomes p; a new closing copy follows.
    cPolylinePoint& moved = m_points.back();
    const cVector3 before = m_points[m_points.size() - 2].position;
    moved.position = p;
    // Adding (3, 4, 0) to a loop of (0, 0, 0) and (3, 0, 0) changes the closing range [3, 6] to
    // [3, 7], and the new closing copy covers [7, 12].
    moved.end = moved.start + (p - before).Length();
    const cVector3 first = m_points.front().position;
    const float start = moved.end;
    m_points.push_back({first, start, start + (first - p).Length()});
}

cVector3& cPolyline::PointAtDistance(cVector3& out, float& distance) const
{
    const float total = TotalLength();
    // The total is tested because fmod by zero gives NaN.
    if (m_loop && !m_points.empty() && total != 0.0f)
        distance = std::fmod(distance, total);

    for (size_t i = 0; i < m_points.size(); ++i)
    {
        const cPolylinePoint& point = m_points[i];
        if (!(point.start <= distance && distance <= point.end))
            continue;
        // The first point has no predecessor to interpolate from.
        if (i == 0 || point.end - point.start <= 0.0001f)
        {
            out = point.position;
            return out;
        }
        const float t = (distance - point.start) / (point.end - point.start);
        const cVector3& prev = m_points[i - 1].position;
        out = prev + (point.position - prev) * t;
        return out;
    }
    out = m_points.empty() ? cVector3() : m_points.back().position;
    return out;
}
