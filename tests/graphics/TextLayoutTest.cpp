/*
 * Checks text tokenizing, line layout and block alignment against hand-worked numbers and stored
 * digests. The tokenizer, length and alignment checks stand alone, while the layout tests share a
 * fixture whose Run fills a request, lays the text out into a vertex buffer and turns the quads
 * back into readable lines. A run leaves its vertices and layout in the fixture, so a test can
 * then read single corners, bounds, quad counts or a digest until the next run overwrites them.
 * The letters measured here advance 10 units and start 1 unit after the pen, which is why many
 * expected x values end in 1.
 */
#include "FontTestSupport.h"
#include "graphics/text/TextLayout.h"
#include "graphics/text/TextTokenizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Texture sizes by glyph texture index. Texture coordinates are pixel positions divided by these,
// so changing a size changes the expected u and v values and the stored digests.
constexpr sGlyphPage kPages[] = {{512, 32}, {64, 32}};

TEST(TextLayoutTest, TokensAreBreaksBlankRunsAndWords)
{
    // A token reads {break, blank, start, length}. In "Hi  \tyou" the two spaces and the tab join
    // into one blank run at 2 with length 3, so "you" starts at 5. CR and LF do not join: they
    // give two break tokens of length 1.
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
    for (const auto& c : cases) {
        std::vector<sTextToken> tokens;
        cTextTokenizer tokenizer(c.text);
        // Next fills the token and returns false at the end of the text, so an empty text leaves
        // the list empty and matches the first case.
        for (sTextToken token; tokenizer.Next(token);)
            tokens.push_back(token);
        EXPECT_EQ(tokens, c.tokens) << tokens.size();
    }
}

TEST(TextLayoutTest, TextsEndAtTheirFirstZero)
{
    // Zeros inside and at the edges of the eight-unit steps, and texts without one.
    for (const size_t size : {0u, 1u, 7u, 8u, 9u, 16u, 17u, 40u}) {
        // For size 0 the inner loop does not run, which also keeps size - 1 below from wrapping
        // round.
        const std::u16string text(size, u'a');
        EXPECT_EQ(cTextLayout::TextLength(text), size);
        for (size_t zero = 0; zero < size; ++zero) {
            std::u16string cut = text;
            cut[zero] = 0;
            // A second zero in the last unit makes sure the first one wins, even when both lie in
            // the same step. When zero is size - 1 the two writes hit the same unit.
            cut[size - 1] = 0;
            EXPECT_EQ(cTextLayout::TextLength(cut), zero) << size << " " << zero;
        }
    }
}

// A laid-out text read back from its quads: per line (top first) the glyphs and the
// x where the first one starts.
struct sLine
{
    // Letters in order of x. Blanks have no quad and so do not show up here: "Hello world" on one
    // line reads "Helloworld".
    std::string glyphs;
    float firstX = 0;
    // Compares firstX exactly, without a tolerance, so expected values must be numbers the layout
    // reaches without rounding.
    bool operator==(const sLine& other) const = default;
};

// Lets a failed comparison print a line as "Hello"@6 instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const sLine& line)
{
    return out << '"' << line.glyphs << "\"@" << line.firstX;
}

