// Fonts for tests: imported from XML text, or read from bytes as a pack entry would be.
#pragma once

#include "graphics/font/FontResource.h"
#include "io/MemoryStream.h"
#include "resource/ResourceSource.h"
#include "support/ByteStreams.h"
#include "xml/XmlDocument.h"

#include <memory>
#include <string>

// The root element of the text is the font's description element.
inline std::unique_ptr<cFontResource> FontFromXml(const std::string& xml, const std::string& name = "test_font")
{
    auto font = std::make_unique<cFontResource>(name, cResourceSource());
    XmlDocument document;
    if (document.Parse(xml.data(), xml.size()))
        font->LoadFromXml(&document.GetRoot());
    return font;
}

inline cResourceSource BytesSource(const Bytes& bytes)
{
    auto* stream = new cMemoryStream(StreamOf(bytes));
    return cResourceSource(cCountedRef<cStream>(stream), "", "", false);
}

inline Bytes FontBytes(cFontResource& font)
{
    cMemoryStream written;
    font.WriteData(written);
    return BytesOf(written);
}

// The font of the layout tests: letters and digits 8 pixels wide with a pixel of bearing
// on each side (advance 10), line height 10, space 5; '.' advances 3; 'W' lies on the
// second texture. Glyph k of the list starts at x = 8k, so a quad's u names its glyph.
inline std::string LayoutFontXml(bool withDot = true)
{
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVXYZ0123456789?";
    std::string xml = "<resource space=\"5\"><texture name=\"page0\"/><texture name=\"page1\"/>";
    for (size_t k = 0; k < letters.size(); ++k)
        xml += "<symbol char=\"" + std::to_string(int(letters[k])) + "\" rect=\"" + std::to_string(8 * k) + " 0 " +
               std::to_string(8 * k + 8) + " 10\" left=\"1\" right=\"1\"/>";
    xml += "<symbol char=\"87\" rect=\"0 20 8 30\" left=\"1\" right=\"1\" tex_id=\"1\"/>";
    if (withDot)
        xml += "<symbol char=\"46\" rect=\"496 0 498 10\" right=\"1\"/>";
    return xml + "</resource>";
}
