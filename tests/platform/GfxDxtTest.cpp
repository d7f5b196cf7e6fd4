#include "platform/gfx/GfxDxt.h"
#include "platform/gfx/GfxTypes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An 8-byte colour block: two 5:6:5 end points and sixteen 2-bit indices, row by row.
std::vector<uint8_t> ColourBlock(uint16_t c0, uint16_t c1, uint32_t indices)
{
    return {uint8_t(c0), uint8_t(c0 >> 8), uint8_t(c1), uint8_t(c1 >> 8),
            uint8_t(indices), uint8_t(indices >> 8), uint8_t(indices >> 16), uint8_t(indices >> 24)};
}

std::vector<uint8_t> Join(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr uint16_t kRed565 = 0xF800, kBlue565 = 0x001F, kWhite565 = 0xFFFF;
// Texels 0..3 of the first row take indices 0, 1, 2 and 3; the rest index 0.
constexpr uint32_t kFirstRowRamp = 0xE4;

TEST(GfxDxt, BlocksDecodeToTheirPalettes)
{
    struct
    {
        const char* name;
        uint32_t format;
        std::vector<uint8_t> block;
        GfxColor row[4];  // the first row's four texels
    } cases[] = {
        {"four colours", D3DFMT_DXT1, ColourBlock(kRed565, kBlue565, kFirstRowRamp),
         {0xFFFF0000, 0xFF0000FF, 0xFFAA0055, 0xFF5500AA}},
        // A first end point not above the second: three colours and transparent black.
        {"three colours", D3DFMT_DXT1, ColourBlock(kBlue565, kRed565, kFirstRowRamp),
         {0xFF0000FF, 0xFFFF0000, 0xFF7F007F, 0x00000000}},
        // Explicit 4-bit alpha; the colour block always has four colours.
        {"explicit alpha", D3DFMT_DXT3,
         Join({0xF0, 0x18, 0, 0, 0, 0, 0, 0}, ColourBlock(0x0000, kRed565, 0xFFFFFFFF)),
         {0x00AA0000, 0xFFAA0000, 0x88AA0000, 0x11AA0000}},
        // Interpolated alpha, eight steps: indices 0, 1, 2, 7.
        {"eight alphas", D3DFMT_DXT5, Join({255, 0, 0x88, 0x0E, 0, 0, 0, 0}, ColourBlock(kWhite565, 0, 0)),
         {0xFFFFFFFF, 0x00FFFFFF, 0xDBFFFFFF, 0x24FFFFFF}},
        // Six steps with 0 and 255: indices 2, 6, 7, 5.
        {"six alphas", D3DFMT_DXT5, Join({0, 255, 0xF2, 0x0B, 0, 0, 0, 0}, ColourBlock(kWhite565, 0, 0)),
         {0x33FFFFFF, 0x00FFFFFF, 0xFFFFFFFF, 0xCCFFFFFF}},
    };
    for (const auto& c : cases) {
        std::vector<uint32_t> pixels;
        ASSERT_TRUE(GfxDecodeDxt(c.format, c.block.data(), c.block.size(), 4, 4, pixels)) << c.name;
        ASSERT_EQ(pixels.size(), 16u);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixels[x], c.row[x]) << c.name << " texel " << x;
        // The other rows index the first colour (and, for DXT5, the first alpha).
        EXPECT_EQ(pixels[15] & 0x00FFFFFF, c.row[0] & 0x00FFFFFF) << c.name;
    }
}

TEST(GfxDxt, ImagesNotAMultipleOfFourTakeTheirPartOfTheEdgeBlocks)
{
    // 6 x 5 pixels: 2 x 2 blocks, each one solid colour.
    const uint16_t colours[4] = {kRed565, kBlue565, 0x07E0, kWhite565};
    std::vector<uint8_t> blocks;
    for (uint16_t colour : colours)
        blocks = Join(blocks, ColourBlock(colour, 0, 0));
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(GfxDecodeDxt(D3DFMT_DXT1, blocks.data(), blocks.size(), 6, 5, pixels));
    ASSERT_EQ(pixels.size(), 30u);
    struct
    {
        uint32_t x, y;
        GfxColor color;
    } expected[] = {{0, 0, 0xFFFF0000}, {3, 3, 0xFFFF0000}, {4, 0, 0xFF0000FF}, {5, 3, 0xFF0000FF},
                    {0, 4, 0xFF00FF00}, {3, 4, 0xFF00FF00}, {4, 4, 0xFFFFFFFF}, {5, 4, 0xFFFFFFFF}};
    for (const auto& e : expected)
        EXPECT_EQ(pixels[e.y * 6 + e.x], e.color) << e.x << "," << e.y;
}

TEST(GfxDxt, ShortInputAndOtherFormatsAreRefused)
{
    const std::vector<uint8_t> block = Join(ColourBlock(kRed565, 0, 0), ColourBlock(kRed565, 0, 0));
    std::vector<uint32_t> pixels = {7};
    struct
    {
        uint32_t format;
        const uint8_t* data;
        size_t size;
        uint32_t width, height;
    } cases[] = {
        {D3DFMT_DXT1, block.data(), 8, 8, 4},              // two blocks wide, one given
        {D3DFMT_DXT3, block.data(), 15, 4, 4},             // one byte short of a block
        {D3DFMT_DXT5, block.data(), block.size(), 5, 1},   // two blocks of 16 bytes needed
        {D3DFMT_A8R8G8B8, block.data(), block.size(), 2, 2},
        {D3DFMT_DXT1, nullptr, 0, 4, 4},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(GfxDecodeDxt(c.format, c.data, c.size, c.width, c.height, pixels)) << c.format;
        EXPECT_EQ(pixels, std::vector<uint32_t>{7});
    }
}

}  // namespace
