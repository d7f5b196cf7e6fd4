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
    if (request.layoutFlags & TEXT_LAYOUT_SINGLE_LINE) {
        RunSingleLine(request);
        return;
    }
    TokenizeText(request.text, m_tokens);
    Distribute(request);
    Place(request);
}

float cTextLayout::PutGlyph(const Glyph& glyph, float x, float y, float bottomOffset)
{
    const float width = float(glyph.right - glyph.left) * m_font->GetScale();
    if (glyph.textureIndex < 0 || size_t(glyph.textureIndex) >= m_pages.size())
        return width;
    const sGlyphPage& page = m_pages[size_t(glyph.textureIndex)];
    if (page.width <= 0.0f || page.height <= 0.0f)
        return width;
    uint32_t& count = m_quadCounts[size_t(glyph.textureIndex)];
    if (count >= m_quadsPerPage)
        return width;
    sTextVertex* quad = m_vertices + (size_t(glyph.textureIndex) * m_quadsPerPage + count) * 4;
    ++count;
    const float uLeft = float(glyph.left) / page.width, uRight = float(glyph.right) / page.width;
    const float vTop = float(glyph.top) / page.height;
    const float vBottom = (float(glyph.bottom) + bottomOffset) / page.height;
    const float top = y + m_lineHeight;
    quad[0] = {x, y, 0.0f, uLeft, vBottom};
    quad[1] = {x, top, 0.0f, uLeft, vTop};
    quad[2] = {x + width, top, 0.0f, uRight, vTop};
    quad[3] = {x + width, y, 0.0f, uRight, vBottom};
    return width;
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
        const Glyph* glyph = m_font->GetGlyph(c);
        if (!glyph)
            continue;
        x += glyph->leftBearing;
        x += PutGlyph(*glyph, x, 0.0f, 0.0f) + glyph->rightBearing;
    }
    m_bounds = cBoundingBox({0.0f, 0.0f, 0.0f}, {std::max(x, 0.0f), m_lineHeight, 0.0f});
}

float cTextLayout::TokenWidth(const sTextLayoutRequest& request, const sTextToken& token) const
{
    if (token.blank)
        return float(m_font->GetSpace()) * float(token.count);
    float width = 0.0f;
    for (uint32_t i = 0; i < token.count; ++i)
        width += m_font->GetAdvance(request.text[token.start + i]);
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
                if (replace && !m_font->HasGlyph(c))
                    c = ReplaceMissingCharacter(c, *m_font);
                const Glyph* glyph = m_font->GetGlyph(c);
                if (!glyph)
                    continue;
                x += glyph->leftBearing;
                x += PutGlyph(*glyph, x, y, 1.0f) + glyph->rightBearing;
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
