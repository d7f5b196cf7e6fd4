/*
 * Turns a text into textured quads, written as raw vertices into one block per glyph texture. Run
 * sets the shared members, brings the glyph table up to date and points a cursor at each block,
 * then takes one of two paths: RunSingleLine places glyphs directly, while Distribute cuts the
 * text into m_lines and Place draws these from the top down. Both paths end in PutGlyph, and the
 * distance each cursor moved gives the quad counts. Measuring and drawing are separate passes, so
 * AdvanceOf and RareGlyph have to agree on how a missing character is replaced.
 */
#include "graphics/text/TextLayout.h"

#include "graphics/font/FontResource.h"
#include "graphics/text/TextTokenizer.h"
#include "text/ReplaceMissingCharacter.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr char16_t kDot = u'.';
constexpr uint32_t kEllipsisDots = 3;

uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

} // namespace

// All characters may come from the same texture, so each block has room for the whole text. A text
// of 10 units takes 10 quads, or 13 with truncation; single line wins when both flags are set.
uint32_t cTextLayout::QuadsPerPage(uint32_t length, uint32_t layoutFlags)
{
    const bool truncates = (layoutFlags & TEXT_LAYOUT_TRUNCATE) && !(layoutFlags & TEXT_LAYOUT_SINGLE_LINE);
    return length + (truncates ? kEllipsisDots : 0);
}

uint32_t cTextLayout::TextLength(std::u16string_view text)
{
    // Eight units at a time up to the eight holding the first 0.
    typedef uint16_t Units __attribute__((vector_size(16)));
    size_t start = 0;
    for (; start + 8 <= text.size(); start += 8) {
        Units units;
        std::memcpy(&units, text.data() + start, sizeof(units));
        const auto zeros = units == Units{};
        uint64_t halves[2];
        std::memcpy(halves, &zeros, sizeof(halves));
        if (halves[0] | halves[1])
            break;
    }
    // The search resumes at start, which covers both the eight that stopped the loop and a tail
    // shorter than eight. With the first 0 at unit 13 the loop stops at 8 and find returns 13;
    // without a 0, npos is cut to the size.
    return uint32_t(std::min(text.find(u'\0', start), text.size()));
}

void cTextLayout::Run(const sTextLayoutRequest& request, sTextVertex* vertices)
{
    m_font = request.font;
    m_pages = request.pages;
    m_lineHeight = float(m_font->GetLineHeight()) * m_font->GetScale();
    m_replaceMissing = request.bufferFlags & TEXT_REPLACE_MISSING;
    m_bounds.Reset();
    m_lines.clear();
    // Needs m_font and m_pages set, since the quads it makes hold scaled widths and texture
    // coordinates.
    PrepareGlyphs();
    const std::u16string_view text = request.text;
    const uint32_t quadsPerPage = QuadsPerPage(uint32_t(text.size()), request.layoutFlags);
    m_cursors.resize(m_pages.size());
    for (size_t t = 0; t < m_cursors.size(); ++t) {
        m_cursors[t].next = vertices + t * quadsPerPage * 4;
        m_cursors[t].end = m_cursors[t].next + quadsPerPage * 4;
    }
    if (request.layoutFlags & TEXT_LAYOUT_SINGLE_LINE) {
        RunSingleLine(text);
    } else {
        Distribute(request);
        Place(request);
    }
    m_quadCounts.resize(m_pages.size());
    for (size_t t = 0; t < m_cursors.size(); ++t)
        m_quadCounts[t] = uint32_t(m_cursors[t].next - (vertices + t * quadsPerPage * 4)) / 4;
}

void cTextLayout::PrepareGlyphs()
{
    // The pages are compared with an owned copy, because m_pages merely views the caller's array,
    // which may hold other sizes at the next run.
    if (m_tableFont == m_font && m_tableGeneration == m_font->GetGeneration() &&
        std::ranges::equal(m_pages, m_tablePages))
        return;
    m_tableFont = m_font;
    m_tableGeneration = m_font->GetGeneration();
    m_tablePages.assign(m_pages.begin(), m_pages.end());
    for (uint32_t code = 0; code < m_quadTable.size(); ++code)
        MakeQuad(m_font->GetGlyph(code), m_quadTable[code]);
}

