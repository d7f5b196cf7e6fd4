// The flat colours of the yard's models: one texture of swatches that the texture
// generator paints and the model generator points faces at, so that a face takes its
// colour (and any shading) from the swatch its texture coordinates name.
#pragma once

#include <cstdint>

enum eYardColour : uint8_t
{
    YC_PAVING,
    YC_KERB,
    YC_ROOF_RED,
    YC_ROOF_RED_SHADE,
    YC_ROOF_BLUE,
    YC_ROOF_BLUE_SHADE,
    YC_WALL,
    YC_WOOD,
    YC_WOOD_SHADE,
    YC_WATER,
    YC_WATER_LIGHT,
    YC_STONE,
    YC_STONE_SHADE,
    YC_LEAF,
    YC_LEAF_SHADE,
    YC_YELLOW,
    YC_ORANGE,
    YC_WHITE,
    YC_DARK,
    YC_RED,
    YC_SAND,
    YC_SOIL,
    YC_GOLD,
    YC_GOLD_SHADE,
    YC_PINK,
    YC_TEAL,
    YC_GLASS,
    YC_SKIN,
    YC_GREEN_SIGN,
    YC_BLUE_SIGN,
    // Translucent: drawn blended over what lies below.
    YC_GLOW,
    YC_SHADOW,
    YC_HIGHLIGHT,
    // Nothing shows: for shapes that only take clicks.
    YC_CLEAR,
    // Added later, kept last so that the swatches above stay where they are.
    YC_ROOF_TEAL,
    YC_ROOF_TEAL_SHADE,
    YC_ROOF_SLATE,
    YC_ROOF_SLATE_SHADE,
    YC_TERRACOTTA,
    YC_TERRACOTTA_SHADE,
    YC_PURPLE,
    YC_PURPLE_SHADE,
    YC_WINDOW,
    YC_COUNT
};

struct sYardSwatch
{
    uint8_t a, r, g, b;
};

// In the order of eYardColour.
inline constexpr sYardSwatch kYardSwatches[YC_COUNT] = {
    {255, 206, 196, 176}, {255, 128, 118, 106}, {255, 196, 76, 56},   {255, 150, 54, 42},  {255, 66, 118, 186},
    {255, 44, 84, 144},   {255, 238, 228, 204}, {255, 156, 106, 64},  {255, 108, 70, 42},  {255, 64, 164, 222},
    {255, 150, 214, 242}, {255, 176, 176, 182}, {255, 124, 124, 134}, {255, 74, 154, 72},  {255, 44, 112, 52},
    {255, 248, 210, 64},  {255, 238, 142, 44},  {255, 250, 250, 248}, {255, 44, 44, 56},   {255, 218, 56, 52},
    {255, 226, 202, 144}, {255, 142, 112, 82},  {255, 242, 192, 44},  {255, 186, 138, 24}, {255, 232, 126, 164},
    {255, 44, 172, 162},  {255, 176, 222, 240}, {255, 236, 190, 150}, {255, 60, 170, 90},  {255, 60, 120, 210},
    {140, 255, 236, 120}, {90, 20, 24, 36},     {120, 255, 255, 255}, {0, 255, 255, 255},  {255, 52, 156, 164},
    {255, 30, 110, 122},  {255, 96, 102, 128},  {255, 64, 68, 94},    {255, 220, 122, 68}, {255, 170, 84, 48},
    {255, 146, 88, 184},  {255, 100, 58, 138},  {255, 58, 92, 140},
};

// The swatch texture: 8 x 8 swatches of 16 pixels, row by row.
inline constexpr uint32_t kYardSwatchPixels = 16;
inline constexpr uint32_t kYardSwatchesPerRow = 8;
inline constexpr uint32_t kYardPaletteSize = kYardSwatchPixels * kYardSwatchesPerRow;

// The texture coordinates of the swatch's centre.
inline void YardSwatchCentre(eYardColour colour, float& u, float& v)
{
    const uint32_t column = colour % kYardSwatchesPerRow, row = colour / kYardSwatchesPerRow;
    u = (float(column) + 0.5f) / float(kYardSwatchesPerRow);
    v = (float(row) + 0.5f) / float(kYardSwatchesPerRow);
}
