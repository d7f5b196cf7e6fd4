/*
 * Lays text out into a buffer and hands the buffer to the device's draw. LayoutText gives each
 * glyph texture a block of equal size in one vertex buffer, records a range for each block that
 * has quads, and skips the work when the buffer already holds the same layout. PrintF formats and
 * passes on to PrintText, which sets the flags, lays out and draws with the own buffer. SelectFont
 * has to give that buffer a font first, or nothing appears.
 */
#include "graphics/text/GraphicsTextBase.h"

#include "core/Logger.h"
#include "core/WideFormat.h"
#include "graphics/DirectXTexture.h"
#include "graphics/font/FontResource.h"
#include "graphics/material/Material.h"
#include "resource/ResourceRegistry.h"
#include "text/ReplaceMissingCharacter.h"

#include <cstdarg>

namespace {

// Far more than any text on screen; keeps the worst-case buffer size within 32 bits.
constexpr uint64_t kMaxTextVertices = 1u << 24;

sGlyphPage PageOf(const GlyphTextureHandle& handle)
{
    const cTextureResource* resource = handle.Get();
    const cDirectXTexture* texture = resource ? resource->GetTexture() : nullptr;
    // A texture that is null or empty still gives a default page, so pages and glyph textures keep
    // the same indices.
    if (!texture || texture->IsEmpty())
        return {};
    return {float(texture->GetContentWidth()), float(texture->GetContentHeight())};
}

} // namespace

cGraphicsTextBase::cGraphicsTextBase() = default;

cGraphicsTextBase::~cGraphicsTextBase() = default;

void cGraphicsTextBase::AddFont(int32_t id, const std::string& name)
{
    if (cFontResource::TypeRegistry().Find(name))
        m_fonts[id] = name;
}

cFontResource* cGraphicsTextBase::FindFont(int32_t id) const
{
    const auto found = m_fonts.find(id);
    if (found == m_fonts.end())
        return nullptr;
    return static_cast<cFontResource*>(cFontResource::TypeRegistry().Find(found->second));
}

cFontResource* cGraphicsTextBase::GetFont(int32_t id) const
{
    if (m_fonts.count(id))
        return FindFont(id);
    LOG_MESSAGE("Font : %i , wasn't found\n", id);
    // The map is ordered, so its first entry has the smallest id. The result can still be null if
    // that font is no longer registered.
    return m_fonts.empty() ? nullptr : FindFont(m_fonts.begin()->first);
}

void cGraphicsTextBase::SetFontFiltering(int32_t id, bool noFilter)
{
    if (cFontResource* font = FindFont(id))
        font->SetFiltering(!noFilter);
}

bool cGraphicsTextBase::HasGlyph(int32_t id, char16_t character) const
{
    const cFontResource* font = FindFont(id);
    return font && font->HasGlyph(character);
}

void cGraphicsTextBase::SelectFont(int32_t id)
{
    // An unmapped id is asked for as -1, so a font mapped to -1 acts as the default. Without one,
    // GetFont logs and falls back to the smallest id.
    m_buffer.SetFont(GetFont(m_fonts.count(id) ? id : -1));
}

float cGraphicsTextBase::TextWidth(const cTextBuffer& buffer, const char16_t* characters, uint32_t count) const
{
    const cFontResource* font = buffer.GetFont();
    const bool replace = buffer.GetFlags() & TEXT_REPLACE_MISSING;
    float width = 0.0f;
    for (uint32_t i = 0; font && i < count; ++i)
        width += font->GetAdvance(replace ? ReplaceMissingCharacter(characters[i], *font) : characters[i]);
    return width;
}

