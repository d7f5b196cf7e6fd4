#include "FontTestSupport.h"
#include "graphics/text/TextLayout.h"
#include "graphics/text/TextTokenizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr sGlyphPage kPages[] = {{512, 32}, {64, 32}};

TEST(TextLayoutTest, TokensAreBreaksBlankRunsAndWords)
{
    struct
    {
        std::u16string text;
        std::vector<sTextToken> tokens;
    } cases[] = {
        {u"", {}},
        {u"Hi  \tyou", {{false, false, 0, 2}, {false, true, 2, 3}, {false, false, 5, 3}}},
        {u"A\r\nB", {{false, false, 0, 1}, {true, false, 1, 1}, {true, false, 2, 1}, {false, false, 3, 1}}},
        {u" x\n", {{false, true, 0, 1}, {false, false, 1, 1}, {true, false, 2, 1}}},
        {std::u16string(u"ab\0cd", 5), {{false, false, 0, 2}}},
    };
    std::vector<sTextToken> tokens;
    for (const auto& c : cases) {
        TokenizeText(c.text, tokens);
        EXPECT_EQ(tokens, c.tokens) << tokens.size();
    }
}

// A laid-out text read back from its quads: per line (top first) the glyphs and the
// x where the first one starts.
struct sLine
{
    std::string glyphs;
    float firstX = 0;
    bool operator==(const sLine& other) const = default;
};

std::ostream& operator<<(std::ostream& out, const sLine& line)
{
    return out << '"' << line.glyphs << "\"@" << line.firstX;
}

class TextLayoutRun : public ::testing::Test
{
protected:
    std::vector<sLine> Run(std::u16string_view text, float maxWidth, uint32_t layoutFlags = 0, int32_t bufferFlags = 0,
                           bool skipWrap = false, bool invert = false)
    {
        sTextLayoutRequest request;
        request.font = m_font.get();
        request.text = text;
        request.layoutFlags = layoutFlags;
        request.bufferFlags = bufferFlags;
        request.maxWidth = maxWidth;
        request.skipWrap = skipWrap;
        request.invertHorizontal = invert;
        request.pages = m_pages;
        const uint32_t perPage = cTextLayout::QuadsPerPage(cTextLayout::TextLength(text), layoutFlags);
        m_vertices.assign(m_pages.size() * perPage * 4, sTextVertex{-1, -1, -1, -1, -1});
        m_layout.Run(request, m_vertices.data());

        std::map<float, std::vector<std::pair<float, char>>, std::greater<>> rows;
        for (size_t page = 0; page < m_pages.size(); ++page) {
            for (uint32_t q = 0; q < m_layout.QuadCounts()[page]; ++q) {
                const sTextVertex* quad = &m_vertices[(page * perPage + q) * 4];
                rows[quad[0].y].push_back({quad[0].x, GlyphOf(page, *quad)});
            }
        }
        std::vector<sLine> lines;
        for (auto& [y, glyphs] : rows) {
            std::sort(glyphs.begin(), glyphs.end());
            sLine line{"", glyphs.front().first};
            for (const auto& glyph : glyphs)
                line.glyphs += glyph.second;
            lines.push_back(line);
        }
        return lines;
    }

    // The glyph a quad shows, from its left texture coordinate.
    char GlyphOf(size_t page, const sTextVertex& corner) const
    {
        const int left = int(corner.u * m_pages[page].width + 0.5f);
        for (const auto& [code, glyph] : m_font->Glyphs())
            if (glyph.left == left && size_t(glyph.textureIndex) == page)
                return char(code);
        return '#';
    }

    std::unique_ptr<cFontResource> m_font = FontFromXml(LayoutFontXml());
    std::vector<sGlyphPage> m_pages{std::begin(kPages), std::end(kPages)};
    cTextLayout m_layout;
    std::vector<sTextVertex> m_vertices;
};

