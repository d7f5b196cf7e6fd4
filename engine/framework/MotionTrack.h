// A node-animation track as the motion player reads it: key times in frames,
// ascending, and four key channels. Key k of every channel belongs to key time k;
// a channel may hold fewer keys than there are key times. The arrays belong to
// the model that holds the track.
#pragma once

#include "math/Quaternion.h"
#include "math/Vector3.h"

#include <cstdint>

struct sMotionTrack
{
    const float* times = nullptr;
    uint32_t timeCount = 0;
    const cVector3* positions = nullptr;
    uint32_t positionCount = 0;
    const cQuaternion* rotations = nullptr;
    uint32_t rotationCount = 0;
    const cVector3* scales = nullptr;
    uint32_t scaleCount = 0;
    // Red, green, blue and alpha as x, y, z and w.
    const cQuaternion* colors = nullptr;
    uint32_t colorCount = 0;
};

// One named motion of a player: a stretch of frames played over a length of time.
// last < first plays backwards.
struct MotionEntry
{
    float first = 0.0f;
    float last = 0.0f;
    float length = 0.0f;
    bool loop = false;
};
