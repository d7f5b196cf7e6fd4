/*
 * Checks spherical interpolation between unit quaternions, using turns about z so that the
 * expected result is simply the turn by the blended angle. The cases move from plain blends to
 * inputs in opposite hemispheres, nearly equal inputs, and an output that shares storage with an
 * input.
 */
#include "math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Compares sign as well as size: q and -q count as different here although they are the same
// rotation.
void ExpectQuaternionNear(const cQuaternion& actual, const cQuaternion& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

cQuaternion AboutZ(float angle)
{
    // A quaternion holds half the turn, so an angle of 2 gives sin(1) and cos(1).
    return {0.0f, 0.0f, std::sin(angle * 0.5f), std::cos(angle * 0.5f)};
}

TEST(QuaternionTest, SlerpEndpointsAndMidpoints)
{
    const cQuaternion from = AboutZ(0.0f);
    const cQuaternion to = AboutZ(2.0f);
    cQuaternion out;
    ExpectQuaternionNear(from.Slerp(out, to, 0.0f), from);
    ExpectQuaternionNear(from.Slerp(out, to, 1.0f), to);
    ExpectQuaternionNear(from.Slerp(out, to, 0.5f), AboutZ(1.0f));
    ExpectQuaternionNear(from.Slerp(out, to, 0.25f), AboutZ(0.5f));
    // Interpolated quaternions stay unit length.
    from.Slerp(out, to, 0.3f);
    EXPECT_NEAR(out.x * out.x + out.y * out.y + out.z * out.z + out.w * out.w, 1.0f, 1e-5f);
}

TEST(QuaternionTest, SlerpTakesTheShortArcAcrossHemispheres)
{
    // -q is the same rotation as q: the path goes the short way to it.
    const cQuaternion from = AboutZ(0.0f);
    const cQuaternion q = AboutZ(2.0f);
    const cQuaternion negated(-q.x, -q.y, -q.z, -q.w);
    cQuaternion out;
    ExpectQuaternionNear(from.Slerp(out, negated, 0.5f), AboutZ(1.0f));
    // The dot product with the negated target is -cos(1), below 0, so the target is flipped and
    // the blend ends at q, not at the value passed in.
    ExpectQuaternionNear(from.Slerp(out, negated, 1.0f), q);

    // 300 degrees apart one way is 60 the other way: halfway is -30 degrees.
    const float sixty = std::acos(0.5f);
    // The 300 degree turn has w = cos(150 degrees), which is negative; flipped, it equals a turn
    // of -60 degrees.
    ExpectQuaternionNear(AboutZ(0.0f).Slerp(out, AboutZ(5.0f * sixty), 0.5f), AboutZ(-0.5f * sixty));
}

TEST(QuaternionTest, NearlyEqualInputsBlendLinearlyWithoutNaN)
{
    const cQuaternion q = AboutZ(1.0f);
    cQuaternion out;
    ExpectQuaternionNear(q.Slerp(out, q, 0.4f), q);
    // The half angles differ by 0.00005, whose cosine rounds to 1 in float. Dividing by the sine
    // of the angle recovered from it would give NaN.
    const cQuaternion close = AboutZ(1.0001f);
    q.Slerp(out, close, 0.5f);
    EXPECT_FALSE(std::isnan(out.w));
    ExpectQuaternionNear(out, AboutZ(1.00005f));
}

TEST(QuaternionTest, SlerpOutputMayAliasAnInput)
{
    cQuaternion a = AboutZ(0.0f);
    const cQuaternion b = AboutZ(2.0f);
    a.Slerp(a, b, 0.5f);
    ExpectQuaternionNear(a, AboutZ(1.0f));
    cQuaternion c = AboutZ(2.0f);
    // Here the output is the target, where above it was the start; neither may be overwritten
    // before it has been read.
    AboutZ(0.0f).Slerp(c, c, 0.5f);
    ExpectQuaternionNear(c, AboutZ(1.0f));
}

} // namespace
