// Writes the demo fonts: DejaVu Sans (fonts-dejavu-core) rasterised with FreeType into
// one glyph texture per font (white, coverage in alpha; the flying money's two in their
// colours, figures only) and the font's resource description. Every glyph cell is one
// line high with the baseline at the same row, since text quads are a line high; cells
// keep a clear pixel to their right and two below, which scaled text samples. Covers
// the space, the Latin, Greek and Cyrillic letters DejaVu draws, the typographic marks
// of the texts and the Hebrew letters: player names are typed in any of them.
// The fonts' licence is written beside them.
#include "DejaVuLicence.h"
#include "common/GeneratedFiles.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
// The atlas grows wider until it is no taller than wide.
constexpr uint32_t kMinTextureWidth = 256;
constexpr uint32_t kMaxTextureWidth = 2048;
// Clear rows between glyph rows: a scaled text's filtering reaches past one, and the
// letters with marks above fill a cell's top row.
constexpr int32_t kRowGap = 2;

struct sFontStyle
{
    const char* name;  // the font resource; its texture adds "_glyphs"
    const char* file;
    uint32_t pixels;
    // 0xRRGGBB baked into the glyphs, for texts that carry their meaning in their colour;
    // 0 leaves them white for the text's own colour.
    uint32_t colour = 0;
    // Only these characters; null for the whole set.
    const char* characters = nullptr;
};

// The flying money's signed amounts, and the info panels' income against the full income.
constexpr const char* kAmountCharacters = "0123456789+-.,/";

constexpr sFontStyle kStyles[] = {
    {"font_body", "DejaVuSans.ttf", 16},
    {"font_button", "DejaVuSans-Bold.ttf", 20},
    {"font_heading", "DejaVuSans-Bold.ttf", 28},
    {"font_gain", "DejaVuSans-Bold.ttf", 26, 0x46D246, kAmountCharacters},
    {"font_loss", "DejaVuSans-Bold.ttf", 26, 0xF04B3C, kAmountCharacters},
};

std::vector<uint32_t> Characters(const sFontStyle& style)
{
    std::vector<uint32_t> codes;
    if (style.characters) {
        for (const char* c = style.characters; *c; ++c)
            codes.push_back(uint32_t(uint8_t(*c)));
        return codes;
    }
    // The space is an empty cell whose advance is the font's space.
    struct sRange
    {
        uint32_t first, last;
    };
    static constexpr sRange kRanges[] = {
        {0x20, 0x7E},                   // ASCII
        {0xA0, 0x24F},                  // Latin-1, Latin Extended-A and -B
        {0x370, 0x3FF},                 // Greek
        {0x400, 0x52F},                 // Cyrillic and its supplement
        {0x5D0, 0x5EA},                 // the Hebrew letters, final forms included
        {0x1E00, 0x1EFF},               // Latin Extended Additional
        {0x1F00, 0x1FFF},               // Greek Extended
    };
    for (const sRange& range : kRanges)
        for (uint32_t code = range.first; code <= range.last; ++code)
            codes.push_back(code);
    // Ellipsis, en and em dash, single and double quotes, euro, bullet.
    for (uint32_t code : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu})
        codes.push_back(code);
    return codes;
}

struct sGlyphCell
{
    uint32_t code;
    int32_t left, top, right, bottom;
    int32_t leftBearing, rightBearing;
};

struct sRenderedFont
{
    std::vector<uint8_t> pixels;  // grey and alpha per pixel, or red, green, blue and alpha when coloured
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<sGlyphCell> cells;
    int32_t space = 0;
};

size_t PixelChannels(const sFontStyle& style)
{
    return style.colour != 0 ? 4 : 2;
}

uint32_t NextPowerOfTwo(uint32_t value)
{
    uint32_t power = 1;
    while (power < value)
        power *= 2;
    return power;
}

