// A laid-out text ready to draw: its font, one vertex buffer sized for the worst case
// (every character on every glyph texture) so that each texture's quads lie together,
// and one range per glyph texture in use. It keeps what its quads were laid out from,
// so that a layout of the same again writes nothing.
#pragma once

#include "graphics/DirectXVertexBuffer.h"
#include "graphics/font/FontResource.h"
#include "graphics/text/TextLayoutInputs.h"
#include "math/BoundingBox.h"

#include <cstdint>
#include <vector>

class cTextBuffer
{
public:
    static constexpr int32_t kFvf = D3DFVF_XYZ | D3DFVF_TEX1;

    // The quads of one glyph texture: indices of the shared quad index buffer.
    struct sRange
    {
        int32_t startIndex = 0;
        int32_t primitiveCount = 0;
        GlyphTextureHandle texture;
    };

    cTextBuffer();
    cTextBuffer(const cTextBuffer&) = delete;
    cTextBuffer& operator=(const cTextBuffer&) = delete;

    // Holds a reference of the font (the first loads it and its glyph textures). Another
    // font drops the ranges of the old one's layout, and their glyph textures, and the
    // next layout writes its quads anew.
    void SetFont(cFontResource* font);
    cFontResource* GetFont() const { return m_font.Get(); }
    // Alignment bits and the glyph fallback (TEXT_ALIGN_*, TEXT_REPLACE_MISSING).
    void SetFlags(int32_t flags) { m_flags = flags; }
    int32_t GetFlags() const { return m_flags; }

    cDirectXVertexBuffer& Vertices() { return m_vertices; }
    std::vector<sRange>& Ranges() { return m_ranges; }
    const std::vector<sRange>& Ranges() const { return m_ranges; }
    cBoundingBox& Bounds() { return m_bounds; }
    const cBoundingBox& Bounds() const { return m_bounds; }
    // The scaled line height of the last multi-line layout.
    float GetLineHeight() const { return m_lineHeight; }
    void SetLineHeight(float lineHeight) { m_lineHeight = lineHeight; }
    cTextLayoutInputs& LaidOutFrom() { return m_laidOutFrom; }

private:
    cResourceHandleOf<cFontResource> m_font;
    cDirectXVertexBuffer m_vertices;
    std::vector<sRange> m_ranges;
    cBoundingBox m_bounds;
    float m_lineHeight = 0.0f;
    int32_t m_flags = 0;
    cTextLayoutInputs m_laidOutFrom;
};
