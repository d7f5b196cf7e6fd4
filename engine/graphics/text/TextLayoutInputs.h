// What a text buffer's quads were laid out from. A layout asked again with inputs that
// match would write the same quads, so the buffer keeps them: a screen that sets its
// counters and lines every frame lays out only the texts that changed.
#pragma once

#include "graphics/text/TextLayout.h"
#include "math/BoundingBox.h"

#include <cstdint>
#include <string>
#include <vector>

class cTextLayoutInputs
{
public:
    // True when the request is the one kept: the text, the font and its glyphs, the flags,
    // the width, both switches and the glyph textures' sizes.
    bool Matches(const sTextLayoutRequest& request) const;
    // Keeps the request with the bounds and line height its layout made.
    void Keep(const sTextLayoutRequest& request, const cBoundingBox& bounds, float lineHeight);
    void Forget() { m_kept = false; }

    const cBoundingBox& Bounds() const { return m_bounds; }
    float LineHeight() const { return m_lineHeight; }

private:
    std::u16string m_text;
    const cFontResource* m_font = nullptr;
    uint32_t m_fontGeneration = 0;
    uint32_t m_layoutFlags = 0;
    int32_t m_bufferFlags = 0;
    float m_maxWidth = 0.0f;
    bool m_invertHorizontal = false;
    bool m_skipWrap = false;
    std::vector<sGlyphPage> m_pages;
    cBoundingBox m_bounds;
    float m_lineHeight = 0.0f;
    bool m_kept = false;
};
