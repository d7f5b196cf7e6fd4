// Bitmap fonts ("font"): glyph rectangles cut from one or more textures, with
// bearings, a space width, a line height and a scale. Described fonts come from
// XML; packs hold the binary form that WriteData writes.
#pragma once

#include "graphics/TextureResource.h"
#include "graphics/font/FontData.h"
#include "resource/Resource.h"
#include "resource/ResourceHandle.h"
#include "text/GlyphLookup.h"
#include "xml/XmlElementHandlers.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using GlyphTextureHandle = cResourceHandleOf<cTextureResource>;

class cFontResource : public cResource, public cGlyphLookup
{
public:
    cFontResource(const std::string& name, const cResourceSource& source);
    ~cFontResource() override;
    static cResourceRegistry& TypeRegistry();

    // Reads the binary form. Damaged data (a count beyond the bytes left, a missing field)
    // leaves the font without glyphs and textures and logs; the textures are resolved
    // either way.
    bool Load() override;
    // Releases the glyph textures; the glyphs stay.
    bool Unload() override;
    cResourceRegistry& Registry() override { return TypeRegistry(); }
    // Glyphs in code order, so the same font always writes the same bytes.
    bool WriteData(cStream& output) override;
    // Replaces what an earlier import or load left.
    void LoadFromXml(XmlNode* element) override;
    const char* TypeName() const override { return "font"; }

    const Glyph* GetGlyph(uint32_t code) const { return code < kDirectCodes ? m_direct[code] : FindGlyph(code); }
    // (right - left) x scale + both bearings; 0 without a glyph.
    float GetAdvance(uint32_t code) const;
    bool HasGlyph(char16_t character) const override { return GetGlyph(character) != nullptr; }

    const std::vector<GlyphTextureHandle>& GlyphTextures() const { return m_glyphTextures; }
    const sFontData& Data() const { return m_data; }
    const std::vector<std::string>& TextureNames() const { return m_data.textureNames; }
    const GlyphTable& Glyphs() const { return m_data.glyphs; }
    int32_t GetLineHeight() const { return m_data.lineHeight; }
    int32_t GetSpace() const { return m_data.space; }
    float GetScale() const { return m_data.scale; }
    bool IsUpper() const { return m_data.upper; }
    bool HasFiltering() const { return m_filtering; }
    // Changes whenever the glyphs change (an import, a load), for caches of glyph data; no
    // two fonts share a generation.
    uint32_t GetGeneration() const { return m_generation; }
    void SetFiltering(bool filtering) { m_filtering = filtering; }

private:
    // Layout asks for a glyph per character: the common codes are looked up directly.
    static constexpr uint32_t kDirectCodes = 256;

    const Glyph* FindGlyph(uint32_t code) const;
    // After every change of the glyph table.
    void IndexGlyphs();
    void OnTextureElement(XmlNode* element);
    void OnSymbolElement(XmlNode* element);
    // One handle per texture name, in order; a name without texture keeps an empty handle.
    void ResolveGlyphTextures();

    std::vector<GlyphTextureHandle> m_glyphTextures;
    sFontData m_data;
    std::array<const Glyph*, kDirectCodes> m_direct{};
    uint32_t m_generation = 0;
    bool m_filtering = true;
    XmlElementHandlers m_handlers;
};