void cTextLayout::MakeQuad(const Glyph* glyph, sGlyphQuad& quad) const
{
    // Clears what an earlier glyph left, as m_otherQuad is used again for characters past the
    // table. A missing glyph then stays all 0, its advance included.
    quad = sGlyphQuad();
    if (!glyph)
        return;
    quad.present = true;
    quad.leftBearing = glyph->leftBearing;
    quad.width = float(glyph->right - glyph->left) * m_font->GetScale();
    quad.widthAndRight = quad.width + glyph->rightBearing;
    // The sum in the order of the font's own advance, so widths agree to the bit.
    quad.advance = quad.width + glyph->leftBearing + glyph->rightBearing;
    // The glyph stays present but not drawn: it moves the pen by its metrics and writes no quad.
    if (glyph->textureIndex < 0 || size_t(glyph->textureIndex) >= m_pages.size())
        return;
    const sGlyphPage& page = m_pages[size_t(glyph->textureIndex)];
    if (page.width <= 0.0f || page.height <= 0.0f)
        return;
    quad.drawn = true;
    quad.page = uint32_t(glyph->textureIndex);
    const uint32_t uLeft = Bits(float(glyph->left) / page.width);
    const uint32_t uRight = Bits(float(glyph->right) / page.width);
    const uint32_t vTop = Bits(float(glyph->top) / page.height);
    // Multi-line text samples one row more below the glyph.
    const uint32_t vBottom = Bits((float(glyph->bottom) + 1.0f) / page.height);
    quad.vBottom = float(glyph->bottom) / page.height;
    // The vertices (x, y, z, u, v): left bottom, left top, right top, right bottom.
    quad.lanes[0] = Lanes{0, 0, 0, uLeft};
    // Four vertices of five floats make 20 floats, so vertices straddle the lanes: this one holds
    // v of the first vertex, then x, y and z of the second.
    quad.lanes[1] = Lanes{vBottom, 0, 0, 0};
    quad.lanes[2] = Lanes{uLeft, vTop, 0, 0};
    quad.lanes[3] = Lanes{0, uRight, vTop, 0};
    quad.lanes[4] = Lanes{0, 0, uRight, vBottom};
}

// The reference for a character past the table points to m_otherQuad and holds until the next such
// call.
const cTextLayout::sGlyphQuad& cTextLayout::QuadOf(char16_t c)
{
    if (c < m_quadTable.size()) [[likely]]
        return m_quadTable[c];
    MakeQuad(m_font->GetGlyph(c), m_otherQuad);
    return m_otherQuad;
}

float cTextLayout::AdvanceOf(char16_t c) const
{
    // A replaced character takes the room of the glyph that draws it.
    if (c < m_quadTable.size()) [[likely]] {
        const sGlyphQuad& quad = m_quadTable[c];
        if (quad.present || !m_replaceMissing) [[likely]]
            return quad.advance;
    } else if (!m_replaceMissing || m_font->GetGlyph(c)) {
        return m_font->GetAdvance(c);
    }
    return m_font->GetAdvance(ReplaceMissingCharacter(c, *m_font));
}

cTextLayout::sRowLanes cTextLayout::RowAt(float y) const
{
    const uint32_t bottom = Bits(y), top = Bits(y + m_lineHeight);
    return {Lanes{0, bottom, 0, 0}, Lanes{0, 0, top, 0}, Lanes{0, 0, 0, top}, Lanes{}, Lanes{bottom, 0, 0, 0}};
}

inline float cTextLayout::PutGlyph(const sGlyphQuad& glyph, float x, const sRowLanes& row, bool singleLine,
                                  sPageCursor* cursor)
{
    // With bearings 1 and 2 and width 8, x = 10 gives a quad from 11 to 19 and returns 21.
    x += glyph.leftBearing;
    const float right = x + glyph.width;
    const float next = x + glyph.widthAndRight;
    if (cursor && cursor->next != cursor->end) {
        // Where x, right and the single-line bottom go in the quad's lanes. Each slot is set
        // in one source only (the others hold 0 bits there), so OR puts the quad together.
        static constexpr Lanes kLeft[5] = {{~0u, 0, 0, 0}, {0, ~0u, 0, 0}, {}, {}, {}};
        static constexpr Lanes kRight[5] = {{}, {}, {0, 0, ~0u, 0}, {0, 0, 0, ~0u}, {}};
        static constexpr Lanes kBottom[5] = {{}, {~0u, 0, 0, 0}, {}, {}, {0, 0, 0, ~0u}};
        const Lanes left = Lanes{} + Bits(x), rightLanes = Lanes{} + Bits(right);
        const Lanes bottom = Lanes{} + Bits(glyph.vBottom);
        auto* to = reinterpret_cast<unsigned char*>(cursor->next);
        for (int i = 0; i < 5; ++i) {
            Lanes lanes = glyph.lanes[i] | row.lanes[i] | (left & kLeft[i]) | (rightLanes & kRight[i]);
            // The stored quads carry the multi-line v, so this slot is already set and has to be
            // cleared before the OR.
            if (singleLine)
                lanes = (lanes & ~kBottom[i]) | (bottom & kBottom[i]);
            std::memcpy(to + i * sizeof(Lanes), &lanes, sizeof(Lanes));
        }
        cursor->next += 4;
    }
    return next;
}

