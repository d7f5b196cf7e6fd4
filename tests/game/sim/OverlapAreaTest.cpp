// Boxes moved for the overlap tests: the quick way must give what transforming the box by
// the translation gives, for every kind of box.
#include "math/Matrix4.h"
#include "sim/OverlapArea.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// A value that is not a number never equals itself, so that case is tested apart. Zeros of either
// sign compare equal, so the sign of a zero is not checked.
void ExpectSameValue(float actual, float expected)
{
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual));
    else
        EXPECT_EQ(actual, expected);
}

// The full matrix transform sets the expected result, even for odd boxes, so the shortcut may
// replace it without changing an overlap.
TEST(OverlapAreaTest, TranslatedBoxRefitsAsTransformingByTheTranslationDoes)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const struct
    {
        const char* label;
        cBoundingBox box;
        // In the overflowing case the maximum goes to infinity while the minimum becomes 0; in the
        // rounding case 3e7 plus 0.7 stays 3e7, as floats are 2 apart there.
        cVector3 offset;
    } cases[] = {
        {"plain", {{-5, -5, 0}, {15, 5, 2}}, {100, -30, 7}},
        {"inverted", {{10, 10, 3}, {-10, -20, -3}}, {1, 2, 3}},
        {"empty", cBoundingBox(), {50, 60, 0}},
        {"flat, negative zero", {{-0.0f, 0, 0}, {0, 0, 0}}, {-0.0f, 0, 0}},
        {"rounding", {{0.1f, 1e-8f, 0}, {3e7f, 0.3f, 0}}, {0.7f, 1e8f, 0}},
        {"overflowing", {{-FLT_MAX, 0, 0}, {FLT_MAX, 1, 1}}, {FLT_MAX, 0, 0}},
        {"infinite", {{-kInf, 0, 0}, {5, 5, 5}}, {1, 1, 1}},
        {"not a number", {{std::nanf(""), 0, 0}, {5, 5, 5}}, {1, 1, 1}},
        {"offset not a number", {{0, 0, 0}, {5, 5, 5}}, {std::nanf(""), 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        cMatrix4 translation = cMatrix4::Identity;
        translation.SetTranslation(c.offset);
        // Transform changes the box in place, so it works on a copy and the shortcut still gets
        // the original.
        cBoundingBox expected = c.box;
        expected.Transform(translation);
        const cBoundingBox moved = TranslatedBox(c.box, c.offset);
        ExpectSameValue(moved.min.x, expected.min.x);
        ExpectSameValue(moved.min.y, expected.min.y);
        ExpectSameValue(moved.min.z, expected.min.z);
        ExpectSameValue(moved.max.x, expected.max.x);
        ExpectSameValue(moved.max.y, expected.max.y);
        ExpectSameValue(moved.max.z, expected.max.z);
    }
}

} // namespace
