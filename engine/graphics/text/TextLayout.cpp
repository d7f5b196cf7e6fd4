#include "graphics/text/TextLayout.h"

#include "graphics/font/FontResource.h"
#include "text/ReplaceMissingCharacter.h"

#include <algorithm>

namespace {

constexpr char16_t kDot = u'.';
constexpr std::u16string_view kEllipsisText = u"...";

} // namespace

uint32_t cTextLayout::QuadsPerPage(uint32_t length, uint32_t layoutFlags)
{
    const bool truncates = (layoutFlags & TEXT_LAYOUT_TRUNCATE) && !(layoutFlags & TEXT_LAYOUT_SINGLE_LINE);
    return length + (truncates ? uint32_t(kEllipsisText.size()) : 0);
}

uint32_t cTextLayout::TextLength(std::u16string_view text)
{
    return uint32_t(std::min(text.find(u'\0'), text.size()));
}

void cTextLayout::Run(const sTextLayoutRequest& request, sTextVertex* vertices)
{
    m_font = request.font;
    m_pages = request.pages;
    m_vertices = vertices;
    m_quadsPerPage = QuadsPerPage(TextLength(request.text), request.layoutFlags);
    m_quadCounts.assign(m_pages.size(), 0);
    m_lines.clear();
    m_bounds.Reset();
    m_lineHeight = float(m_font->GetLineHeight()) * m_font->GetScale();
    const bool tableValid = m_tableFont == m_font && m_tableGeneration == m_font->GetGeneration() &&
                            std::equal(m_pages.begin(), m_pages.end(), m_tablePages.begin(), m_tablePages.end(),
                                       [](const sGlyphPage& a, const sGlyphPage& b) {
                                           return a.width == b.width && a.height == b.height;
                                       });
    if (!tableValid) {
        m_tableFont = m_font;
        m_tableGeneration = m_font->GetGeneration();
        m_tablePages.assign(m_pages.begin(), m_pages.end());
        for (uint32_t code = 0; code < m_quadTable.size(); ++code)
            MakeQuad(m_font->GetGlyph(code), m_quadTable[code]);
    }
    if (request.layoutFlags & TEXT_LAYOUT_SINGLE_LINE) {
        RunSingleLine(request);
        return;
    }
    TokenizeText(request.text, m_tokens);
    Distribute(request);
    Place(request);
}

void cTextLayout::MakeQuad(const Glyph* glyph, sGlyphQuad& quad) const
{
    quad = sGlyphQuad();
    if (!glyph)
        return;
    quad.present = true;
    quad.leftBearing = glyph->leftBearing;
    quad.rightBearing = glyph->rightBearing;
    quad.width = float(glyph->right - glyph->left) * m_font->GetScale();
    // The sum in the order of the font's own advance, so widths agree to the bit.
    quad.advance = quad.width + glyph->leftBearing + glyph->rightBearing;
    if (glyph->textureIndex < 0 || size_t(glyph->textureIndex) >= m_pages.size())
        return;
    const sGlyphPage& page = m_pages[size_t(glyph->textureIndex)];
    if (page.width <= 0.0f || page.height <= 0.0f)
        return;
    quad.drawn = true;
    quad.page = uint32_t(glyph->textureIndex);
    quad.uLeft = float(glyph->left) / page.width;
    quad.uRight = float(glyph->right) / page.width;
    quad.vTop = float(glyph->top) / page.height;
    quad.vBottom = float(glyph->bottom) / page.height;
    // Multi-line text samples one row more below the glyph.
    quad.vBottomMultiLine = (float(glyph->bottom) + 1.0f) / page.height;
}

const cTextLayout::sGlyphQuad& cTextLayout::QuadOf(char16_t c)
{
    if (c < m_quadTable.size())
        return m_quadTable[c];
    MakeQuad(m_font->GetGlyph(c), m_otherQuad);
    return m_otherQuad;
}

float cTextLayout::PutGlyph(const sGlyphQuad& glyph, float x, float y, bool multiLine)
{
    x += glyph.leftBearing;
    const float right = x + glyph.width;
    const float next = x + (glyph.width + glyph.rightBearing);
    if (glyph.drawn) {
        uint32_t& count = m_quadCounts[glyph.page];
        if (count < m_quadsPerPage) {
            sTextVertex* quad = m_vertices + (size_t(glyph.page) * m_quadsPerPage + count) * 4;
            ++count;
            const float vBottom = multiLine ? glyph.vBottomMultiLine : glyph.vBottom;
            const float top = y + m_lineHeight;
            quad[0] = {x, y, 0.0f, glyph.uLeft, vBottom};
            quad[1] = {x, top, 0.0f, glyph.uLeft, glyph.vTop};
            quad[2] = {right, top, 0.0f, glyph.uRight, glyph.vTop};
            quad[3] = {right, y, 0.0f, glyph.uRight, vBottom};
        }
    }
    return next;
}

