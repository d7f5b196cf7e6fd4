#include "core/TextConversion.h"

#include <gtest/gtest.h>

namespace {

struct Utf8Case
{
    std::string bytes;
    std::u16string units;
};

class Utf8ToWideTest : public ::testing::TestWithParam<Utf8Case>
{
};

TEST_P(Utf8ToWideTest, DecodesAsSpecifiedRules)
{
    EXPECT_EQ(Utf8ToWide(GetParam().bytes), GetParam().units);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Utf8ToWideTest,
    ::testing::Values(Utf8Case{"", u""}, Utf8Case{"A\xC3\xA9" "B", u"A\u00E9B"}, Utf8Case{"\xE2\x82\xAC", u"\u20AC"},
                      // A lone continuation byte and a four-byte sequence: each byte gives U+FFFD.
                      Utf8Case{"\x80", u"\uFFFD"},
                      Utf8Case{"\xF0\x9F\x98\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      // A sequence cut short by the end gives U+FFFD and ends the text.
                      Utf8Case{"ab\xC3", u"ab\uFFFD"}, Utf8Case{"a\xE2\x82", u"a\uFFFD"},
                      // Continuation bytes are taken as they come.
                      Utf8Case{"\xC3" "A", std::u16string(1, char16_t(0xC1))},
                      // The text ends at its first zero byte.
                      Utf8Case{std::string("ab\0cd", 5), u"ab"},
                      // Long runs of ASCII are taken in blocks: what follows them, and a zero
                      // byte inside a block, must read the same.
                      Utf8Case{"the pier opens at nine\xC3\xA9, the boats leave at ten, the caf\xC3\xA9 at eleven",
                               u"the pier opens at nine\u00E9, the boats leave at ten, the caf\u00E9 at eleven"},
                      Utf8Case{std::string("0123456789\0abcdefghijklmnop", 27), u"0123456789"},
                      Utf8Case{"0123456789abcdef\xE2\x82", u"0123456789abcdef\uFFFD"}));

TEST(WideToUtf8Test, EncodesUnitsOneByOne)
{
    EXPECT_EQ(WideToUtf8(u"A\u00E9B"), "A\xC3\xA9" "B");
    EXPECT_EQ(WideToUtf8(u"\u20AC"), "\xE2\x82\xAC");
    // A surrogate unit is written as a three-byte sequence of its own.
    EXPECT_EQ(WideToUtf8(std::u16string(1, char16_t(0xD83D))), "\xED\xA0\xBD");
    EXPECT_EQ(WideToUtf8(u"\u07FF\u0800"), "\xDF\xBF\xE0\xA0\x80");
}

TEST(SplitCommandLineTest, WordsQuotesAndBlanks)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"  -lang   \"two words\"\"\"  x", {"-lang", "two words", "x"}},
        {"\"a\" \"\"  x", {"a", "  x"}}, // an opening quote run takes blanks into the word
        {"\"a b\"x", {"a b", "x"}},
        {"\t\r\n", {}},
        {"", {}},
        {"\"\"\"quoted\"\"\" tail", {"quoted", "tail"}},
        {"\"unterminated text", {"unterminated text"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words{"kept"};
        SplitCommandLine(c.text, words);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.words.begin(), c.words.end());
        EXPECT_EQ(words, expected) << c.text;
    }
}

TEST(TrimStringTest, RemovesBytesUpToBlankAndHighBytes)
{
    const std::pair<std::string, std::string> cases[] = {
        {"\t word \r\n", "word"},
        {"    ", ""},
        {"caf\xC3\xA9", "caf"},
        {"\x01x\x7Fy", "x\x7Fy"},
        {"", ""},
    };
    for (const auto& [input, expected] : cases) {
        std::string text = input;
        TrimString(text);
        EXPECT_EQ(text, expected);
    }
}

TEST(ToLowerTest, OnlyAsciiLettersChange)
{
    EXPECT_EQ(ToLower("Data\\MENU.Xml \xC3\x89"), "data\\menu.xml \xC3\x89");
}

TEST(Adler32Test, KnownValues)
{
    EXPECT_EQ(Adler32("", 0), 1u);
    EXPECT_EQ(Adler32("Wikipedia", 9), 0x11E60398u);
    // Long input crosses the reduction blocks.
    std::string ones(100000, '\xFF');
    uint32_t a = 1, b = 0;
    for (unsigned char c : ones) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(Adler32(ones.data(), ones.size()), (b << 16) | a);
}

} // namespace
