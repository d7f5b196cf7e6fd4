// Rotation quaternion; w is the scalar part.
#pragma once

struct cQuaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr cQuaternion() = default;
    constexpr cQuaternion(float qx, float qy, float qz, float qw) : x(qx), y(qy), z(qz), w(qw) {}

    // Spherical interpolation from this (t = 0) to other (t = 1) along the
    // shorter arc; nearly parallel inputs are blended linearly. out may alias
    // either input.
    cQuaternion& Slerp(cQuaternion& out, const cQuaternion& other, float t) const;
};
