// Fonts: the binary form of packs, and the XML that describes a font. Whatever is read
// must write the same bytes again when read back, and must lay out without harm.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "graphics/font/FontData.h"
#include "graphics/font/FontResource.h"
#include "graphics/text/TextLayout.h"
#include "io/MemoryStream.h"
#include "resource/XmlResource.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace fuzz_font {

namespace {

cMemoryStream Written(const sFontData& font)
{
    cMemoryStream written;
    if (!WriteFontData(written, font))
        std::abort();
    written.Seek(0, STREAM_SEEK_BEGIN);
    return written;
}

void RequireBinaryRoundTrip(const sFontData& font)
{
    cMemoryStream first = Written(font);
    sFontData again;
    if (!ReadFontData(first, again) || !first.IsEnd()) {
        std::fprintf(stderr, "a font does not read back from its binary form\n");
        std::abort();
    }
    cMemoryStream second = Written(again);
    if (first.Size() != second.Size() || std::memcmp(first.Data(), second.Data(), first.Size()) != 0) {
        std::fprintf(stderr, "a font writes other bytes after a round trip\n");
        std::abort();
    }
}

// A multi-line and a single-line layout of a text with every glyph of the font, on pages
// of a fixed size.
void LayOut(const cFontResource& font)
{
    std::u16string text = u"Hello world\r\n\t...";
    for (const auto& entry : font.Glyphs())
        text += char16_t(entry.first);
    const std::vector<sGlyphPage> pages(font.TextureNames().size(), sGlyphPage{256, 256});
    cTextLayout layout;
    for (uint32_t flags : {uint32_t(TEXT_LAYOUT_TRUNCATE), uint32_t(TEXT_LAYOUT_SINGLE_LINE), 0u}) {
        std::vector<sTextVertex> vertices(pages.size() * cTextLayout::QuadsPerPage(uint32_t(text.size()), flags) * 4);
        sTextLayoutRequest request;
        request.font = &font;
        request.text = text;
        request.layoutFlags = flags;
        request.bufferFlags = TEXT_ALIGN_CENTER | TEXT_REPLACE_MISSING;
        request.maxWidth = 100.0f;
        request.pages = pages;
        layout.Run(request, vertices.data());
    }
}

} // namespace

static int TestOneInput(const uint8_t* data, size_t size)
{
    cMemoryStream binary;
    FillFuzzStream(binary, data, size);
    sFontData font;
    if (ReadFontData(binary, font))
        RequireBinaryRoundTrip(font);

    cXmlResource description("fuzz", cResourceSource());
    if (!description.Document().Parse(data, size))
        return 0;
    cFontResource imported("fuzz", cResourceSource());
    imported.LoadFromXml(&description.Document().GetRoot());
    RequireBinaryRoundTrip(imported.Data());
    if (imported.TextureNames().size() <= 64)
        LayOut(imported);
    return 0;
}

static const cFuzzTarget kTarget("fuzz_font", &TestOneInput, nullptr);

}  // namespace fuzz_font
