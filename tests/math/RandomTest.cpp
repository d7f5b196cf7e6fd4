/*
 * Checks that random floats include both ends of their range and that a repeated seed repeats the
 * sequence.
 */
#include "core/Random.h"

#include <gtest/gtest.h>

namespace {

TEST(RandomTest, UnitCoversBothEndsAndRangeHonoursItsBounds)
{
    RandomSeedWith(7);
    bool sawZero = false, sawOne = false;
    // With 32768 possible results, 2^20 draws meet each about 32 times on average; the loop ends
    // early once both ends appear.
    for (int i = 0; i < (1 << 20) && !(sawZero && sawOne); ++i)
    {
        const float unit = RandomUnit();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        sawZero |= unit == 0.0f;
        sawOne |= unit == 1.0f;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);

    RandomSeedWith(7);
    const int first = Random();
    RandomSeedWith(7);
    EXPECT_EQ(RandomUnit(), static_cast<float>(first) / 32767.0f);

    EXPECT_EQ(RandomRange(3.0f, 3.0f), 3.0f);
    // Reversed bounds give the first one back.
    EXPECT_EQ(RandomRange(5.0f, 2.0f), 5.0f);
    for (int i = 0; i < 1000; ++i)
    {
        const float value = RandomRange(-2.0f, 6.0f);
        EXPECT_GE(value, -2.0f);
        EXPECT_LE(value, 6.0f);
    }
}

} // namespace