TEST_F(TextLayoutRun, WordsWrapOnlyWhenTheLineIsStrictlyWider)
{
    // "Hello" is 50 wide, a blank 5, "world" 50; right alignment shows each line's width.
    struct
    {
        const char* label;
        const char16_t* text;
        float maxWidth;
        bool skipWrap;
        std::vector<sLine> lines;
    } cases[] = {
        {"the blank stays with Hello", u"Hello world", 60, false, {{"Hello", 6}, {"world", 11}}},
        {"the blank is dropped at the break", u"Hello world", 55, false, {{"Hello", 6}, {"world", 6}}},
        {"the whole text fits", u"Hello world", 105.5f, false, {{"Helloworld", 1.5f}}},
        {"exactly the width does not fit", u"Hello world", 105, false, {{"Hello", 51}, {"world", 56}}},
        {"no wrapping", u"Hello world", 20, true, {{"Helloworld", -84}}},
        {"a word wider than the line has it alone", u"ab Superlongword", 30, false, {{"ab", 6}, {"Superlongword", 31}}},
        {"CR and LF each break", u"A\r\nB", 100, false, {{"A", 91}, {"B", 91}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Run(c.text, c.maxWidth, 0, TEXT_ALIGN_RIGHT, c.skipWrap), c.lines);
    }
    Run(u"A\r\nB", 100);
    EXPECT_EQ(m_layout.LineCount(), 3u);
    EXPECT_EQ(m_layout.Bounds().max.y, 30.0f);
}

TEST_F(TextLayoutRun, TruncationEndsWithAnEllipsisWhenTheFontHasADot)
{
    EXPECT_EQ(Run(u"Hello world again", 60, TEXT_LAYOUT_TRUNCATE), (std::vector<sLine>{{"Hello...", 1}}));
    // The dots follow the blank that fitted.
    const float firstDot = m_vertices[5 * 4].x;
    EXPECT_EQ(firstDot, 55.0f);
    EXPECT_EQ(Run(u"Superlongword x", 30, TEXT_LAYOUT_TRUNCATE), (std::vector<sLine>{{"Superlongword...", 1}}));
    // Three characters, four glyphs: the block keeps room for the dots.
    EXPECT_EQ(Run(u"A\nB", 100, TEXT_LAYOUT_TRUNCATE), (std::vector<sLine>{{"A...", 1}}));

    m_font = FontFromXml(LayoutFontXml(false));
    EXPECT_EQ(Run(u"Hello world again", 60, TEXT_LAYOUT_TRUNCATE), (std::vector<sLine>{{"Hello", 1}}));
    EXPECT_EQ(Run(u"A\nB", 100, TEXT_LAYOUT_TRUNCATE), (std::vector<sLine>{{"A", 1}}));
}

TEST_F(TextLayoutRun, LinesStartWhereTheirAlignmentPutsThem)
{
    // A 40-pixel line in a 100-pixel rectangle.
    struct
    {
        int32_t flags;
        bool invert;
        float start;
    } cases[] = {{0, false, 0}, {TEXT_ALIGN_RIGHT, false, 60}, {TEXT_ALIGN_CENTER, false, 30},
                 {0, true, 60}, {TEXT_ALIGN_RIGHT, true, 0},      {TEXT_ALIGN_CENTER, true, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(Run(u"abcd", 100, 0, c.flags, false, c.invert), (std::vector<sLine>{{"abcd", c.start + 1}}));
        EXPECT_EQ(m_layout.Bounds().min.x, c.start);
        EXPECT_EQ(m_layout.Bounds().max.x, c.start + 40);
    }
}

TEST_F(TextLayoutRun, QuadsCarryTheGlyphRectangleALineHigh)
{
    Run(u"a", 100);
    // Multi-line quads sample one row below the glyph.
    const float u0 = 0.0f, u1 = 8.0f / 512, vTop = 0.0f, vBottom = 11.0f / 32;
    const sTextVertex expected[4] = {{1, 0, 0, u0, vBottom}, {1, 10, 0, u0, vTop}, {9, 10, 0, u1, vTop}, {9, 0, 0, u1, vBottom}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(m_vertices[size_t(i)].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(m_vertices[size_t(i)].y, expected[i].y) << i;
        EXPECT_FLOAT_EQ(m_vertices[size_t(i)].u, expected[i].u) << i;
        EXPECT_FLOAT_EQ(m_vertices[size_t(i)].v, expected[i].v) << i;
    }
    Run(u"a", 100, TEXT_LAYOUT_SINGLE_LINE);
    EXPECT_FLOAT_EQ(m_vertices[0].v, 10.0f / 32);
}

TEST_F(TextLayoutRun, SingleLineTakesBlanksAsSpaceAndSkipsMissingGlyphs)
{
    EXPECT_EQ(Run(u"a b\u00A7c", 5, TEXT_LAYOUT_SINGLE_LINE), (std::vector<sLine>{{"abc", 1}}));
    EXPECT_EQ(m_vertices[4].x, 16.0f);
    EXPECT_EQ(m_vertices[8].x, 26.0f);
    EXPECT_EQ(m_layout.Bounds().max.x, 35.0f);

    EXPECT_TRUE(Run(u"\u00A7\u00A7", 100, TEXT_LAYOUT_SINGLE_LINE).empty());
    EXPECT_EQ(m_layout.QuadCounts(), (std::vector<uint32_t>{0, 0}));
    EXPECT_EQ(m_layout.Bounds().min, (cVector3{0, 0, 0}));
    EXPECT_EQ(m_layout.Bounds().max, (cVector3{0, 10, 0}));
}

TEST_F(TextLayoutRun, EachGlyphTextureFillsItsOwnBlock)
{
    EXPECT_EQ(Run(u"aWa", 100), (std::vector<sLine>{{"aWa", 1}}));
    EXPECT_EQ(m_layout.QuadCounts(), (std::vector<uint32_t>{2, 1}));
    // A texture that is missing draws nothing, but its glyphs keep their room.
    m_pages[1] = {};
    EXPECT_EQ(Run(u"aWa", 100), (std::vector<sLine>{{"aa", 1}}));
    EXPECT_EQ(m_vertices[4].x, 21.0f);
}

TEST_F(TextLayoutRun, MissingCharactersAreReplacedOnlyWhenTheBufferAsks)
{
    EXPECT_EQ(Run(u"\u00E9t\u00E9", 100), (std::vector<sLine>{{"t", 1}}));
    EXPECT_EQ(Run(u"\u00E9t\u00E9", 100, 0, 0x40), (std::vector<sLine>{{"ete", 1}}));
    EXPECT_EQ(Run(u"\u00E9t\u4E00", 100, 0, 0x80), (std::vector<sLine>{{"et?", 1}}));
}

TEST(TextAlignmentTest, BlocksMoveIntoTheRectangleByTheirFlags)
{
    const sGfxRect rect{0, 0, 200, 101};
    const cBoundingBox bounds({10, 0, 0}, {50, 30, 0});
    struct
    {
        int32_t flags;
        bool invert;
        float x, y;
    } cases[] = {
        {TEXT_ALIGN_RIGHT, false, 150, 0},   {TEXT_ALIGN_RIGHT, true, 0, 0},
        {TEXT_ALIGN_CENTER, false, 70, 0},   {0, true, 150, 0},
        {TEXT_ALIGN_BOTTOM, false, 0, 71},   {TEXT_ALIGN_MIDDLE, false, 0, 35},
        {TEXT_ALIGN_RIGHT | TEXT_ALIGN_MIDDLE, false, 150, 35}, {8, false, 0, 0},
    };
    for (const auto& c : cases) {
        const cVector3 offset = TextAlignmentOffset(c.flags, rect, bounds, c.invert);
        EXPECT_EQ(offset.x, c.x) << c.flags << " " << c.invert;
        EXPECT_EQ(offset.y, c.y) << c.flags << " " << c.invert;
    }
}

} // namespace
