// 4x4 float matrix in the row-vector convention: a point is transformed as
// v' = v * M, the translation sits in the fourth row, and the coordinate
// system is left-handed. m[r][c] is the element in row r + 1, column c + 1.
#pragma once

#include "math/Quaternion.h"
#include "math/Vector3.h"
#include "math/Vector4.h"

struct cMatrix4
{
    float m[4][4] = {};

    static const cMatrix4 Identity;

    cMatrix4& Assign(const cMatrix4& src);
    void CopyFrom(const cMatrix4& src);

    // this = this * other.
    void Multiply(const cMatrix4& other);
    // out = this * other; out may alias either operand.
    cMatrix4& MultiplyTo(cMatrix4& out, const cMatrix4& other) const;

    // General inverse in place. A singular matrix (or one whose inverse
    // overflows) is left unchanged and false is returned.
    bool Invert();
    void Transpose();

    // The rotation by angle (radians) about the axis; the axis need not be unit
    // length. A zero axis gives cos(angle) on the diagonal and no rotation.
    void SetRotationAxis(const cVector3& axis, float angle);
    // The same rotation about an axis already divided by its length, as UnitAxis gives it.
    void SetRotationUnitAxis(const cVector3& unit, float angle);
    static cVector3 UnitAxis(const cVector3& axis);
    void RotateAxis(const cVector3& axis, float angle);
    void SetRotationZ(float angle);
    void RotateZ(float angle);

    void SetTranslation(const cVector3& v);
    cVector3 GetTranslation() const { return {m[3][0], m[3][1], m[3][2]}; }

    // Left-handed perspective; aspect multiplies the x scale (pass height/width).
    void SetPerspective(float fov, float aspect, float zNear, float zFar);
    void SetOrthoOffCenter(float left, float right, float bottom, float top, float zNear, float zFar);

    // Keeps the translation and turns the basis so that the z row points at the
    // target. A target at the translation itself leaves the identity basis.
    void TurnTowards(const cVector3& target);

    void ToQuaternion(cQuaternion& out) const;
    void SetRotationQuaternion(const cQuaternion& q);

    // out = (v, 1) * M divided by the resulting w (no division when w is 0).
    cVector3& TransformPoint(cVector3& out, const cVector3& v) const;
};

cVector3& TransformPoint(cVector3& out, const cVector3& v, const cMatrix4& m);
// out = q * M, all four components, no division. out may alias q.
cVector4& TransformVector4(cVector4& out, const cVector4& q, const cMatrix4& m);

static_assert(sizeof(cMatrix4) == 64);
