/*
 * Runs ReplaceAll over a table of short texts and compares the text it changed in place with the
 * expected one.
 */
#include "sim/TextReplace.h"

#include <gtest/gtest.h>

TEST(TextReplace, ReplacesEveryOccurrenceOnceAndLeavesAnEmptyPatternAlone)
{
    const struct
    {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"hotel_button_2", "hotel_button_", "", "2"},
        {"a-b-c", "-", "+", "a+b+c"},
        {"aaa", "aa", "b", "ba"},
        // A replacement holding the pattern is not searched again.
        {"xax", "a", "aa", "xaax"},
        {"abc", "", "z", "abc"},
        {"", "a", "b", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        // Matches are taken left to right without overlap: in "aaa" the first two letters become
        // "b" and the last "a" stays.
        ReplaceAll(text, c.pattern, c.replacement);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.pattern;
    }
}
