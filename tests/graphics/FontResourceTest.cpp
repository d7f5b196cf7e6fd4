/*
 * Checks that a font reads the same from its XML description and from its binary form. XML text is
 * imported into a font, written to bytes and loaded again, and the results are compared as data
 * and as bytes. The byte tests rest on one layout: a name count, names with their lengths, line
 * height, glyph count, eight words per glyph, two more words and a single last byte. Code that
 * changes this layout must also change SwapFields and the fixed offsets used here.
 */
#include "FontTestSupport.h"
#include "graphics/font/FontData.h"
#include "graphics/font/FontResource.h"
#include "support/ByteStreams.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Symbol 66 comes before 65 and uses the second texture, while 8364 (U+20AC) leaves out the
// bearings and the texture, so one small font covers order, attributes and defaults.
const char* const kTinyFont = R"(<resource space="4" scale="2.0" upper="true">
  <texture name="tiny_a"/><texture name="tiny_b"/>
  <symbol char="66" rect="10 0 18 16" left="-1.5" tex_id="1"/>
  <symbol char="65" rect="0 0 10 12" left="0.5" right="1.0"/>
  <symbol char="8364" rect="20 2 29 14"/>
</resource>)";

// Returns an empty string when the file can't be read or holds no resource element; the round-trip
// test then stops at its check for glyphs.
std::string DemoFontXml(const std::string& name)
{
    std::ifstream file(std::string(RESORT_SOURCE_DIR "/content/data/fonts/") + name + ".resource");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The description's resource element, as the resource manager hands it over.
    const size_t start = text.find("<resource ");
    // The closing tag is 11 characters long, hence the end + 11 below, which keeps the tag in the
    // text.
    const size_t end = text.find("</resource>");
    return start == std::string::npos || end == std::string::npos ? std::string()
                                                                  : text.substr(start, end + 11 - start);
}

TEST(FontResourceTest, ImportReadsMetricsGlyphsAndTextureNames)
{
    auto defaults = FontFromXml(R"(<resource><symbol char="65" rect="0 0 10 12"/><symbol char="66" rect="10 0 18 16"/>
                                   </resource>)");
    EXPECT_EQ(defaults->GetSpace(), 3);
    EXPECT_EQ(defaults->GetScale(), 1.0f);
    EXPECT_FALSE(defaults->IsUpper());
    EXPECT_TRUE(defaults->HasFiltering());
    // The line height is that of the tallest glyph, here 16 from symbol 66 against 12 from symbol
    // 65.
    EXPECT_EQ(defaults->GetLineHeight(), 16);

    auto tiny = FontFromXml(kTinyFont);
    EXPECT_EQ(tiny->GetSpace(), 4);
    EXPECT_EQ(tiny->GetScale(), 2.0f);
    EXPECT_TRUE(tiny->IsUpper());
    EXPECT_EQ(tiny->TextureNames(), (std::vector<std::string>{"tiny_a", "tiny_b"}));
    ASSERT_NE(tiny->GetGlyph(66), nullptr);
    EXPECT_EQ(*tiny->GetGlyph(66), (Glyph{10, 0, 18, 16, 1, -1.5f, 0.0f}));
    // The scale applies to the glyph's width but not to its bearings: 10 * 2.0 + 0.5 + 1.0 = 21.5.
    EXPECT_FLOAT_EQ(tiny->GetAdvance(65), 21.5f);
    EXPECT_EQ(tiny->GetAdvance(67), 0.0f);
    EXPECT_TRUE(tiny->HasGlyph(u'\u20AC'));
    // No texture of those names: the places are kept, empty.
    ASSERT_EQ(tiny->GlyphTextures().size(), 2u);
    EXPECT_FALSE(tiny->GlyphTextures()[0]);
}

TEST(FontResourceTest, LaterSymbolWinsAndBrokenSymbolsAreSkipped)
{
    cLogCapture log;
    auto font = FontFromXml(R"(<resource>
      <symbol char="65" rect="0 0 10 12" left="3"/>
      <symbol char="65" rect="1 2 5 6" tex_id="2"/>
      <symbol rect="0 0 40 40"/>
      <symbol char="67"/>
      <symbol char="68" rect="1 2"/>
    </resource>)");
    // The later symbol replaces the earlier one whole, so left="3" doesn't survive and the bearing
    // is 0. The line height still remembers the replaced glyph: 12, not the 4 of the rect that
    // won.
    EXPECT_EQ(*font->GetGlyph(65), (Glyph{1, 2, 5, 6, 2, 0.0f, 0.0f}));
    EXPECT_EQ(font->Glyphs().size(), 1u);
    // Skipped symbols leave the line height alone.
    EXPECT_EQ(font->GetLineHeight(), 12);
    // A missing char, a missing rect and a rect with two numbers are all reported with this same
    // message.
    EXPECT_EQ(log.Count("symbol without char"), 3);
}

TEST(FontResourceTest, ImportReplacesWhatAnEarlierImportLeft)
{
    auto font = FontFromXml(kTinyFont);
    XmlDocument document;
    const std::string again = R"(<resource><texture name="other"/><symbol char="90" rect="0 0 4 5"/></resource>)";
    ASSERT_TRUE(document.Parse(again.data(), again.size()));
    font->LoadFromXml(&document.GetRoot());
    EXPECT_EQ(font->TextureNames(), (std::vector<std::string>{"other"}));
    EXPECT_EQ(font->Glyphs().size(), 1u);
    // The height falls from 16 to 5 and the space returns from 4 to its default 3, so neither a
    // maximum nor an attribute outlives the earlier import.
    EXPECT_EQ(font->GetLineHeight(), 5);
    EXPECT_EQ(font->GetSpace(), 3);
    EXPECT_EQ(font->GlyphTextures().size(), 1u);
}