void cTextLayout::RunSingleLine(std::u16string_view text)
{
    const sRowLanes row = RowAt(0.0f);
    float x = 0.0f;
    for (const char16_t c : text) {
        // A tab is no blank on this path but is looked up as a glyph. A character without a glyph
        // is skipped, with no advance and no replacement.
        if (c == u' ') {
            x += float(m_font->GetSpace());
            continue;
        }
        const sGlyphQuad& glyph = QuadOf(c);
        if (glyph.present)
            x = PutGlyph(glyph, x, row, true, glyph.drawn ? &m_cursors[glyph.page] : nullptr);
    }
    m_bounds = cBoundingBox({0.0f, 0.0f, 0.0f}, {std::max(x, 0.0f), m_lineHeight, 0.0f});
}

// Fills lines greedily with one token pending: the next is read once this one is placed or
// dropped, so a word that did not fit is tried again on the next line. With maxWidth 100, a word
// of 60, a blank of 10 and a word of 40 give a first line of width 70, blank included, and the
// second word starts the next line.
void cTextLayout::Distribute(const sTextLayoutRequest& request)
{
    const bool truncate = request.layoutFlags & TEXT_LAYOUT_TRUNCATE;
    const bool skipWrap = request.skipWrap;
    const float maxWidth = request.maxWidth;
    const float space = float(m_font->GetSpace());
    const auto advanceOf = [this](char16_t c) { return AdvanceOf(c); };
    cTextTokenizer tokenizer(request.text);
    sTextToken token;
    sLine line;
    bool more = tokenizer.Next(token, advanceOf);
    while (more) {
        if (token.lineBreak) {
            if (truncate) {
                line.ellipsis = true;
                break;
            }
            m_lines.push_back(line);
            line = sLine();
            more = tokenizer.Next(token, advanceOf);
            continue;
        }
        const float width = token.blank ? space * float(token.count) : token.width;
        // Strict, so a token that ends exactly at maxWidth does not fit.
        const bool fits = skipWrap || maxWidth > line.width + width;
        const bool lineEmpty = line.begin == line.end;
        // A token that does not fit an empty line takes it anyway, without adding its width.
        if (fits || lineEmpty) {
            if (lineEmpty)
                line.begin = token.start;
            line.end = token.start + token.count;
        }
        if (fits) {
            line.width += width;
            more = tokenizer.Next(token, advanceOf);
            continue;
        }
        if (truncate) {
            line.ellipsis = true;
            break;
        }
        m_lines.push_back(line);
        line = sLine();
        // A word that did not fit goes first on the new line; a blank at the break is dropped.
        if (lineEmpty || token.blank)
            more = tokenizer.Next(token, advanceOf);
    }
    // Without a '.' glyph the text is cut without the ellipsis.
    line.ellipsis = line.ellipsis && m_font->GetGlyph(kDot);
    // Pushed even for an empty text, so m_lines has at least one entry, which Place needs for
    // front() and size() - 1.
    m_lines.push_back(line);
}

inline void cTextLayout::sPen::SwitchPage(uint32_t to)
{
    // The old cursor must be stored before page changes, or its quads would be overwritten when
    // that texture comes up again.
    HandBack();
    page = to;
    cursor = cursors[page];
}

inline void cTextLayout::sPen::HandBack()
{
    if (page != kNoPage)
        cursors[page] = cursor;
    page = kNoPage;
}

float cTextLayout::LineStart(const sTextLayoutRequest& request, const sLine& line)
{
    // With maxWidth 200 and a line of 120 the room is 80: without inversion a right-aligned line
    // starts at 80, and a centred one starts at 40.
    const float room = request.maxWidth - line.width;
    switch (request.bufferFlags & TEXT_ALIGN_HORIZONTAL) {
    case TEXT_ALIGN_RIGHT:
        return request.invertHorizontal ? 0.0f : room;
    case TEXT_ALIGN_CENTER:
        return room * 0.5f;
    default:
        return request.invertHorizontal ? room : 0.0f;
    }
}


