// Four-component float vector (homogeneous points and plain 4-float values).
#pragma once

struct cVector4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr cVector4() = default;
    constexpr cVector4(float vx, float vy, float vz, float vw) : x(vx), y(vy), z(vz), w(vw) {}
};