// The swapped form: every 32-bit field of the plain form reversed, names and the last byte not.
Bytes SwapFields(const Bytes& plain)
{
    Bytes swapped = plain;
    size_t at = 0;
    // Reverses four bytes in the copy, but reads the value from the untouched plain bytes, low
    // byte first, because the counts and lengths are needed to walk on.
    auto field = [&] {
        std::reverse(swapped.begin() + long(at), swapped.begin() + long(at) + 4);
        const uint32_t value = uint32_t(plain[at]) | uint32_t(plain[at + 1]) << 8 | uint32_t(plain[at + 2]) << 16 |
                               uint32_t(plain[at + 3]) << 24;
        at += 4;
        return value;
    };
    const uint32_t names = field();
    // field() moves past the length itself, and the length it returns then skips the name. This
    // needs the right side of += evaluated before at is read, as C++17 prescribes.
    for (uint32_t i = 0; i < names; ++i)
        at += field();
    field();
    const uint32_t glyphs = field();
    // Eight words per glyph: the code, four rect edges, the texture index and two bearings.
    for (uint32_t i = 0; i < glyphs * 8; ++i)
        field();
    field();
    field();
    return swapped;
}

TEST(FontResourceTest, BinaryFormRoundTripsAndSwapsEveryFieldWhenReordering)
{
    struct
    {
        const char* label;
        std::string xml;
    } fonts[] = {{"tiny", kTinyFont}, {"demo body", DemoFontXml("font_body")}, {"demo heading", DemoFontXml("font_heading")}};
    for (const auto& c : fonts) {
        SCOPED_TRACE(c.label);
        auto imported = FontFromXml(c.xml);
        // Without this check a demo font that failed to read would pass as an empty font that
        // round-trips perfectly.
        ASSERT_FALSE(imported->Glyphs().empty());
        const Bytes plain = FontBytes(*imported);
        cFontResource loaded("loaded", BytesSource(plain));
        EXPECT_TRUE(loaded.Load());
        EXPECT_EQ(loaded.Data(), imported->Data());
        EXPECT_EQ(FontBytes(loaded), plain);

        Bytes swapped;
        {
            cByteSwapScope swap(true);
            swapped = FontBytes(*imported);
        }
        EXPECT_EQ(swapped, SwapFields(plain));
        EXPECT_EQ(swapped.back(), plain.back());
    }
}

TEST(FontResourceTest, GlyphsAreWrittenInCodeOrder)
{
    auto ascending = FontFromXml(R"(<resource><symbol char="1" rect="0 0 1 1"/><symbol char="2" rect="0 0 2 2"/>
                                    <symbol char="300" rect="0 0 3 3"/></resource>)");
    auto descending = FontFromXml(R"(<resource><symbol char="300" rect="0 0 3 3"/><symbol char="2" rect="0 0 2 2"/>
                                     <symbol char="1" rect="0 0 1 1"/></resource>)");
    const Bytes bytes = FontBytes(*ascending);
    EXPECT_EQ(FontBytes(*descending), bytes);
    // n = 0, line height, g = 3, then the first code.
    ASSERT_GT(bytes.size(), 16u);
    // With no names the words start at 0, 4 and 8, so the first code is at 12, and its low byte
    // comes first.
    EXPECT_EQ(bytes[12], 1);
}

TEST(FontResourceTest, DamagedBinaryFontsLeaveNoGlyphsAndSay)
{
    auto font = FontFromXml(kTinyFont);
    const Bytes good = FontBytes(*font);
    // Returns a copy of the good bytes with one little-endian word replaced, so each case has a
    // single fault.
    auto withWord = [&](size_t at, uint32_t value) {
        Bytes bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[at + size_t(i)] = uint8_t(value >> (8 * i));
        return bytes;
    };
    // Offsets: n at 0, "tiny_a" length at 4, "tiny_b" length at 14, line height at 24, g at 28.
    struct
    {
        // The glyphs start at 32 and take 32 bytes each, so the three end at 128 with nine bytes
        // left, too few for a claimed fourth. The huge count times 32 is 2^33, which is 0 in 32
        // bits, so a size check done in 32 bits would let it through.
        const char* label;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"cut inside a name", Bytes(good.begin(), good.begin() + 10)},
        {"cut inside the glyphs", Bytes(good.begin(), good.begin() + 60)},
        {"without the upper byte", Bytes(good.begin(), good.end() - 1)},
        {"name count beyond the data", withWord(0, 0xFFFFFFFF)},
        {"name length beyond the data", withWord(4, 0x7FFFFFFF)},
        {"glyph count beyond the data", withWord(28, 4)},
        {"huge glyph count", withWord(28, 0x10000000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        cLogCapture log;
        cFontResource damaged("damaged", BytesSource(c.bytes));
        // Loading damaged data still reports success; the font is left empty with its default
        // space, and the single log message is the only sign of the damage.
        EXPECT_TRUE(damaged.Load());
        EXPECT_TRUE(damaged.Glyphs().empty());
        EXPECT_TRUE(damaged.GlyphTextures().empty());
        EXPECT_EQ(damaged.GetSpace(), 3);
        EXPECT_EQ(log.Count("damaged font data"), 1);
    }
}

} // namespace
