// The flip-book animation of the water object: a texture of frames laid out in
// lines, one cycle taking speed seconds. Frames per line 0 or a speed of 0 or
// less (bad content) leave the picture still at its first frame.
#pragma once

#include "math/Matrix4.h"

#include <cstdint>

struct sFlipBook
{
    int32_t frames = 60;
    int32_t framesPerLine = 8;
    // Seconds per cycle.
    float speed = 2.0f;

    bool IsAnimated() const { return frames > 0 && framesPerLine > 0 && speed > 0.0f; }
    // The time after dt more seconds; a cycle's end starts again at 0 (the excess is dropped).
    float Advance(float time, float dt) const;
    // The texture matrix that shows the frame of that time.
    cMatrix4 MatrixAt(float time) const;
};
