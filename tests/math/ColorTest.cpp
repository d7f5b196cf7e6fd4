/*
 * Covers packing float colours into 32-bit ARGB values and back, the channel-wise minimum, a range
 * check and the reset of cTransformBounds. Packing loses precision by truncation, so the tables
 * give exact packed values, while unpacking is compared with fractions of 255.
 */
#include "math/Color.h"
#include "math/TransformBounds.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

TEST(ColorTest, PackArgbTable)
{
    const struct
    {
        float a, r, g, b;
        uint32_t packed;
    } cases[] = {
        {1, 1, 1, 1, 0xFFFFFFFFu},
        {0, 0, 0, 0, 0x00000000u},
        {0.5f, 0.5f, 0.5f, 0.5f, 0x7F7F7F7Fu}, // 127.5 truncates
        {1, 0, 0, 0, 0xFF000000u},
        {0, 1, 0.5f, 0, 0x00FF7F00u},
        {0.999f, 0.0039f, 0, 0, 0xFE000000u},  // 254.7 and 0.99 truncate
        {0, 0, 0, -0.001f, 0x00000000u},
        // Out-of-range channels are clamped and never spill into their neighbours.
        {0, 2, 0, 0, 0x00FF0000u},
        {0, 0, 0, -1, 0x00000000u},
        {2, 0, 0, 0, 0xFF000000u},
        {0, 0, 1.5f, 0.5f, 0x0000FF7Fu},
        {0, 0, 0, 1e10f, 0x000000FFu},
        {-1e10f, 0, 0, 0, 0x00000000u},
        {0, 0, 0, NAN, 0x00000000u},
        {0, INFINITY, 0, 0, 0x00FF0000u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PackArgb(c.a, c.r, c.g, c.b), c.packed) << c.a << " " << c.r << " " << c.g << " " << c.b;
        // The channel order differs: cColor takes alpha last, the four-float overload takes it
        // first.
        EXPECT_EQ(PackArgb(cColor(c.r, c.g, c.b, c.a)), c.packed);
    }
}

TEST(ColorTest, UnpackArgbAndFromArgb)
{
    // The bytes from the top are alpha 128, red 255, green 64 and blue 0.
    const cColor c = UnpackArgb(0x80FF4000u);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 64.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);

    // Filled with 9 so that a channel FromArgb failed to set would show.
    cColor d(9.0f, 9.0f, 9.0f, 9.0f);
    d.FromArgb(0x80FF4000u);
    EXPECT_EQ(d, c);
    EXPECT_EQ(UnpackArgb(0xFFFFFFFFu), cColor(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(UnpackArgb(0u), cColor(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST(ColorTest, MinColorAndIsBetween)
{
    cColor out;
    // Alpha takes part like the other channels, so the result need not equal either input.
    MinColor(cColor(0.2f, 0.9f, 0.5f, 1.0f), cColor(0.3f, 0.1f, 0.5f, 0.0f), out);
    EXPECT_EQ(out, cColor(0.2f, 0.1f, 0.5f, 0.0f));

    const struct
    {
        // Both limits belong to the range. Reversed limits are not swapped, so 0.5 between 1 and 0
        // is false.
        float value, low, high;
        bool between;
    } cases[] = {
        {0.5f, 0, 1, true}, {0, 0, 1, true},      {1, 0, 1, true},       {1.5f, 0, 1, false},
        {-0.1f, 0, 1, false}, {1, 1, 1, true},    {0.5f, 1, 0, false},   {1, 1, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsBetween(c.value, c.low, c.high), c.between) << c.value << " " << c.low << " " << c.high;
}

TEST(TransformBoundsTest, InitResetsEveryField)
{
    // Each field is first given a value other than its reset one, including secondFlag, which
    // resets to 1 and not 0.
    cTransformBounds record;
    record.matrix.SetTranslation(cVector3(1.0f, 2.0f, 3.0f));
    record.box.Include(cVector3());
    record.firstFlag = 7;
    record.secondFlag = 0;
    record.Init();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(record.matrix.m[r][c], r == c ? 1.0f : 0.0f);
    EXPECT_EQ(record.box.min.x, FLT_MAX);
    EXPECT_EQ(record.box.max.z, -FLT_MAX);
    EXPECT_EQ(record.firstFlag, 0);
    EXPECT_EQ(record.secondFlag, 1);
}

} // namespace
