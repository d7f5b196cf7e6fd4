// The island map's three islands, shared by the backdrop picture and the relief its light
// shades. (u, t) run over the picture from its top left, 0 to 1 each way.
#pragma once

#include <algorithm>
#include <cmath>

// Distance from the nearest shore in picture heights: negative on land.
inline float MapShoreDistance(float u, float t)
{
    static constexpr float kIslands[3][3] = {{0.2f, 0.6f, 0.16f}, {0.52f, 0.38f, 0.15f}, {0.82f, 0.62f, 0.14f}};
    float land = 1e9f;
    for (const auto& island : kIslands) {
        const float dx = (u - island[0]) * 1.33f, dy = t - island[1];
        const float wobble = 0.012f * std::sin(std::atan2(dy, dx) * 5.0f + island[0] * 20.0f);
        land = std::min(land, std::sqrt(dx * dx + dy * dy) - island[2] - wobble);
    }
    return land;
}

// The land's height: 0 on the beach and the sea, rising smoothly to 1 on each island's hill.
inline float MapLandHeight(float u, float t)
{
    const float h = std::clamp((-MapShoreDistance(u, t) - 0.02f) / 0.1f, 0.0f, 1.0f);
    return h * h * (3.0f - 2.0f * h);
}
