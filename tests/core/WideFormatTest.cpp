/*
 * Runs FormatWide through a variadic wrapper, checking its conversions and how it cuts long
 * output.
 */
#include "core/WideFormat.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

namespace {

std::u16string Format(size_t count, const char16_t* format, ...)
{
    // The filler is not zero, so the check after the call shows that a terminator was written at
    // the returned length.
    std::u16string buffer(count, u'#');
    va_list args;
    va_start(args, format);
    const size_t length = FormatWide(buffer.data(), count, format, args);
    va_end(args);
    EXPECT_EQ(buffer[length], u'\0');
    return buffer.substr(0, length);
}

TEST(WideFormatTest, ConversionsFollowTheWideFunctionsMeaning)
{
    EXPECT_EQ(Format(100, u"FPS=%3.2f (%3.2f - %3.2f), tri: %i, dip: %i", 59.5, 12.25, 1000.0, 3400, 17),
              u"FPS=59.50 (12.25 - 1000.00), tri: 3400, dip: 17");
    EXPECT_EQ(Format(100, u"%s|%hs|%S|%c|%C", u"\u20AC caf\u00E9", "caf\xC3\xA9", "x", int(u'\u2026'), int('y')),
              u"\u20AC caf\u00E9|caf\u00E9|x|\u2026|y");
    // The last conversion takes two arguments, width 3 and value 5, giving two blanks and a 5.
    EXPECT_EQ(Format(100, u"[%5d][%-4s][%04x][%+.1e][%lld][%lu][%%][%.2s][%*d]", 42, u"ab", 255u, 1234.5,
                     -9000000000LL, 7ul, u"abc", 3, 5),
              u"[   42][ab  ][00ff][+1.2e+03][-9000000000][7][%][ab][  5]");
    // Unknown conversions stand as they are and take no argument.
    EXPECT_EQ(Format(100, u"%q %d %", 3), u"%q 3 %");
}

TEST(WideFormatTest, LongOutputIsCutToTheBuffer)
{
    const std::u16string longText(1500, u'x');
    // The count includes the terminator: 1000 units hold "<", 998 of the 1500 letters and the
    // zero, so ">" is lost.
    EXPECT_EQ(Format(1000, u"<%s>", longText.c_str()), u"<" + std::u16string(998, u'x'));
    EXPECT_EQ(Format(4, u"%d", 123456), u"123");
    EXPECT_EQ(Format(1, u"abc"), u"");
}

} // namespace
