/*
 * Compares the number readers with three references: values written out by hand, strtod and
 * from_chars. ScanFloats fills an array up to a limit and returns how many numbers it read;
 * StringToDouble and StringToFloat read one leading number, and the double reader gives 0 when
 * there is none. The last test compares bit patterns, so even a difference in the last digit or in
 * the sign of zero fails.
 */
#include "core/StringHelpers.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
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
        {"0\t9 1x", {0.0f, 9.0f, 1.0f}}, // single digits, one of them ending in a non-blank
        {"1e50 -1e50 1e-50", {INFINITY, -INFINITY, 0.0f}},
        {"1 2 3 4 5", {1.0f, 2.0f, 3.0f}}, // no more than asked for
    };
    for (const auto& c : cases) {
        // None of the cases expects a 9 at the position where one would be left over, so an
        // element that was not written can be told apart.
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

TEST(StringHelpersTest, StringToDoubleReadsWhatCsTextToFloatReadsHexadecimalToo)
{
    // strtod supplies the expected values: "0x1p3" is 8, while "0x" and "0xg" have no hexadecimal
    // digits and read as the plain 0 before the x.
    for (const char* text : {"0x1p3", " 0X1.8P1", "-0x.8", "+0xA", "0x1p-99999", "0x1p99999", "0x1P+2x", "0x",
                             "0xg", "0x-1", "0xinf", "0x.p1", "0x1.", "0", "12e2", "-.5"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(StringToDouble(text), std::strtod(text, nullptr));
    }
}

// Short decimals take a quicker road than from_chars: every one must round the same.
TEST(StringHelpersTest, DecimalsReadAsFromCharsReadsThem)
{
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::string> texts = {"0", "-0", "5.", ".5", "0.1", "0.3", "9999999", "1234567.", ".1234567",
                                      "0.0000001", "16777217", "123456789012345", "0.1234567890123", "1.5e3",
                                      "007.50", "3.14159265358979"};
    for (int i = 0; i < 20000; ++i) {
        std::string digits = std::to_string(random() % 100000000);
        // The point may land at either end: 1234 can become ".1234" or "1234." as well as "12.34".
        digits.insert(random() % (digits.size() + 1), ".");
        texts.push_back((random() % 2 ? "-" : "") + digits);
    }
    for (const std::string& text : texts) {
        const std::string_view number = text[0] == '-' ? std::string_view(text).substr(1) : std::string_view(text);
        float expectedFloat = 0;
        double expectedDouble = 0;
        // The float is parsed on its own, because narrowing the parsed double could round twice
        // and differ in the last bit.
        std::from_chars(number.data(), number.data() + number.size(), expectedFloat);
        std::from_chars(number.data(), number.data() + number.size(), expectedDouble);
        if (text[0] == '-') {
            // Negating after the parse also turns "-0" into negative zero, which the bit
            // comparison below tells from zero.
            expectedFloat = -expectedFloat;
            expectedDouble = -expectedDouble;
        }
        float scanned = 0;
        ASSERT_EQ(ScanFloats(text, &scanned, 1), 1u) << text;
        EXPECT_EQ(std::bit_cast<uint32_t>(scanned), std::bit_cast<uint32_t>(expectedFloat)) << text;
        EXPECT_EQ(std::bit_cast<uint64_t>(StringToDouble(text)), std::bit_cast<uint64_t>(expectedDouble)) << text;
    }
}

} // namespace
