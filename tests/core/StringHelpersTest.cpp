#include "core/StringHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(StringHelpersTest, ScanFloatsReadsLikeScanfUntilTheFirstNonNumber)
{
    const struct
    {
        const char* text;
        std::vector<float> expected;
    } cases[] = {
        {"1 2.5 -3", {1.0f, 2.5f, -3.0f}},
        {"  +4\t5e1\n6", {4.0f, 50.0f, 6.0f}},
        {"1 2", {1.0f, 2.0f}},
        {"1 x 3", {1.0f}},
        {"", {}},
        {"- 1", {}},
        {"7,8", {7.0f}},
        {"1e50 -1e50 1e-50", {INFINITY, -INFINITY, 0.0f}},
        {"1 2 3 4 5", {1.0f, 2.0f, 3.0f}}, // no more than asked for
    };
    for (const auto& c : cases) {
        float values[3] = {9.0f, 9.0f, 9.0f};
        const size_t read = ScanFloats(c.text, values, 3);
        ASSERT_EQ(read, c.expected.size()) << c.text;
        for (size_t i = 0; i < read; ++i)
            EXPECT_EQ(values[i], c.expected[i]) << c.text << " #" << i;
        for (size_t i = read; i < 3; ++i)
            EXPECT_EQ(values[i], 9.0f) << c.text << ": values past the last number stay";
    }
}

TEST(StringHelpersTest, StringToDoubleReadsTheLeadingNumber)
{
    EXPECT_EQ(StringToDouble(" -2.5abc"), -2.5);
    EXPECT_EQ(StringToDouble("abc"), 0.0);
    EXPECT_EQ(StringToDouble("+-1"), 0.0);
    EXPECT_EQ(StringToDouble("1e999"), HUGE_VAL);
    EXPECT_EQ(StringToFloat("0.25"), 0.25f);
}

} // namespace