// Holds the font, textures, layout and vertex buffer for one run at a time. A test may replace
// m_font or clear an entry of m_pages between runs, and the next Run picks the change up.
class TextLayoutRun : public ::testing::Test
{
protected:
    // Lays out the text and rebuilds the lines from the quads alone, so a wrong position or
    // texture coordinate shows up as a wrong letter, order or start. A line without quads, such as
    // the empty one between CR and LF, is missing from the result; LineCount still counts it.
    std::vector<sLine> Run(std::u16string_view text, float maxWidth, uint32_t layoutFlags = 0, int32_t bufferFlags = 0,
                           bool skipWrap = false, bool invert = false)
    {
        sTextLayoutRequest request;
        request.font = m_font.get();
        // The view may hold a zero, so it is cut there first. The cut length also feeds
        // QuadsPerPage below, and both must describe the same text.
        request.text = text.substr(0, cTextLayout::TextLength(text));
        request.layoutFlags = layoutFlags;
        request.bufferFlags = bufferFlags;
        request.maxWidth = maxWidth;
        request.skipWrap = skipWrap;
        request.invertHorizontal = invert;
        request.pages = m_pages;
        // Room for one texture's quads. It depends on the flags as well as the length, because
        // truncation can draw more glyphs than the text has characters.
        const uint32_t perPage = cTextLayout::QuadsPerPage(uint32_t(request.text.size()), layoutFlags);
        // Refilling with -1 wipes the previous run and marks the vertices the layout did not
        // write. Digest covers those too, so a stray write changes it.
        m_vertices.assign(m_pages.size() * perPage * 4, sTextVertex{-1, -1, -1, -1, -1});
        m_layout.Run(request, m_vertices.data());

        // Keyed by the y of a quad's first corner, its bottom edge, with the largest first because
        // y grows upwards. Glyphs of one line must share exactly the same y, or they would split
        // into two rows.
        std::map<float, std::vector<std::pair<float, char>>, std::greater<>> rows;
        for (size_t page = 0; page < m_pages.size(); ++page) {
            for (uint32_t q = 0; q < m_layout.QuadCounts()[page]; ++q) {
                // Blocks lie perPage quads apart, however few quads a texture used. With perPage
                // 3, the first quad of texture 1 is quad 3, at vertex 12.
                const sTextVertex* quad = &m_vertices[(page * perPage + q) * 4];
                rows[quad[0].y].push_back({quad[0].x, GlyphOf(page, *quad)});
            }
        }
        std::vector<sLine> lines;
        for (auto& [y, glyphs] : rows) {
            // Quads arrive grouped by texture, not in reading order: for "aWa" both a's come
            // before the W. Sorting by x puts them back in order.
            std::sort(glyphs.begin(), glyphs.end());
            // A row exists only because a glyph was pushed into it, so front() is valid, and after
            // the sort it is the leftmost glyph.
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
        // Undoes the division by the texture width. The added 0.5 rounds to the nearest pixel,
        // since the product may land just below the whole number.
        const int left = int(corner.u * m_pages[page].width + 0.5f);
        // The left edge alone does not identify a glyph, as two textures can both have one at the
        // same x, so the texture index must match as well. A quad that matches no glyph reads as
        // '#'.
        for (const auto& [code, glyph] : m_font->Glyphs())
            if (glyph.left == left && size_t(glyph.textureIndex) == page)
                return char(code);
        return '#';
    }

    // Everything the run produced, untouched vertices included, as one FNV-1a digest.
    uint64_t Digest() const
    {
        // Starts from the FNV-1a offset basis; the multiplier in mix is the matching 64-bit prime.
        // The order of the mix calls is part of the result, so reordering them invalidates all
        // stored digests.
        uint64_t digest = 0xCBF29CE484222325ull;
        const auto mix = [&digest](const void* data, size_t size) {
            for (size_t i = 0; i < size; ++i)
                digest = (digest ^ static_cast<const unsigned char*>(data)[i]) * 0x100000001B3ull;
        };
        // Raw bytes are hashed, so results that compare equal as floats can still differ here,
        // such as 0.0 and -0.0.
        mix(m_vertices.data(), m_vertices.size() * sizeof(sTextVertex));
        mix(m_layout.QuadCounts().data(), m_layout.QuadCounts().size() * sizeof(uint32_t));
        const cBoundingBox& bounds = m_layout.Bounds();
        mix(&bounds.min, sizeof(bounds.min));
        mix(&bounds.max, sizeof(bounds.max));
        // Copied into locals because mix needs an address to read from.
        const float lineHeight = m_layout.LineHeight();
        const uint32_t lines = m_layout.LineCount();
        mix(&lineHeight, sizeof(lineHeight));
        mix(&lines, sizeof(lines));
        return digest;
    }

    std::unique_ptr<cFontResource> m_font = FontFromXml(LayoutFontXml());
    // A copy, so that a test can blank one texture without touching kPages.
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
    // CR and LF make three lines of height 10, the middle one empty, hence the 30 for the top of
    // the bounds.
    Run(u"A\r\nB", 100);
    EXPECT_EQ(m_layout.LineCount(), 3u);
    EXPECT_EQ(m_layout.Bounds().max.y, 30.0f);
}

TEST_F(TextLayoutRun, TruncationEndsWithAnEllipsisWhenTheFontHasADot)
{
    // "Hello " takes 55 of the 60 and "world" no longer fits, so the text stops there and the dots
    // follow, though they run past the width themselves.
    EXPECT_EQ(Run(u"Hello world again", 60, TEXT_LAYOUT_TRUNCATE), (std::vector<sLine>{{"Hello...", 1}}));
    // The dots follow the blank that fitted.
    const float firstDot = m_vertices[5 * 4].x;
    EXPECT_EQ(firstDot, 55.0f);
    // A first word wider than the line is kept whole rather than cut, and the dots come after it.
    EXPECT_EQ(Run(u"Superlongword x", 30, TEXT_LAYOUT_TRUNCATE), (std::vector<sLine>{{"Superlongword...", 1}}));
    // Three characters, four glyphs: the block keeps room for the dots.
    EXPECT_EQ(Run(u"A\nB", 100, TEXT_LAYOUT_TRUNCATE), (std::vector<sLine>{{"A...", 1}}));

    // This font has no dot, so the text stops at the same places with nothing added.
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
        // The first glyph sits 1 right of the line start. The bounds checked next begin at the
        // line start itself and span the full advance of 40.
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
    // Corners run bottom left, top left, top right, bottom right. The glyph is 8 wide with 1 free
    // on both sides, which makes up its advance of 10, and v is largest at the bottom because
    // texture rows count downwards.
    const sTextVertex expected[4] = {{1, 0, 0, u0, vBottom}, {1, 10, 0, u0, vTop}, {9, 10, 0, u1, vTop}, {9, 0, 0, u1, vBottom}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(m_vertices[size_t(i)].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(m_vertices[size_t(i)].y, expected[i].y) << i;
        EXPECT_FLOAT_EQ(m_vertices[size_t(i)].u, expected[i].u) << i;
        EXPECT_FLOAT_EQ(m_vertices[size_t(i)].v, expected[i].v) << i;
    }
    // Single-line quads stop at the glyph's own height, so the bottom edge samples row 10 instead
    // of 11.
    Run(u"a", 100, TEXT_LAYOUT_SINGLE_LINE);
    EXPECT_FLOAT_EQ(m_vertices[0].v, 10.0f / 32);
}

TEST_F(TextLayoutRun, SingleLineTakesBlanksAsSpaceAndSkipsMissingGlyphs)
{
    // The width of 5 is narrower than one letter, yet nothing wraps in single-line mode.
    EXPECT_EQ(Run(u"a b\u00A7c", 5, TEXT_LAYOUT_SINGLE_LINE), (std::vector<sLine>{{"abc", 1}}));
    // Vertices 4 and 8 are the first corners of the second and third quads. The a takes 10 and the
    // blank 5, so b is at 15 + 1 = 16. The missing character takes no room, so c is at 25 + 1 = 26
    // and the line ends at 35.
    EXPECT_EQ(m_vertices[4].x, 16.0f);
    EXPECT_EQ(m_vertices[8].x, 26.0f);
    EXPECT_EQ(m_layout.Bounds().max.x, 35.0f);

    // With nothing to draw, the bounds have no width but keep the line height of 10.
    EXPECT_TRUE(Run(u"\u00A7\u00A7", 100, TEXT_LAYOUT_SINGLE_LINE).empty());
    EXPECT_EQ(m_layout.QuadCounts(), (std::vector<uint32_t>{0, 0}));
    EXPECT_EQ(m_layout.Bounds().min, (cVector3{0, 0, 0}));
    EXPECT_EQ(m_layout.Bounds().max, (cVector3{0, 10, 0}));
}

TEST_F(TextLayoutRun, EachGlyphTextureFillsItsOwnBlock)
{
    EXPECT_EQ(Run(u"aWa", 100), (std::vector<sLine>{{"aWa", 1}}));
    // Both a's fill the first block and the W the second, so the counts follow the textures and
    // not the text order.
    EXPECT_EQ(m_layout.QuadCounts(), (std::vector<uint32_t>{2, 1}));
    // A texture that is missing draws nothing, but its glyphs keep their room.
    m_pages[1] = {};
    EXPECT_EQ(Run(u"aWa", 100), (std::vector<sLine>{{"aa", 1}}));
    // Vertex 4 is the second a, which is now the second quad of the first block. It stays at 20 +
    // 1 = 21, so the undrawn W still takes its 10.
    EXPECT_EQ(m_vertices[4].x, 21.0f);
}

TEST_F(TextLayoutRun, MissingCharactersAreReplacedOnlyWhenTheBufferAsks)
{
    // Without a replacement bit a missing character takes no room, so t starts the line at 1.
    EXPECT_EQ(Run(u"\u00E9t\u00E9", 100), (std::vector<sLine>{{"t", 1}}));
    EXPECT_EQ(Run(u"\u00E9t\u00E9", 100, 0, 0x40), (std::vector<sLine>{{"ete", 1}}));
    EXPECT_EQ(Run(u"\u00E9t\u4E00", 100, 0, 0x80), (std::vector<sLine>{{"et?", 1}}));
    // Replaced characters take the room of the glyphs drawn for them (10 each): they push
    // right-aligned lines left and wrap lines that would overflow.
    EXPECT_EQ(Run(u"\u00E9t\u4E00", 100, 0, 0x80 | TEXT_ALIGN_RIGHT), (std::vector<sLine>{{"et?", 71}}));
    // 20 + 5 + 20 is exactly 45, which does not fit. If the replaced characters had no width, the
    // text would stay on one line.
    EXPECT_EQ(Run(u"\u00E9\u00E9 \u00E9\u00E9", 45, 0, 0x40), (std::vector<sLine>{{"ee", 1}, {"ee", 1}}));
}

// A font whose sums round: fractional bearings, a scale, glyphs of varied widths on three
// textures, and a glyph beyond the first 256 codes.
std::string RoundingFontXml()
{
    std::string xml = "<resource space=\"4\" scale=\"0.83\"><texture name=\"p0\"/><texture name=\"p1\"/>"
                      "<texture name=\"p2\"/>";
    // Includes the dot that truncation needs and the question mark that can stand in for a missing
    // character. The accented letter in LongText has no glyph here.
    std::string codes = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.?";
    int x = 0;
    for (char c : codes) {
        // Widths run from 5 to 13. For 'a', code 97, the width is 5 + 7 = 12, the left bearing (8
        // - 3) * 0.37 = 1.85, the right one 0, and the texture index 1.
        const int code = int(c), width = 5 + code % 9;
        const std::string left = std::to_string((code * 7 % 11 - 3) * 0.37);
        const std::string right = std::to_string((code * 5 % 7 - 2) * 0.29);
        xml += "<symbol char=\"" + std::to_string(code) + "\" rect=\"" + std::to_string(x) + " " +
               std::to_string(code % 5) + " " + std::to_string(x + width) + " " + std::to_string(13 + code % 4) +
               "\" left=\"" + left + "\" right=\"" + right + "\" tex_id=\"" + std::to_string(code % 3) + "\"/>";
        // x keeps growing across all three textures, so no two glyphs made in this loop share a
        // left edge.
        x += width;
    }
    return xml + "<symbol char=\"8364\" rect=\"3 1 14 16\" left=\"0.61\" right=\"-0.2\" tex_id=\"1\"/></resource>";
}

// Words of varied length with blanks, tabs, accents and breaks between them.
std::u16string LongText()
{
    std::u16string text;
    for (uint32_t word = 0; word < 60; ++word) {
        // Words have 2 to 9 letters. Word 0 becomes an accented e followed by 'd', since (0 * 7 +
        // 1 * 3) % 26 is 3.
        for (uint32_t i = 0; i < 2 + word % 8; ++i)
            text += char16_t((word + i) % 11 == 0 ? u'\u00E9' : u'a' + (word * 7 + i * 3) % 26);
        // Words 12, 25, 38 and 51 end in CR LF. Of the rest, every fifth gets a run of three
        // blanks, including the last word, so the text ends in blanks.
        text += word % 13 == 12 ? u"\r\n" : word % 5 == 4 ? u" \t " : u" ";
    }
    return text;
}

// Pins the full output bit for bit, so a change in the order of float additions fails here even
// where the lines look the same.
TEST_F(TextLayoutRun, LayoutsStayTheSameToTheByte)
{
    // The order matters: the loop below gives fonts before ROUNDING two textures and the others
    // three.
    enum eFont
    {
        WHOLE,
        NO_DOT,
        ROUNDING,
        ROUNDING_THIRD_TEXTURE_MISSING
    };
    // The cases hold views into this string, so it must outlive them.
    const std::u16string longText = LongText();
    struct
    {
        const char* label;
        eFont font;
        std::u16string_view text;
        float maxWidth;
        uint32_t layoutFlags;
        int32_t bufferFlags;
        bool skipWrap, invert;
        // Some digests are equal on purpose. Setting both horizontal bits gives the same result as
        // left alignment, as does right inverted, and left inverted equals right even with the
        // vertical TEXT_ALIGN_MIDDLE set.
        uint64_t digest;
    } cases[] = {
        {"wrap at the exact width", WHOLE, u"Hello world", 105, 0, 0, false, false, 0xca2d944c9fa4ae03ull},
        {"just wider than the text", WHOLE, u"Hello world", 105.5f, 0, TEXT_ALIGN_RIGHT, false, false, 0x25c0071b62ec8052ull},
        {"long tokens", WHOLE, u"ab Superlongword cd Anotherverylongone", 30, 0, 0, false, false, 0x51c752af23cfa257ull},
        {"nothing fits", WHOLE, u"ab cd", 0, 0, TEXT_ALIGN_CENTER, false, false, 0xc6e80205fd38b2cfull},
        {"CR and LF", WHOLE, u"A\r\nB\n\nC\r", 100, 0, TEXT_ALIGN_RIGHT, false, false, 0xa2d95da53cbad455ull},
        {"blanks at breaks", WHOLE, u" \t Hello   world\t\tagain  ", 55, 0, 0, false, false, 0x5a028e7696ba9bf8ull},
        {"skip wrap keeps breaks", WHOLE, u"Hello world\nand more", 20, 0, TEXT_ALIGN_RIGHT, true, false, 0xef19fd0dfbd6a0e1ull},
        {"text ends at 0", WHOLE, std::u16string_view(u"ab\0cd", 5), 100, 0, 0, false, false, 0x1b7050263faff9f5ull},
        {"empty", WHOLE, u"", 100, 0, 0, false, false, 0x899ae245e9e87154ull},
        {"truncate at a word", WHOLE, u"Hello world again", 60, TEXT_LAYOUT_TRUNCATE, 0, false, false, 0x888cecbdeafec3d2ull},
        {"truncate a long first word", WHOLE, u"Superlongword x", 30, TEXT_LAYOUT_TRUNCATE, TEXT_ALIGN_RIGHT, false, false, 0xe8b5d1f9e661f607ull},
        {"truncate at a break", WHOLE, u"A\nB", 100, TEXT_LAYOUT_TRUNCATE, TEXT_ALIGN_CENTER, false, false, 0xec2393d1ffcd4b50ull},
        {"truncate at a blank", WHOLE, u"Hello    world", 62, TEXT_LAYOUT_TRUNCATE, 0, false, true, 0xfc05aa9e7d39b6b3ull},
        {"truncate without a dot", NO_DOT, u"Hello world again", 60, TEXT_LAYOUT_TRUNCATE, 0, false, false, 0x19d7a2a91d5d7933ull},
        {"truncate at a break without a dot", NO_DOT, u"A\nB", 100, TEXT_LAYOUT_TRUNCATE, 0, false, false, 0x6eef811c2e42bbc6ull},
        {"two textures", WHOLE, u"aWa Wow WWW", 50, 0, TEXT_ALIGN_CENTER, false, true, 0x524c57d8a488c683ull},
        {"missing glyphs skipped", WHOLE, u"\u00A7a \u00E9t\u4E00 \u00A7", 100, 0, 0, false, false, 0x2b6c0c6ca174af75ull},
        {"missing glyphs replaced", WHOLE, u"\u00E9t\u00E9 \u4E00x", 100, 0, 0x40, false, false, 0x9f09a019aa4d8c23ull},
        {"replaced by the other bit", WHOLE, u"\u00E9t\u4E00", 100, 0, 0x80 | TEXT_ALIGN_RIGHT, false, false, 0x1c8f4ccf217f9687ull},
        {"single line", WHOLE, u"a b\u00A7c\nW  d", 5, TEXT_LAYOUT_SINGLE_LINE, TEXT_ALIGN_RIGHT, false, false, 0xabf45931a4a633ecull},
        {"single line ignores truncation", WHOLE, u"Hello world", 20, TEXT_LAYOUT_SINGLE_LINE | TEXT_LAYOUT_TRUNCATE, 0, false, false, 0xab94615a98a59167ull},
        {"single line of missing glyphs", WHOLE, u"\u00A7\u00A7", 100, TEXT_LAYOUT_SINGLE_LINE, 0, false, false, 0xf1005626dc97ba65ull},
        {"rounding left", ROUNDING, longText, 211, 0, 0, false, false, 0xd236b39bee1d8567ull},
        {"rounding right", ROUNDING, longText, 211, 0, TEXT_ALIGN_RIGHT, false, false, 0xbaaceae34afa8c63ull},
        {"rounding centre", ROUNDING, longText, 211, 0, TEXT_ALIGN_CENTER, false, false, 0xf60634c162edb096ull},
        {"rounding both bits", ROUNDING, longText, 211, 0, TEXT_ALIGN_HORIZONTAL, false, false, 0xd236b39bee1d8567ull},
        {"rounding left inverted", ROUNDING, longText, 211, 0, TEXT_ALIGN_MIDDLE, false, true, 0xbaaceae34afa8c63ull},
        {"rounding right inverted", ROUNDING, longText, 211, 0, TEXT_ALIGN_RIGHT, false, true, 0xd236b39bee1d8567ull},
        {"rounding centre inverted", ROUNDING, longText, 173.5f, 0, TEXT_ALIGN_CENTER, false, true, 0x79bacdcd76eebcb8ull},
        {"rounding replaced", ROUNDING, longText, 97, 0, 0x40, false, false, 0x33abb684e2752391ull},
        {"rounding skip wrap", ROUNDING, longText, 97, 0, TEXT_ALIGN_RIGHT, true, false, 0xe640115a393c8e0ull},
        {"rounding truncated", ROUNDING, longText, 97, TEXT_LAYOUT_TRUNCATE, TEXT_ALIGN_CENTER, false, false, 0x11ca4598099b2499ull},
        {"rounding single line", ROUNDING, longText, 97, TEXT_LAYOUT_SINGLE_LINE, 0, false, false, 0x644cc7c113ed16beull},
        {"rounding beyond 256", ROUNDING, u"a\u20AC\u20ACb \u20AC.", 1000, 0, 0, false, false, 0x547884f2d8df8c9full},
        {"a texture missing", ROUNDING_THIRD_TEXTURE_MISSING, longText, 211, 0, TEXT_ALIGN_RIGHT, false, false, 0xc3d8fa35b8be16c5ull},
        {"a texture missing, single line", ROUNDING_THIRD_TEXTURE_MISSING, longText, 97, TEXT_LAYOUT_SINGLE_LINE, 0, false, false, 0x5f478ff6a7044fecull},
    };
    // Saved before the loop starts overwriting m_pages.
    const std::vector<sGlyphPage> twoPages = m_pages;
    // The widths and heights are not powers of two, so dividing pixel positions by them rounds,
    // which the digests then capture.
    const std::vector<sGlyphPage> threePages = {{211, 37}, {97, 53}, {300, 19}};
    for (const auto& c : cases) {
        m_font = FontFromXml(c.font == WHOLE ? LayoutFontXml() : c.font == NO_DOT ? LayoutFontXml(false) : RoundingFontXml());
        m_pages = c.font < ROUNDING ? twoPages : threePages;
        if (c.font == ROUNDING_THIRD_TEXTURE_MISSING)
            m_pages[2] = {};
        // The returned lines are not needed; Digest reads what the run left in the fixture.
        Run(c.text, c.maxWidth, c.layoutFlags, c.bufferFlags, c.skipWrap, c.invert);
        // A failure prints the digest actually produced, in the same hex form as the table.
        EXPECT_EQ(Digest(), c.digest) << c.label << ": 0x" << std::hex << Digest();
    }
}

TEST(TextAlignmentTest, BlocksMoveIntoTheRectangleByTheirFlags)
{
    // The odd height makes the middle case round: (101 - 30) / 2 is 35.5 and the offset is 35.
    const sGfxRect rect{0, 0, 200, 101};
    // The block starts at x 10, not 0. Right moves its far edge to the rectangle's, 200 - 50 =
    // 150, and centre gives (200 - 40) / 2 - 10 = 70. Left leaves it where it is, so its offset is
    // 0 and not -10.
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
