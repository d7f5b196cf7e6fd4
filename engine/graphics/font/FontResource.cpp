/*
 * Fills a font from its binary form or from XML and serves glyph lookups. Both ways update m_data,
 * then call IndexGlyphs and ResolveGlyphTextures. m_direct holds pointers into the glyph table, so
 * GetGlyph must not be called between a replacement of m_data and IndexGlyphs. Unload drops just
 * the texture handles, so glyph lookups go on working.
 */
#include "graphics/font/FontResource.h"

#include "core/Logger.h"
#include "core/StringHelpers.h"
#include "io/MemoryStream.h"
#include "resource/ResourceRegistry.h"
#include "xml/XmlNode.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

cFontResource::cFontResource(const std::string& name, const cResourceSource& source) : cResource(name, source)
{
    m_handlers.SetXmlElementHandler("texture", MakeDelegate(this, &cFontResource::OnTextureElement));
    m_handlers.SetXmlElementHandler("symbol", MakeDelegate(this, &cFontResource::OnSymbolElement));
}

cFontResource::~cFontResource() = default;

cResourceRegistry& cFontResource::TypeRegistry()
{
    static cResourceRegistry registry;
    return registry;
}

bool cFontResource::Load()
{
    cMemoryStream bytes;
    // Only bytes that were read but do not parse count as damage; when the source cannot be read,
    // m_data keeps what it held.
    if (Source().ReadInto(bytes) && !ReadFontData(bytes, m_data)) {
        LOG_WARNING("font %s: damaged font data (%u bytes), the font has no glyphs", Name().c_str(),
                    unsigned(bytes.Size()));
        m_data = sFontData();
    }
    IndexGlyphs();
    ResolveGlyphTextures();
    return true;
}

bool cFontResource::Unload()
{
    m_glyphTextures.clear();
    return true;
}

bool cFontResource::WriteData(cStream& output)
{
    return WriteFontData(output, m_data);
}

void cFontResource::LoadFromXml(XmlNode* element)
{
    if (!element)
        return;
    m_data = sFontData();
    m_data.space = StringToInt(GetXmlAttribute(element, "space", "3"));
    m_data.scale = StringToFloat(GetXmlAttribute(element, "scale", "1.0"));
    m_data.upper = ParseBool(GetXmlAttribute(element, "upper", "false"));
    m_handlers.DispatchXmlElements(element->GetFirstChild());
    IndexGlyphs();
    ResolveGlyphTextures();
}

void cFontResource::OnTextureElement(XmlNode* element)
{
    // Names keep the order in which their elements are dispatched; a symbol's tex_id counts into
    // this list from 0.
    m_data.textureNames.push_back(GetXmlAttribute(element, "name"));
}

void cFontResource::OnSymbolElement(XmlNode* element)
{
    const XmlNode* code = element->FindAttribute("char");
    const XmlNode* rect = element->FindAttribute("rect");
    Glyph read;
    // %i takes hexadecimal with 0x and octal with a leading 0, so 010 is read as 8.
    if (!code || !rect ||
        std::sscanf(std::string(rect->GetValue()).c_str(), "%i %i %i %i", &read.left, &read.top, &read.right, &read.bottom) != 4) {
        LOG_WARNING("font %s: symbol without char or a rect of four numbers skipped", Name().c_str());
        return;
    }
    // A repeated char replaces the earlier glyph whole, while lineHeight keeps the largest height
    // seen so far.
    Glyph& glyph = m_data.glyphs[static_cast<uint32_t>(StringToInt(code->GetValue()))];
    glyph = read;
    glyph.leftBearing = StringToFloat(GetXmlAttribute(element, "left", "0"));
    glyph.rightBearing = StringToFloat(GetXmlAttribute(element, "right", "0"));
    glyph.textureIndex = StringToInt(GetXmlAttribute(element, "tex_id", "0"));
    m_data.lineHeight = std::max(m_data.lineHeight, glyph.bottom - glyph.top);
}

void cFontResource::ResolveGlyphTextures()
{
    m_glyphTextures.clear();
    m_glyphTextures.resize(m_data.textureNames.size());
    cResourceRegistry& textures = cTextureResource::TypeRegistry();
    for (size_t i = 0; i < m_data.textureNames.size(); ++i)
        m_glyphTextures[i].Set(textures.Find(m_data.textureNames[i]));
}

void cFontResource::IndexGlyphs()
{
    // Unique across fonts, so that a cache never takes a new font for an old one.
    static std::atomic<uint32_t> s_generations{0};
    // The increment comes first, so generations start at 1 and a font not yet indexed still has 0.
    m_generation = ++s_generations;
    // Entries stay in place when the table grows, but replacing m_data frees them, hence the
    // rebuild of each pointer, null where the font has no glyph.
    for (uint32_t code = 0; code < kDirectCodes; ++code)
        m_direct[code] = FindGlyph(code);
}

const Glyph* cFontResource::FindGlyph(uint32_t code) const
{
    const auto found = m_data.glyphs.find(code);
    return found == m_data.glyphs.end() ? nullptr : &found->second;
}

float cFontResource::GetAdvance(uint32_t code) const
{
    const Glyph* glyph = GetGlyph(code);
    if (!glyph)
        return 0.0f;
    // Only the width is scaled: left 10, right 22, scale 0.5 and bearings of 1 each give 12 x 0.5
    // + 2 = 8.
    return float(glyph->right - glyph->left) * m_data.scale + glyph->leftBearing + glyph->rightBearing;
}
