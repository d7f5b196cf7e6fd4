/*
 * Implements matrix products, inversion, point transforms and the building of rotations,
 * translations and projections. The Set methods replace the whole matrix, while the Rotate methods
 * build a temporary rotation and multiply it on the right, so with row vectors it acts after the
 * transform already held. TurnTowards joins both kinds and has to restore the translation at the
 * end. Operations whose output may alias an input compute into locals before they write.
 */
#include "math/Matrix4.h"

#include <cmath>

namespace {

constexpr cMatrix4 MakeIdentity()
{
    // The elements start at zero, so only the diagonal needs setting.
    cMatrix4 result;
    for (int i = 0; i < 4; ++i)
        result.m[i][i] = 1.0f;
    return result;
}

} // namespace

// Constant-initialised, so it is ready before any other static code runs.
constinit const cMatrix4 cMatrix4::Identity = MakeIdentity();

cMatrix4& cMatrix4::Assign(const cMatrix4& src)
{
    *this = src;
    return *this;
}

void cMatrix4::CopyFrom(const cMatrix4& src)
{
    *this = src;
}

void cMatrix4::Multiply(const cMatrix4& other)
{
    MultiplyTo(*this, other);
}

cMatrix4& cMatrix4::MultiplyTo(cMatrix4& out, const cMatrix4& other) const
{
    // Built in a local because out may be this matrix or other; writing straight into it would
    // change elements that later sums still read.
    cMatrix4 product;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            product.m[r][c] =
                m[r][0] * other.m[0][c] + m[r][1] * other.m[1][c] + m[r][2] * other.m[2][c] + m[r][3] * other.m[3][c];
    out = product;
    return out;
}

bool cMatrix4::Invert()
{
    // Cofactors from 2x2 minors of the top and bottom row pairs, in double so
    // that well-conditioned inputs come back exact to float precision.
    double a[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            a[r][c] = m[r][c];

    // The s values are the 2x2 minors of rows 0 and 1, the c values those of rows 2 and 3. In the
    // determinant each s is paired with the c taken over the two remaining columns, so s0 (columns
    // 0, 1) goes with c5 (columns 2, 3).
    const double s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    const double s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    const double s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    const double s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    const double s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    const double s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    const double c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    const double c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    const double c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    const double c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    const double c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    const double c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];

    const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Only an exact zero is refused here; a nearly singular matrix goes on and is refused below if
    // its inverse does not fit in a float.
    if (det == 0.0)
        return false;
    const double inv = 1.0 / det;

    const double b[4][4] = {
        {(a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3) * inv, (-a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3) * inv,
         (a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3) * inv, (-a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3) * inv},
        {(-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1) * inv, (a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1) * inv,
         (-a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1) * inv, (a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1) * inv},
        {(a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0) * inv, (-a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0) * inv,
         (a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0) * inv, (-a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0) * inv},
        {(-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0) * inv, (a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0) * inv,
         (-a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0) * inv, (a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0) * inv},
    };

    cMatrix4 result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            result.m[r][c] = static_cast<float>(b[r][c]);
            // Checked after narrowing, since a value that is finite as a double can be too large
            // for a float. The matrix itself is assigned only once all elements have passed.
            if (!std::isfinite(result.m[r][c]))
                return false;
        }
    *this = result;
    return true;
}

void cMatrix4::Transpose()
{
    // Starting at c = r + 1 visits each off-diagonal pair once; a loop over all the elements would
    // swap every pair back again.
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
        {
            const float t = m[r][c];
            m[r][c] = m[c][r];
            m[c][r] = t;
        }
}

cVector3 cMatrix4::UnitAxis(const cVector3& axis)
{
    cVector3 v = axis;
    const float length = v.Length();
    // A zero axis is returned as zero instead of being divided by its length.
    if (length > 0.0f)
        v *= 1.0f / length;
    return v;
}

void cMatrix4::SetRotationAxis(const cVector3& axis, float angle)
{
    SetRotationUnitAxis(UnitAxis(axis), angle);
}

void cMatrix4::SetRotationUnitAxis(const cVector3& v, float angle)
{
    // Rodrigues' rotation formula, laid out for row vectors. The axis (0, 0, 1) gives m[0][1] = s
    // and m[1][0] = -s, the same as SetRotationZ. Nothing here normalises v, and an axis of
    // another length would add scaling to the result.
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    const float k = 1.0f - c;

    *this = Identity;
    m[0][0] = k * v.x * v.x + c;
    m[0][1] = k * v.x * v.y + s * v.z;
    m[0][2] = k * v.x * v.z - s * v.y;
    m[1][0] = k * v.y * v.x - s * v.z;
    m[1][1] = k * v.y * v.y + c;
    m[1][2] = k * v.y * v.z + s * v.x;
    m[2][0] = k * v.z * v.x + s * v.y;
    m[2][1] = k * v.z * v.y - s * v.x;
    m[2][2] = k * v.z * v.z + c;
}

void cMatrix4::RotateAxis(const cVector3& axis, float angle)
{
    // The rotation is multiplied on the right, so it turns the translation row as well as the
    // basis.
    cMatrix4 rotation;
    rotation.SetRotationAxis(axis, angle);
    Multiply(rotation);
}

void cMatrix4::SetRotationZ(float angle)
{
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    *this = Identity;
    m[0][0] = c;
    m[0][1] = s;
    m[1][0] = -s;
    m[1][1] = c;
}

void cMatrix4::RotateZ(float angle)
{
    cMatrix4 rotation;
    rotation.SetRotationZ(angle);
    Multiply(rotation);
}

void cMatrix4::SetTranslation(const cVector3& v)
{
    *this = Identity;
    m[3][0] = v.x;
    m[3][1] = v.y;
    m[3][2] = v.z;
}

