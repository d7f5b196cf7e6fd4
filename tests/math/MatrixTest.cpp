#include "math/Matrix4.h"

#include "MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

cMatrix4 Translation(float x, float y, float z)
{
    cMatrix4 m;
    m.SetTranslation(cVector3(x, y, z));
    return m;
}

cMatrix4 RotationZ(float angle)
{
    cMatrix4 m;
    m.SetRotationZ(angle);
    return m;
}

TEST(MatrixTest, ProductAppliesLeftOperandFirst)
{
    // Translate by x, then turn a quarter about z: the origin lands on +y.
    cMatrix4 out;
    Translation(1.0f, 0.0f, 0.0f).MultiplyTo(out, RotationZ(kPi / 2));
    cVector3 p;
    EXPECT_TRUE(VectorNear(out.TransformPoint(p, cVector3()), cVector3(0.0f, 1.0f, 0.0f)));

    cMatrix4 inPlace = Translation(1.0f, 0.0f, 0.0f);
    inPlace.Multiply(RotationZ(kPi / 2));
    EXPECT_TRUE(MatrixNear(inPlace, out));

    // The output may be one of the operands.
    cMatrix4 aliased = Translation(1.0f, 0.0f, 0.0f);
    aliased.MultiplyTo(aliased, RotationZ(kPi / 2));
    EXPECT_TRUE(MatrixNear(aliased, out));
}

TEST(MatrixTest, RotationsFollowTheRowVectorLayout)
{
    const float s = std::sin(0.3f), c = std::cos(0.3f);
    EXPECT_TRUE(MatrixNear(RotationZ(0.3f), MatrixOf({c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})));

    // Any length of axis gives the same rotation.
    cMatrix4 axis;
    axis.SetRotationAxis(cVector3(0.0f, 0.0f, 5.0f), 0.3f);
    EXPECT_TRUE(MatrixNear(axis, RotationZ(0.3f)));

    // About +y a quarter turn carries the z row onto +x.
    axis.SetRotationAxis(cVector3(0.0f, 1.0f, 0.0f), kPi / 2);
    EXPECT_TRUE(MatrixNear(axis, MatrixOf({0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1})));

    cMatrix4 turned = Translation(1.0f, 2.0f, 3.0f);
    turned.RotateZ(kPi / 2);
    cMatrix4 expected;
    Translation(1.0f, 2.0f, 3.0f).MultiplyTo(expected, RotationZ(kPi / 2));
    EXPECT_TRUE(MatrixNear(turned, expected));
    turned = Translation(1.0f, 2.0f, 3.0f);
    turned.RotateAxis(cVector3(0.0f, 0.0f, 1.0f), kPi / 2);
    EXPECT_TRUE(MatrixNear(turned, expected));

    // A zero axis keeps cos(angle) on the diagonal, with no NaN.
    axis.SetRotationAxis(cVector3(), kPi / 3);
    EXPECT_TRUE(MatrixNear(axis, MatrixOf({0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1})));
}

TEST(MatrixTest, InverseTimesMatrixIsIdentity)
{
    std::mt19937 generator(20240601);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    for (int i = 0; i < 50; ++i)
    {
        // A rotation, a positive scale, a translation and a small shear: well
        // conditioned but general (the fourth column is disturbed too).
        cMatrix4 m;
        m.SetRotationAxis(cVector3(value(generator), value(generator), value(generator)), value(generator) * kPi);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                m.m[r][c] *= 1.5f + value(generator) * 0.5f;
        for (int r = 0; r < 4; ++r)
            m.m[r][3] += value(generator) * 0.2f;
        m.m[3][0] = value(generator) * 100.0f;
        m.m[3][1] = value(generator) * 100.0f;
        m.m[3][2] = value(generator) * 100.0f;

        cMatrix4 inverse = m;
        ASSERT_TRUE(inverse.Invert());
        // Translations up to 100 leave float rounding of about 1e-4 in the last row, whatever
        // the compiler contracts; a wrong inverse is off by far more.
        cMatrix4 product;
        m.MultiplyTo(product, inverse);
        EXPECT_TRUE(MatrixNear(product, cMatrix4::Identity, 5e-4f)) << "case " << i;
        inverse.MultiplyTo(product, m);
        EXPECT_TRUE(MatrixNear(product, cMatrix4::Identity, 5e-4f)) << "case " << i;
    }
}