bool Render(FT_Library library, const sFontStyle& style, sRenderedFont& font)
{
    FT_Face face = nullptr;
    if (FT_New_Face(library, (std::string(kFontFolder) + style.file).c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "cannot open %s%s (package fonts-dejavu-core)\n", kFontFolder, style.file);
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, style.pixels);
    const int32_t ascender = int32_t((face->size->metrics.ascender + 63) >> 6);
    const int32_t descender = int32_t((-face->size->metrics.descender + 63) >> 6);
    const int32_t lineHeight = ascender + descender;
    if (FT_Load_Char(face, ' ', FT_LOAD_DEFAULT) == 0)
        font.space = int32_t((face->glyph->advance.x + 32) >> 6);

    struct sPlaced
    {
        sGlyphCell cell;
        std::vector<uint8_t> coverage;
        uint32_t pitch, rows;
        int32_t bitmapTop;
    };
    std::vector<sPlaced> placed;
    for (uint32_t code : Characters(style)) {
        if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0 || FT_Get_Char_Index(face, code) == 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int32_t width = int32_t(bitmap.width);
        const int32_t advance = int32_t((slot->advance.x + 32) >> 6);
        // Combining marks draw over the letter before them: a cell of their own cannot.
        if (advance <= 0)
            continue;
        sPlaced glyph;
        glyph.cell = {code, 0, 0, width, lineHeight, slot->bitmap_left, advance - slot->bitmap_left - width};
        glyph.pitch = uint32_t(bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch);
        glyph.rows = bitmap.rows;
        glyph.bitmapTop = slot->bitmap_top;
        glyph.coverage.assign(bitmap.buffer, bitmap.buffer + size_t(glyph.pitch) * bitmap.rows);
        placed.push_back(glyph);
    }
    // Shelf packing, row by row, in character order.
    int32_t y = 0;
    for (font.width = kMinTextureWidth;; font.width *= 2) {
        int32_t x = 0;
        y = 0;
        for (sPlaced& glyph : placed) {
            const int32_t width = glyph.cell.right - glyph.cell.left;
            if (x + width + 1 > int32_t(font.width)) {
                x = 0;
                y += lineHeight + kRowGap;
            }
            glyph.cell.left = x;
            glyph.cell.top = y;
            glyph.cell.right = x + width;
            glyph.cell.bottom = y + lineHeight;
            x += width + 1;
        }
        if (NextPowerOfTwo(uint32_t(y + lineHeight + kRowGap)) <= font.width || font.width >= kMaxTextureWidth)
            break;
    }
    FT_Done_Face(face);

    font.height = NextPowerOfTwo(uint32_t(y + lineHeight + kRowGap));
    const size_t channels = PixelChannels(style);
    const uint8_t colour[3] = {uint8_t(style.colour >> 16), uint8_t(style.colour >> 8), uint8_t(style.colour)};
    font.pixels.assign(size_t(font.width) * font.height * channels, 0);
    for (size_t i = 0; i < font.pixels.size(); i += channels)
        for (size_t c = 0; c + 1 < channels; ++c)
            font.pixels[i + c] = channels == 2 ? 255 : colour[c];
    for (const sPlaced& glyph : placed) {
        const sGlyphCell& cell = glyph.cell;
        for (uint32_t row = 0; row < glyph.rows; ++row) {
            // Rows outside the cell (marks above the ascender) are cut.
            const int32_t cellRow = ascender - glyph.bitmapTop + int32_t(row);
            if (cellRow < 0 || cellRow >= lineHeight)
                continue;
            for (int32_t column = 0; column < cell.right - cell.left; ++column) {
                const size_t pixel = size_t(cell.top + cellRow) * font.width + size_t(cell.left + column);
                font.pixels[pixel * channels + channels - 1] = glyph.coverage[size_t(row) * glyph.pitch + size_t(column)];
            }
        }
        font.cells.push_back(cell);
    }
    return true;
}

std::string Description(const sFontStyle& style, const sRenderedFont& font)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<resources>\n";
    text += "\t<resource name=\"" + std::string(style.name) + "\" type=\"font\" space=\"" +
            std::to_string(font.space) + "\" scale=\"1.0\">\n";
    text += "\t\t<texture name=\"" + std::string(style.name) + "_glyphs\"/>\n";
    for (const sGlyphCell& cell : font.cells) {
        char line[160];
        std::snprintf(line, sizeof line, "\t\t<symbol char=\"%u\" rect=\"%d %d %d %d\" left=\"%d\" right=\"%d\"/>\n",
                      unsigned(cell.code), int(cell.left), int(cell.top), int(cell.right), int(cell.bottom),
                      int(cell.leftBearing), int(cell.rightBearing));
        text += line;
    }
    return text + "\t</resource>\n</resources>\n";
}

} // namespace

int main(int argc, char** argv)
{
    const sGeneratorArguments arguments = ParseGeneratorArguments(argc, argv);
    if (!arguments.valid)
        return 2;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "FreeType did not start\n");
        return 1;
    }
    int failures = 0;
    std::set<std::string> written;
    auto writeOrCheck = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        failures += WriteOrCheckFile(arguments, name, bytes) ? 0 : 1;
        written.insert(name);
    };
    for (const sFontStyle& style : kStyles) {
        sRenderedFont font;
        if (!Render(library, style, font)) {
            ++failures;
            continue;
        }
        const std::string description = Description(style, font);
        writeOrCheck(std::string(style.name) + ".resource", std::vector<uint8_t>(description.begin(), description.end()));
        writeOrCheck(std::string(style.name) + "_glyphs.png",
                     EncodePngImage(font.width, font.height, PixelChannels(style) == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_GA,
                                    font.pixels.data()));
    }
    FT_Done_FreeType(library);
    const std::string licence = kDejaVuLicence;
    writeOrCheck(kDejaVuLicenceFile, std::vector<uint8_t>(licence.begin(), licence.end()));
    failures += CheckNoStaleFiles(arguments, written) ? 0 : 1;
    return failures == 0 ? 0 : 1;
}
