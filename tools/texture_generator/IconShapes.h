// The small shape tests the icon sheets draw their cells with, coordinates from a cell's
// centre, y down as in the picture.
#pragma once

#include <cmath>
#include <cstdint>

namespace icon_shapes {

constexpr uint32_t kNone = 0u;

inline uint32_t Opaque(uint32_t rgb)
{
    return 0xFF000000u | rgb;
}

inline bool InBox(float x, float y, float left, float top, float right, float bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

inline bool InDisc(float x, float y, float cx, float cy, float r)
{
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Distance from the point to the segment from (ax, ay) to (bx, by).
inline float SegmentDistance(float x, float y, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    float t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    const float px = ax + t * dx - x, py = ay + t * dy - y;
    return std::sqrt(px * px + py * py);
}

}  // namespace icon_shapes