TEST(MatrixTest, InverseOfKnownMatrices)
{
    cMatrix4 m = Translation(3.0f, -4.0f, 5.0f);
    ASSERT_TRUE(m.Invert());
    EXPECT_TRUE(MatrixNear(m, Translation(-3.0f, 4.0f, -5.0f)));

    // A perspective projection (_44 = 0) inverts too.
    cMatrix4 projection;
    projection.SetPerspective(kPi / 2, 0.75f, 1.0f, 101.0f);
    m = projection;
    ASSERT_TRUE(m.Invert());
    cMatrix4 product;
    projection.MultiplyTo(product, m);
    EXPECT_TRUE(MatrixNear(product, cMatrix4::Identity, 1e-5f));
}

TEST(MatrixTest, SingularInverseLeavesTheMatrixUnchanged)
{
    const cMatrix4 singular[] = {
        cMatrix4(),                                                            // all zero
        MatrixOf({1, 2, 3, 4, 2, 4, 6, 8, 0, 0, 1, 0, 0, 0, 0, 1}),            // two rows dependent
        MatrixOf({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 5, 6, 7, 1}),            // flattened z
        MatrixOf({1e-39f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}), // inverse overflows float
    };
    for (const cMatrix4& original : singular)
    {
        cMatrix4 m = original;
        EXPECT_FALSE(m.Invert());
        EXPECT_TRUE(MatrixNear(m, original, 0.0f));
    }
}

TEST(MatrixTest, TransposeSwapsRowsAndColumns)
{
    cMatrix4 m = MatrixOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    m.Transpose();
    EXPECT_TRUE(MatrixNear(m, MatrixOf({1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16}), 0.0f));
}

