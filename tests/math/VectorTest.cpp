#include "math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TEST(VectorTest, NormalizeScalesOnlyAboveThreshold)
{
    cVector3 v(3.0f, 0.0f, 4.0f);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);

    // Exactly 0.00001 long, and the zero vector: both left as they are.
    for (cVector3 small : {cVector3(0.00001f, 0.0f, 0.0f), cVector3()})
    {
        const cVector3 before = small;
        small.Normalize();
        EXPECT_EQ(small, before);
    }
}

TEST(VectorTest, AngleToIsDefinedForEveryInput)
{
    const cVector3 x(1.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(x.AngleTo(cVector3(0.0f, 5.0f, 0.0f)), std::numbers::pi_v<float> / 2);
    EXPECT_FLOAT_EQ(x.AngleTo(cVector3(-2.0f, 0.0f, 0.0f)), std::numbers::pi_v<float>);
    // Parallel vectors whose cosine rounds above 1 still give 0, not NaN.
    const cVector3 odd(0.1f, 0.7f, 0.3f);
    EXPECT_FALSE(std::isnan(odd.AngleTo(odd * 3.0f)));
    EXPECT_NEAR(odd.AngleTo(odd * 3.0f), 0.0f, 1e-3f);
    // A zero vector has no direction: 0.
    EXPECT_EQ(cVector3().AngleTo(x), 0.0f);
    EXPECT_EQ(x.AngleTo(cVector3()), 0.0f);
}

TEST(VectorTest, CrossIsLeftOperandFirst)
{
    const cVector3 c = Cross(cVector3(1.0f, 0.0f, 0.0f), cVector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(c, cVector3(0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(Dot(cVector3(1.0f, 2.0f, 3.0f), cVector3(4.0f, -5.0f, 6.0f)), 12.0f);
}

} // namespace