void cGraphicsTextBase::LayoutText(const sGfxRect& rect, cTextBuffer& buffer, std::u16string_view text,
                                   uint32_t layoutFlags)
{
    std::vector<cTextBuffer::sRange>& ranges = buffer.Ranges();
    cTextLayoutInputs& laidOutFrom = buffer.LaidOutFrom();
    const cFontResource* font = buffer.GetFont();
    if (!font) {
        ranges.clear();
        laidOutFrom.Forget();
        return;
    }
    cDirectXVertexBuffer& vertices = buffer.Vertices();
    const uint32_t length = cTextLayout::TextLength(text);
    const std::vector<GlyphTextureHandle>& textures = font->GlyphTextures();
    m_pages.clear();
    for (const GlyphTextureHandle& texture : textures)
        m_pages.push_back(PageOf(texture));

    sTextLayoutRequest request;
    request.font = font;
    request.text = text.substr(0, length);
    request.layoutFlags = layoutFlags;
    request.bufferFlags = buffer.GetFlags();
    request.maxWidth = float(rect.right - rect.left);
    request.invertHorizontal = m_invertHorizontal;
    request.skipWrap = m_skipWrap;
    request.pages = m_pages;
    // The quads in the buffer are what this layout would write.
    if (laidOutFrom.Matches(request) && !vertices.IsContentsLost()) {
        // Reached only while the vertex contents survive; after a loss the same request is laid
        // out again. The bounds are put back because callers can change them through the buffer.
        buffer.Bounds() = laidOutFrom.Bounds();
        if (!(layoutFlags & TEXT_LAYOUT_SINGLE_LINE))
            buffer.SetLineHeight(laidOutFrom.LineHeight());
        return;
    }
    // Both are reset before the early returns below, so a layout that stops there leaves a buffer
    // that draws nothing and is laid out afresh next time.
    ranges.clear();
    laidOutFrom.Forget();
    if (length == 0) {
        vertices.SetCount(0);
        return;
    }
    const uint32_t quadsPerPage = cTextLayout::QuadsPerPage(length, layoutFlags);
    // The product is taken in 64 bits so that it cannot wrap before the limit test. Three pages of
    // 100 quads reserve 3 * 100 * 4 = 1200 vertices.
    const uint64_t vertexCount = uint64_t(m_pages.size()) * quadsPerPage * 4;
    if (vertexCount > kMaxTextVertices) {
        LOG_WARNING("text of %u characters is too long to lay out", unsigned(length));
        vertices.SetCount(0);
        return;
    }
    vertices.SetCount(uint32_t(vertexCount));
    // Zero vertices, as with a font that has no glyph textures, is not a failure: the layout still
    // runs, with a null pointer, and its bounds are stored. A null lock for a nonzero count ends
    // the call.
    auto* locked = static_cast<sTextVertex*>(vertexCount > 0 ? vertices.Lock(0, 0, 0) : nullptr);
    if (vertexCount > 0 && !locked)
        return;

    m_layout.Run(request, locked);
    buffer.Bounds() = m_layout.Bounds();
    if (!(layoutFlags & TEXT_LAYOUT_SINGLE_LINE))
        buffer.SetLineHeight(m_layout.LineHeight());
    const std::vector<uint32_t>& counts = m_layout.QuadCounts();
    for (size_t t = 0; t < counts.size(); ++t) {
        if (counts[t] == 0)
            continue;
        cTextBuffer::sRange& range = ranges.emplace_back();
        // The start comes from the texture's block, not from the quads used before it. With 100
        // quads a page, texture 2 starts at index 2 * 100 * 6 = 1200, and 7 quads there make 14
        // primitives.
        range.startIndex = int32_t(t * quadsPerPage * 6);
        range.primitiveCount = int32_t(counts[t] * 2);
        range.texture = textures[t];
    }
    if (locked) {
        vertices.Unlock();
        vertices.MarkContentsRewritten();
    }
    // Kept last, when quads and ranges are complete, so that a later call cannot match unfinished
    // work.
    laidOutFrom.Keep(request, buffer.Bounds(), m_layout.LineHeight());
}

void cGraphicsTextBase::PrintF(int32_t flags, const cColor& colour, const char16_t* format, ...)
{
    char16_t text[kPrintUnits];
    va_list args;
    va_start(args, format);
    const size_t length = FormatWide(text, kPrintUnits, format, args);
    va_end(args);
    PrintText(flags, colour, std::u16string_view(text, length));
}

void cGraphicsTextBase::PrintText(int32_t flags, const cColor& colour, std::u16string_view text)
{
    // The flags are set before the layout because LayoutText also reads them from the buffer. One
    // value serves as both buffer flags and layout flags.
    m_buffer.SetFlags(flags);
    LayoutText(m_layoutRect, m_buffer, text, uint32_t(flags));
    DrawTextBuffer(m_buffer, colour);
}

cMaterial& cGraphicsTextBase::TextMaterial()
{
    // A material that has no blend is replaced as well, so a reference from an earlier call may
    // not outlive the next one.
    if (!m_material || !m_material->GetBlend()) {
        m_material.Reset(new cMaterial());
        m_material->CreateFromTexture(nullptr);
        m_material->SetBlendMode(1);
    }
    return *m_material;
}