TEST(MatrixTest, PerspectiveMatchesHandValues)
{
    // fov 90 degrees: f = 1; aspect 0.75 scales x; near 1, far 101.
    cMatrix4 m;
    m.SetPerspective(kPi / 2, 0.75f, 1.0f, 101.0f);
    EXPECT_TRUE(MatrixNear(m, MatrixOf({0.75f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.01f, 1, 0, 0, -1.01f, 0})));

    // Points on the near and far planes map to depth 0 and 1.
    cVector3 p;
    EXPECT_TRUE(VectorNear(m.TransformPoint(p, cVector3(0.0f, 0.0f, 1.0f)), cVector3(0.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(VectorNear(m.TransformPoint(p, cVector3(101.0f, 101.0f, 101.0f)), cVector3(0.75f, 1.0f, 1.0f)));

    m.SetPerspective(2.0f * std::atan(0.5f), 1.0f, 2.0f, 10.0f); // f = 2
    EXPECT_TRUE(MatrixNear(m, MatrixOf({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1.25f, 1, 0, 0, -2.5f, 0})));
}

TEST(MatrixTest, OrthoOffCenterMatchesHandValues)
{
    cMatrix4 m;
    m.SetOrthoOffCenter(0.0f, 1024.0f, 0.0f, 768.0f, 1.0f, 2001.0f);
    EXPECT_TRUE(MatrixNear(
        m, MatrixOf({2.0f / 1024, 0, 0, 0, 0, 2.0f / 768, 0, 0, 0, 0, 1.0f / 2000, 0, -1, -1, -1.0f / 2000, 1})));
    cVector3 p;
    EXPECT_TRUE(VectorNear(m.TransformPoint(p, cVector3(0.0f, 0.0f, 1.0f)), cVector3(-1.0f, -1.0f, 0.0f)));
    EXPECT_TRUE(VectorNear(m.TransformPoint(p, cVector3(1024.0f, 768.0f, 2001.0f)), cVector3(1.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(VectorNear(m.TransformPoint(p, cVector3(512.0f, 384.0f, 1001.0f)), cVector3(0.0f, 0.0f, 0.5f)));
}

TEST(MatrixTest, TransformPointDividesAndVector4DoesNot)
{
    cMatrix4 m = Translation(1.0f, 2.0f, 3.0f);
    m.m[0][3] = 1.0f; // w = x + 1
    cVector3 p(1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(VectorNear(TransformPoint(p, p, m), cVector3(1.0f, 1.5f, 2.0f)));

    cVector4 q(1.0f, 1.0f, 1.0f, 2.0f);
    TransformVector4(q, q, m);
    EXPECT_FLOAT_EQ(q.x, 3.0f);
    EXPECT_FLOAT_EQ(q.y, 5.0f);
    EXPECT_FLOAT_EQ(q.z, 7.0f);
    EXPECT_FLOAT_EQ(q.w, 3.0f);

    // w = 0 (a point on the eye plane of a projection): undivided, finite.
    m.SetPerspective(kPi / 2, 1.0f, 1.0f, 101.0f);
    EXPECT_TRUE(VectorNear(m.TransformPoint(p, cVector3(1.0f, 2.0f, 0.0f)), cVector3(1.0f, 2.0f, -1.01f)));
}

TEST(MatrixTest, QuaternionConversionsRoundTrip)
{
    // ToQuaternion of a turn about z gives (0, 0, sin(a/2), cos(a/2)).
    cQuaternion q;
    RotationZ(1.0f).ToQuaternion(q);
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);
    EXPECT_NEAR(q.y, 0.0f, 1e-6f);
    EXPECT_NEAR(q.z, std::sin(0.5f), 1e-6f);
    EXPECT_NEAR(q.w, std::cos(0.5f), 1e-6f);

    // Every branch of the conversion: small turns and half turns about each axis.
    const struct
    {
        cVector3 axis;
        float angle;
    } cases[] = {
        {{1, 0, 0}, 0.4f},    {{0, 1, 0}, -2.0f},  {{1, 2, 3}, 1.0f},    {{1, 0, 0}, kPi},
        {{0, 1, 0}, kPi},     {{0, 0, 1}, kPi},    {{1, 1, 0}, 3.0f},    {{0.2f, -1, 0.5f}, 2.9f},
    };
    for (const auto& c : cases)
    {
        cMatrix4 rotation;
        rotation.SetRotationAxis(c.axis, c.angle);
        rotation.ToQuaternion(q);
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
        cMatrix4 back;
        back.SetRotationQuaternion(q);
        EXPECT_TRUE(MatrixNear(back, rotation)) << c.axis.x << " " << c.axis.y << " " << c.axis.z << " " << c.angle;
    }
}

TEST(MatrixTest, TurnTowardsPointsTheZRowAtTheTarget)
{
    const struct
    {
        cVector3 position;
        cVector3 target;
    } cases[] = {
        {{0, 0, -1000}, {0, 0, 0}}, // straight ahead: no turn
        {{1, 2, 3}, {6, 2, 3}},     {{0, 0, 0}, {0, 4, 0}}, {{5, 5, 5}, {2, 1, 5}},
        {{0, 0, 0}, {0, 0, -3}},    // straight behind: half turn about y
        {{1, 1, 1}, {-3, 7, -2}},
    };
    for (const auto& c : cases)
    {
        cMatrix4 m = RotationZ(0.7f); // the old rotation is dropped
        m.m[3][0] = c.position.x;
        m.m[3][1] = c.position.y;
        m.m[3][2] = c.position.z;
        m.TurnTowards(c.target);

        cVector3 expected = c.target - c.position;
        expected.Normalize();
        const cVector3 zRow(m.m[2][0], m.m[2][1], m.m[2][2]);
        EXPECT_TRUE(VectorNear(zRow, expected)) << c.target.x << " " << c.target.y << " " << c.target.z;
        EXPECT_TRUE(VectorNear(m.GetTranslation(), c.position, 0.0f));
        // Still a rotation: orthonormal rows.
        const cVector3 xRow(m.m[0][0], m.m[0][1], m.m[0][2]);
        const cVector3 yRow(m.m[1][0], m.m[1][1], m.m[1][2]);
        EXPECT_NEAR(Dot(xRow, yRow), 0.0f, 1e-5f);
        EXPECT_NEAR(Dot(xRow, zRow), 0.0f, 1e-5f);
        EXPECT_NEAR(xRow.Length(), 1.0f, 1e-5f);
        EXPECT_EQ(m.m[3][3], 1.0f);
    }

    cMatrix4 straight = Translation(0.0f, 0.0f, -1000.0f);
    straight.TurnTowards(cVector3());
    EXPECT_TRUE(MatrixNear(straight, Translation(0.0f, 0.0f, -1000.0f)));

    // A target at the position itself: identity basis, no NaN.
    cMatrix4 same = Translation(2.0f, 3.0f, 4.0f);
    same.m[0][0] = 5.0f;
    same.TurnTowards(cVector3(2.0f, 3.0f, 4.0f));
    EXPECT_TRUE(MatrixNear(same, Translation(2.0f, 3.0f, 4.0f)));
}

TEST(MatrixTest, IdentityAndCopies)
{
    cMatrix4 m = Translation(1.0f, 2.0f, 3.0f);
    m.CopyFrom(cMatrix4::Identity);
    EXPECT_TRUE(MatrixNear(m, MatrixOf({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}), 0.0f));
    cMatrix4 other;
    EXPECT_EQ(&other.Assign(Translation(1.0f, 2.0f, 3.0f)), &other);
    EXPECT_TRUE(MatrixNear(other, Translation(1.0f, 2.0f, 3.0f), 0.0f));
}

} // namespace
