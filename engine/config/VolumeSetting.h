// A master volume as the settings and the profiles keep it: a fraction of full volume.
// It arrives from files, so it is made sane before anything converts it.
#pragma once

#include <algorithm>
#include <cmath>

constexpr float kDefaultVolume = 0.7f;

// Clamped to 0..1; what is not a number gives the default.
inline float SanitizeVolume(float value)
{
    return std::isnan(value) ? kDefaultVolume : std::clamp(value, 0.0f, 1.0f);
}
