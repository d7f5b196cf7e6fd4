// The text half of the graphics: fonts by integer id, the layout rectangle and
// switches, layout of UTF-16 texts into text buffers, and formatted printing
// through its own buffer. The draw itself belongs to the device's implementation.
#pragma once

#include "graphics/material/MaterialRef.h"
#include "graphics/text/TextBuffer.h"
#include "graphics/text/TextLayout.h"
#include "math/Color.h"
#include "platform/gfx/GfxTypes.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class cFontResource;

class cGraphicsTextBase
{
public:
    // PrintF formats at most this many UTF-16 units, the terminator included.
    static constexpr size_t kPrintUnits = 1000;

    cGraphicsTextBase();
    virtual ~cGraphicsTextBase();
    cGraphicsTextBase(const cGraphicsTextBase&) = delete;
    cGraphicsTextBase& operator=(const cGraphicsTextBase&) = delete;

    // Maps the id to the registered font of that name, replacing an earlier mapping; an
    // unknown name changes nothing. The map holds no references: ids keep the name and find
    // the font registered under it, so a font whose group is gone is no longer found.
    void AddFont(int32_t id, const std::string& name);
    // An unknown id logs and gives the font of the smallest id; null when no font is mapped.
    cFontResource* GetFont(int32_t id) const;
    void SetFontFiltering(int32_t id, bool noFilter);
    // The id -> font name map, to be put back later with ReplaceFonts.
    const std::map<int32_t, std::string>& FontNames() const { return m_fonts; }
    void ReplaceFonts(std::map<int32_t, std::string> fonts) { m_fonts = std::move(fonts); }
    bool HasGlyph(int32_t id, char16_t character) const;
    // The own buffer's font for PrintF.
    void SelectFont(int32_t id);

    // The advances of the characters in the buffer's font (a missing one as its replacement
    // when the buffer asks for replacing); 0 without a font.
    float TextWidth(const cTextBuffer& buffer, const char16_t* characters, uint32_t count) const;
    // Lays the text out into the buffer (TEXT_LAYOUT_* flags); the rectangle's width is the
    // line width of multi-line layout. Without a font the buffer is left empty.
    void LayoutText(const sGfxRect& rect, cTextBuffer& buffer, std::u16string_view text, uint32_t layoutFlags);
    // Formats (see FormatWide), lays the text out in the layout rectangle with the flags,
    // which also become the own buffer's flags, and draws it in the colour.
    void PrintF(int32_t flags, const cColor& colour, const char16_t* format, ...);
    void PrintText(int32_t flags, const cColor& colour, std::u16string_view text);
    // Nothing is drawn for a buffer without a font.
    virtual void DrawTextBuffer(cTextBuffer& buffer, const cColor& colour) = 0;

    void SetLayoutRect(const sGfxRect& rect) { m_layoutRect = rect; }
    const sGfxRect& GetLayoutRect() const { return m_layoutRect; }
    void SetInvertHorizontal(bool invert) { m_invertHorizontal = invert; }
    bool GetInvertHorizontal() const { return m_invertHorizontal; }
    void SetSkipWrap(bool skip) { m_skipWrap = skip; }
    bool GetSkipWrap() const { return m_skipWrap; }
    cTextBuffer& GetOwnBuffer() { return m_buffer; }

protected:
    // One layer of texture x current colour, source-alpha blending; made on first use,
    // when the graphics exist.
    cMaterial& TextMaterial();

private:
    // The font mapped to the id, without the message; null when there is none.
    cFontResource* FindFont(int32_t id) const;

    std::map<int32_t, std::string> m_fonts;
    sGfxRect m_layoutRect;
    bool m_invertHorizontal = false;
    bool m_skipWrap = false;
    cTextBuffer m_buffer;
    cMaterialRef m_material;
    cTextLayout m_layout;
    std::vector<sGlyphPage> m_pages;
};
