/*
 * Checks how six clipping planes are taken from a matrix and how boxes are tested against them.
 * One test feeds in a numbered matrix and compares the raw plane coefficients. The others build a
 * camera through MakeFrustum and ask ContainsBox about boxes placed around it. In camera space the
 * side planes are |x| = z and |y| = z, which makes the box tables easy to work out by hand.
 */
#include "math/BoundingBox.h"
#include "math/Frustum.h"
#include "math/Matrix4.h"

#include "MathExpect.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// A camera at the origin looking along +z: 90 degree field of view, near 1, far 100.
cFrustum MakeFrustum(const cMatrix4& view = cMatrix4::Identity)
{
    cMatrix4 projection;
    projection.SetPerspective(std::numbers::pi_v<float> / 2, 1.0f, 1.0f, 100.0f);
    cMatrix4 viewProjection;
    // Points are row vectors and meet the left operand first, so the view must stand on the left
    // of the projection.
    view.MultiplyTo(viewProjection, projection);
    cFrustum frustum;
    frustum.SetFromMatrix(viewProjection);
    return frustum;
}

TEST(FrustumTest, PlanesAreColumnSumsInFixedOrder)
{
    cFrustum frustum;
    frustum.SetFromMatrix(MatrixOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    // Each matrix row supplies one coefficient: for left, a = 4 + 1 = 5 and d = 16 + 13 = 29. The
    // planes are not normalized, so these whole numbers compare exactly.
    const float expected[6][4] = {
        {5, 13, 21, 29},  // left: column 4 + column 1
        {3, 3, 3, 3},     // right: column 4 - column 1
        {2, 2, 2, 2},     // top: column 4 - column 2
        {6, 14, 22, 30},  // bottom: column 4 + column 2
        {1, 1, 1, 1},     // far: column 4 - column 3
        {3, 7, 11, 15},   // near: column 3 alone
    };
    for (int i = 0; i < cFrustum::kPlaneCount; ++i)
    {
        const cPlane& p = frustum.planes[i];
        EXPECT_EQ(p.a, expected[i][0]) << i;
        EXPECT_EQ(p.b, expected[i][1]) << i;
        EXPECT_EQ(p.c, expected[i][2]) << i;
        EXPECT_EQ(p.d, expected[i][3]) << i;
    }
}

TEST(FrustumTest, ContainsBoxTable)
{
    const cFrustum frustum = MakeFrustum();
    const struct
    {
        const char* what;
        cBoundingBox box;
        // True for partial overlap and mere contact too: the touching box has a corner at x = -6,
        // z = 6, where x + z = 0.
        bool contained;
    } cases[] = {
        {"inside", {{-1, -1, 5}, {1, 1, 6}}, true},
        {"left of it", {{-20, -1, 5}, {-10, 1, 6}}, false},
        {"right of it", {{10, -1, 5}, {20, 1, 6}}, false},
        {"above", {{-1, 10, 5}, {1, 20, 6}}, false},
        {"below", {{-1, -20, 5}, {1, -10, 6}}, false},
        {"behind the camera", {{-1, -1, -5}, {1, 1, -2}}, false},
        {"before the near plane", {{-0.1f, -0.1f, 0.2f}, {0.1f, 0.1f, 0.5f}}, false},
        {"beyond the far plane", {{-1, -1, 150}, {1, 1, 160}}, false},
        {"straddling the left plane", {{-20, -1, 5}, {0, 1, 6}}, true},
        {"touching the left plane", {{-20, -1, 5}, {-6, 1, 6}}, true},
        {"straddling near and far", {{-1, -1, -50}, {1, 1, 500}}, true},
        {"enclosing the camera", {{-500, -500, -500}, {500, 500, 500}}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frustum.ContainsBox(c.box), c.contained) << c.what;
}

TEST(FrustumTest, FollowsTheView)
{
    // The camera at (0, 0, -50) looking along +z: the view is its inverse transform.
    cMatrix4 view;
    view.SetTranslation(cVector3(0.0f, 0.0f, -50.0f));
    ASSERT_TRUE(view.Invert());
    const cFrustum frustum = MakeFrustum(view);
    // This box is 5 units ahead of the moved camera and the next one 110, past the far plane. If
    // the view were ignored, both answers would flip.
    EXPECT_TRUE(frustum.ContainsBox({{-1, -1, -45}, {1, 1, -44}}));
    EXPECT_FALSE(frustum.ContainsBox({{-1, -1, 60}, {1, 1, 70}}));
}

} // namespace