void cTextLayout::RunSingleLine(const sTextLayoutRequest& request)
{
    const uint32_t length = TextLength(request.text);
    float x = 0.0f;
    for (uint32_t i = 0; i < length; ++i) {
        const char16_t c = request.text[i];
        if (c == u' ') {
            x += float(m_font->GetSpace());
            continue;
        }
        const sGlyphQuad& glyph = QuadOf(c);
        if (glyph.present)
            x = PutGlyph(glyph, x, 0.0f, false);
    }
    m_bounds = cBoundingBox({0.0f, 0.0f, 0.0f}, {std::max(x, 0.0f), m_lineHeight, 0.0f});
}

float cTextLayout::TokenWidth(const sTextLayoutRequest& request, const sTextToken& token)
{
    if (token.blank)
        return float(m_font->GetSpace()) * float(token.count);
    float width = 0.0f;
    for (uint32_t i = 0; i < token.count; ++i)
        width += QuadOf(request.text[token.start + i]).advance;
    return width;
}

void cTextLayout::Distribute(const sTextLayoutRequest& request)
{
    const bool truncate = request.layoutFlags & TEXT_LAYOUT_TRUNCATE;
    m_placed.clear();
    m_lines.assign(1, sLine());
    auto startLine = [this] {
        const uint32_t end = uint32_t(m_placed.size());
        m_lines.push_back({end, end, 0.0f});
    };
    auto join = [this](const sTextToken& token) {
        m_placed.push_back(token);
        m_lines.back().end = uint32_t(m_placed.size());
    };
    bool ellipsis = false;
    for (size_t i = 0; i < m_tokens.size(); ++i) {
        const sTextToken& token = m_tokens[i];
        if (token.lineBreak) {
            if (truncate) {
                ellipsis = true;
                break;
            }
            startLine();
            continue;
        }
        const float width = TokenWidth(request, token);
        sLine& line = m_lines.back();
        if (request.skipWrap || request.maxWidth > line.width + width) {
            join(token);
            m_lines.back().width += width;
            continue;
        }
        const bool lineEmpty = line.begin == line.end;
        if (lineEmpty)
            join(token);
        if (truncate) {
            ellipsis = true;
            break;
        }
        startLine();
        // A word that did not fit goes first on the new line; a blank at the break is dropped.
        if (!lineEmpty && !token.blank)
            --i;
    }
    // Without a '.' glyph the text is cut without the ellipsis.
    if (ellipsis && m_font->GetGlyph(kDot))
        join({false, false, kEllipsis, uint32_t(kEllipsisText.size())});
}

void cTextLayout::Place(const sTextLayoutRequest& request)
{
    const bool replace = request.bufferFlags & TEXT_REPLACE_MISSING;
    const int32_t alignment = request.bufferFlags & TEXT_ALIGN_HORIZONTAL;
    float y = float(m_lines.size() - 1) * m_lineHeight;
    float minX = 0.0f, maxX = 0.0f;
    bool first = true;
    for (const sLine& line : m_lines) {
        const float room = request.maxWidth - line.width;
        float x = 0.0f;
        if (alignment == TEXT_ALIGN_RIGHT)
            x = request.invertHorizontal ? 0.0f : room;
        else if (alignment == TEXT_ALIGN_CENTER)
            x = room * 0.5f;
        else
            x = request.invertHorizontal ? room : 0.0f;
        minX = first ? x : std::min(minX, x);
        first = false;
        for (uint32_t t = line.begin; t < line.end; ++t) {
            const sTextToken& token = m_placed[t];
            if (token.blank) {
                x += float(m_font->GetSpace()) * float(token.count);
                continue;
            }
            const std::u16string_view characters = token.start == kEllipsis
                                                        ? kEllipsisText
                                                        : request.text.substr(token.start, token.count);
            for (char16_t c : characters) {
                const sGlyphQuad* glyph = &QuadOf(c);
                if (!glyph->present && replace)
                    glyph = &QuadOf(ReplaceMissingCharacter(c, *m_font));
                if (glyph->present)
                    x = PutGlyph(*glyph, x, y, true);
            }
        }
        maxX = std::max(maxX, x);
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
        offset.y = float((rect.bottom - rect.top) / 2) - bounds.max.y * 0.5f;
        break;
    default:
        break;
    }
    return offset;
}