void cMatrix4::SetPerspective(float fov, float aspect, float zNear, float zFar)
{
    const float f = 1.0f / std::tan(fov * 0.5f);
    *this = Identity;
    m[0][0] = f * aspect;
    m[1][1] = f;
    // With m[2][3] = 1 the resulting w is the input z, and z / w runs from 0 at zNear to 1 at
    // zFar. For zNear = 1 and zFar = 101 the two terms are 1.01 and -1.01: z = 101 gives (102.01 -
    // 1.01) / 101 = 1. The two distances must differ.
    m[2][2] = zFar / (zFar - zNear);
    m[2][3] = 1.0f;
    m[3][2] = -zNear * zFar / (zFar - zNear);
    m[3][3] = 0.0f;
}

void cMatrix4::SetOrthoOffCenter(float left, float right, float bottom, float top, float zNear, float zFar)
{
    *this = Identity;
    // Maps left..right and bottom..top to -1..1 and zNear..zFar to 0..1. For left = 0 and right =
    // 800, x = 800 gives 2 - 1 = 1 and x = 0 gives -1. Each pair of limits must differ, or the
    // scale divides by zero.
    m[0][0] = 2.0f / (right - left);
    m[1][1] = 2.0f / (top - bottom);
    m[2][2] = 1.0f / (zFar - zNear);
    m[3][0] = (left + right) / (left - right);
    m[3][1] = (top + bottom) / (bottom - top);
    m[3][2] = zNear / (zNear - zFar);
}

void cMatrix4::TurnTowards(const cVector3& target)
{
    const cVector3 translation = GetTranslation();
    // Drops the old basis, so the new orientation depends on the target and the translation, not
    // on earlier rotations.
    SetTranslation(translation);

    const cVector3 forward(0.0f, 0.0f, 1.0f);
    cVector3 direction = target - translation;
    direction.Normalize();
    const float angle = forward.AngleTo(direction);
    // Rotating about forward x direction carries the z row onto the direction.
    cVector3 axis = Cross(forward, direction);
    // The cross product vanishes when the target is straight ahead or straight behind. The y axis
    // is perpendicular to forward, so a half turn about it still reaches a target behind.
    if (axis.Length() == 0.0f)
        axis = cVector3(0.0f, 1.0f, 0.0f);
    RotateAxis(axis, angle);
    // RotateAxis has turned the translation row too, so the saved position is put back.
    m[3][0] = translation.x;
    m[3][1] = translation.y;
    m[3][2] = translation.z;
}

void cMatrix4::ToQuaternion(cQuaternion& out) const
{
    const float trace = m[0][0] + m[1][1] + m[2][2];
    // Each case divides by four times one quaternion component, so the case is chosen to keep that
    // component away from zero. A half turn about z has the diagonal (-1, -1, 1): the trace is -1,
    // the last case gives s = 4, and so z = 1 and w = 0. The upper 3x3 part must be a pure
    // rotation without scale.
    if (trace > 0.0f)
    {
        const float s = 2.0f * std::sqrt(trace + 1.0f); // 4w
        out = cQuaternion((m[1][2] - m[2][1]) / s, (m[2][0] - m[0][2]) / s, (m[0][1] - m[1][0]) / s, 0.25f * s);
    }
    else if (m[0][0] >= m[1][1] && m[0][0] >= m[2][2])
    {
        const float s = 2.0f * std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]); // 4x
        out = cQuaternion(0.25f * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[1][2] - m[2][1]) / s);
    }
    else if (m[1][1] >= m[2][2])
    {
        const float s = 2.0f * std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]); // 4y
        out = cQuaternion((m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s, (m[2][0] - m[0][2]) / s);
    }
    else
    {
        const float s = 2.0f * std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]); // 4z
        out = cQuaternion((m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s, (m[0][1] - m[1][0]) / s);
    }
}

void cMatrix4::SetRotationQuaternion(const cQuaternion& q)
{
    *this = Identity;
    // These terms assume a unit quaternion; nothing here normalises q, and other lengths do not
    // give a pure rotation.
    m[0][0] = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    m[0][1] = 2.0f * (q.x * q.y + q.z * q.w);
    m[0][2] = 2.0f * (q.x * q.z - q.y * q.w);
    m[1][0] = 2.0f * (q.x * q.y - q.z * q.w);
    m[1][1] = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    m[1][2] = 2.0f * (q.y * q.z + q.x * q.w);
    m[2][0] = 2.0f * (q.x * q.z + q.y * q.w);
    m[2][1] = 2.0f * (q.y * q.z - q.x * q.w);
    m[2][2] = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
}

cVector3& cMatrix4::TransformPoint(cVector3& out, const cVector3& v) const
{
    // All four sums are taken before out is written, so out may be the same vector as v.
    const float x = v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0] + m[3][0];
    const float y = v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1] + m[3][1];
    const float z = v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2] + m[3][2];
    const float w = v.x * m[0][3] + v.y * m[1][3] + v.z * m[2][3] + m[3][3];
    out = w != 0.0f ? cVector3(x / w, y / w, z / w) : cVector3(x, y, z);
    return out;
}

cVector3& TransformPoint(cVector3& out, const cVector3& v, const cMatrix4& m)
{
    return m.TransformPoint(out, v);
}

cVector4& TransformVector4(cVector4& out, const cVector4& q, const cMatrix4& m)
{
    float r[4];
    for (int c = 0; c < 4; ++c)
        r[c] = q.x * m.m[0][c] + q.y * m.m[1][c] + q.z * m.m[2][c] + q.w * m.m[3][c];
    out = cVector4(r[0], r[1], r[2], r[3]);
    return out;
}
