#include "math/Quaternion.h"

#include <cmath>

cQuaternion& cQuaternion::Slerp(cQuaternion& out, const cQuaternion& other, float t) const
{
    float dot = x * other.x + y * other.y + z * other.z + w * other.w;
    float sign = 1.0f;
    if (dot < 0.0f)
    {
        // Opposite hemispheres: go to -other, the same rotation by the short way.
        sign = -1.0f;
        dot = -dot;
    }
    float from = 1.0f - t;
    float to = t;
    if (1.0f - dot > 0.001f)
    {
        const float theta = std::acos(dot);
        const float sinTheta = std::sin(theta);
        from = std::sin(theta * from) / sinTheta;
        to = std::sin(theta * to) / sinTheta;
    }
    to *= sign;
    // Every component is computed before out is written, so aliasing is safe.
    out = cQuaternion(from * x + to * other.x, from * y + to * other.y, from * z + to * other.z,
                      from * w + to * other.w);
    return out;
}
