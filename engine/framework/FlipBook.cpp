/*
 * Turns a running time into the texture matrix of one frame; Advance keeps the time below one
 * cycle for MatrixAt.
 */
#include "framework/FlipBook.h"

#include <algorithm>

float sFlipBook::Advance(float time, float dt) const
{
    if (!IsAnimated())
        return 0.0f;
    time += dt;
    return speed <= time ? 0.0f : time;
}

cMatrix4 sFlipBook::MatrixAt(float time) const
{
    cMatrix4 matrix = cMatrix4::Identity;
    if (!IsAnimated())
        return matrix;
    const int32_t frame = std::clamp(int32_t(float(frames) * (time / speed)), 0, frames - 1);
    const float scale = 1.0f / float(framesPerLine);
    matrix.m[0][0] = matrix.m[1][1] = scale;
    matrix.m[2][0] = float(frame % framesPerLine) * scale;
    matrix.m[2][1] = float(frame / framesPerLine) * scale;
    return matrix;
}
