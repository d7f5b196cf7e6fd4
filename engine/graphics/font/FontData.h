// What a font holds, and its binary form (little-endian):
//   u32 n, n texture names (u32 byte length, the bytes); u32 line height;
//   u32 g, g glyphs (u32 code, i32 left, top, right, bottom, texture index, f32 left and
//   right bearing); u32 space; f32 scale; u8 upper.
// While the byte-swap flag is set the writer reverses every 32-bit field, floats included.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class cStream;

// One glyph: its rectangle in texture pixels (right and bottom exclusive), the glyph
// texture it lies on, and the space added before and after it.
struct Glyph
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t textureIndex = 0;
    float leftBearing = 0.0f;
    float rightBearing = 0.0f;

    bool operator==(const Glyph& other) const = default;
};

// Glyphs by UTF-16 code unit.
using GlyphTable = std::unordered_map<uint32_t, Glyph>;

struct sFontData
{
    static constexpr int32_t kDefaultSpace = 3;

    std::vector<std::string> textureNames;
    GlyphTable glyphs;
    // The largest glyph height, unscaled.
    int32_t lineHeight = 0;
    // The advance of a blank, in pixels.
    int32_t space = kDefaultSpace;
    float scale = 1.0f;
    // Kept with the font; nothing draws differently for it.
    bool upper = false;

    bool operator==(const sFontData& other) const = default;
};

// False when the stream took fewer bytes than written.
bool WriteFontData(cStream& stream, const sFontData& font);
// Reads the whole form from the stream's position. False when a field is missing or a
// count is more than the bytes left could hold; the font is then unchanged.
bool ReadFontData(cStream& stream, sFontData& font);
