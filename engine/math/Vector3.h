// Three-component float vector and its inline arithmetic.
#pragma once

#include <cmath>

struct cVector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr cVector3() = default;
    constexpr cVector3(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    float LengthSquared() const { return x * x + y * y + z * z; }

    // Scales to unit length only when the length is above 0.00001; shorter
    // vectors (the zero vector included) are left as they are.
    void Normalize();

    // Angle in radians between the two vectors. A zero vector gives 0, and the
    // cosine is clamped to [-1, 1] so rounding never yields NaN.
    float AngleTo(const cVector3& other) const;

    cVector3& operator+=(const cVector3& v) { x += v.x; y += v.y; z += v.z; return *this; }
    cVector3& operator-=(const cVector3& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    cVector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }

    friend cVector3 operator+(cVector3 a, const cVector3& b) { return a += b; }
    friend cVector3 operator-(cVector3 a, const cVector3& b) { return a -= b; }
    friend cVector3 operator*(cVector3 a, float s) { return a *= s; }
    friend cVector3 operator*(float s, cVector3 a) { return a *= s; }
    friend cVector3 operator-(const cVector3& a) { return {-a.x, -a.y, -a.z}; }
    friend bool operator==(const cVector3& a, const cVector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

inline float Dot(const cVector3& a, const cVector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline cVector3 Cross(const cVector3& a, const cVector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline void cVector3::Normalize()
{
    const float length = Length();
    if (length > 0.00001f)
        *this *= 1.0f / length;
}

inline float cVector3::AngleTo(const cVector3& other) const
{
    const float lengths = Length() * other.Length();
    if (lengths == 0.0f)
        return 0.0f;
    float cosine = Dot(*this, other) / lengths;
    if (cosine > 1.0f)
        cosine = 1.0f;
    else if (cosine < -1.0f)
        cosine = -1.0f;
    return std::acos(cosine);
}

// Point arrays (polygons, model data) are packed 12-byte records.
static_assert(sizeof(cVector3) == 12);