inline void cTextLayout::Draw(sPen& pen, const sGlyphQuad& glyph)
{
    if (glyph.drawn && glyph.page != pen.page) [[unlikely]]
        pen.SwitchPage(glyph.page);
    pen.x = PutGlyph(glyph, pen.x, pen.row, false, glyph.drawn ? &pen.cursor : nullptr);
}

inline void cTextLayout::Step(sPen& pen)
{
    const char16_t c = *pen.next++;
    if (c > u' ' && c < m_quadTable.size() && m_quadTable[c].drawn) [[likely]] {
        Draw(pen, m_quadTable[c]);
    } else if (cTextTokenizer::IsBlank(c)) {
        uint32_t count = 1;
        for (; !pen.Done() && cTextTokenizer::IsBlank(*pen.next); ++pen.next)
            ++count;
        // One product for the whole run, as Distribute measures it, rather than a sum that rounds
        // at each blank. A tab counts as one blank.
        pen.x += m_space * float(count);
    } else if (const sGlyphQuad* glyph = RareGlyph(c)) {
        Draw(pen, *glyph);
    }
}

const cTextLayout::sGlyphQuad* cTextLayout::RareGlyph(char16_t c)
{
    const sGlyphQuad* glyph = &QuadOf(c);
    // The same replacement that AdvanceOf measures. The second lookup may overwrite m_otherQuad,
    // whose missing glyph is no longer needed.
    if (!glyph->present && m_replaceMissing)
        glyph = &QuadOf(ReplaceMissingCharacter(c, *m_font));
    return glyph->present ? glyph : nullptr;
}

float cTextLayout::PlaceLine(const sTextLayoutRequest& request, const sLine& line, float y)
{
    sPen pen;
    pen.next = request.text.data() + line.begin;
    pen.end = request.text.data() + line.end;
    pen.x = LineStart(request, line);
    pen.row = RowAt(y);
    pen.cursors = m_cursors.data();
    while (!pen.Done())
        Step(pen);
    // The dots below use m_cursors directly, and the next line's pen loads from it; without this
    // they would write over the line's quads.
    pen.HandBack();
    if (line.ellipsis) {
        const sGlyphQuad& dot = QuadOf(kDot);
        for (uint32_t i = 0; i < kEllipsisDots; ++i)
            pen.x = PutGlyph(dot, pen.x, pen.row, false, dot.drawn ? &m_cursors[dot.page] : nullptr);
    }
    return pen.x;
}

void cTextLayout::Place(const sTextLayoutRequest& request)
{
    m_space = float(m_font->GetSpace());
    // Lines go down from the top: three lines of height 20 sit at y = 40, 20 and 0.
    float y = float(m_lines.size() - 1) * m_lineHeight;
    float minX = LineStart(request, m_lines.front()), maxX = 0.0f;
    for (const sLine& line : m_lines) {
        minX = std::min(minX, LineStart(request, line));
        maxX = std::max(maxX, PlaceLine(request, line, y));
        y -= m_lineHeight;
    }
    m_bounds = cBoundingBox({minX, 0.0f, 0.0f}, {maxX, float(m_lines.size()) * m_lineHeight, 0.0f});
}

cVector3 TextAlignmentOffset(int32_t flags, const sGfxRect& rect, const cBoundingBox& bounds, bool invertHorizontal)
{
    cVector3 offset{0.0f, 0.0f, 0.0f};
    switch (flags & TEXT_ALIGN_HORIZONTAL) {
    case TEXT_ALIGN_RIGHT:
        offset.x = invertHorizontal ? 0.0f : float(rect.right) - bounds.max.x;
        break;
    case TEXT_ALIGN_CENTER:
        // A rectangle 200 wide and bounds from 10 to 110 give (200 - 100) * 0.5 - 10 = 40, which
        // moves the block to 50 up to 150.
        offset.x = (float(rect.right - rect.left) - (bounds.max.x - bounds.min.x)) * 0.5f - bounds.min.x;
        break;
    default:
        offset.x = invertHorizontal ? float(rect.right) - bounds.max.x : 0.0f;
        break;
    }
    switch (flags & TEXT_ALIGN_VERTICAL) {
    case TEXT_ALIGN_BOTTOM:
        offset.y = float(rect.bottom) - (bounds.max.y - bounds.min.y);
        break;
    case TEXT_ALIGN_MIDDLE:
        // A height of 101 halves to 50; bounds up to 40 then give an offset of 30.
        offset.y = float((rect.bottom - rect.top) / 2) - bounds.max.y * 0.5f;
        break;
    default:
        break;
    }
    return offset;
}
