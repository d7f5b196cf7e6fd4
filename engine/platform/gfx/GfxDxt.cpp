/*
 * Converts between DXT-compressed blocks and 32-bit pixels on the CPU. Decoding handles one 4 by 4
 * block at a time: it builds the block's colour palette, looks up each texel, replaces the alpha
 * for DXT3 and DXT5, and copies only the texels inside the image. Encoding produces DXT3 only,
 * packing the alphas here and leaving the colour half to stb_dxt. No state is kept between calls.
 */
#include "platform/gfx/GfxDxt.h"
#include "platform/gfx/GfxBytes.h"

#include "platform/gfx/GfxFormat.h"
#include "platform/gfx/GfxTypes.h"

#include <cstring>

#define STB_DXT_STATIC
#define STB_DXT_IMPLEMENTATION
#include <stb/stb_dxt.h>

namespace {

struct sRgb
{
    uint32_t r, g, b;
};

// Repeats each channel's top bits in its low ones so that the full range is reached: 31 becomes
// 255 and 16 becomes 132, where a plain shift would stop at 248.
sRgb Expand565(uint16_t colour)
{
    const uint32_t r = (colour >> 11) & 0x1F, g = (colour >> 5) & 0x3F, b = colour & 0x1F;
    return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

// Weighted average, rounded down; the weights must not both be zero. Mixing 255 and 0 at 2 to 1
// gives 170.
sRgb Mix(const sRgb& a, const sRgb& b, uint32_t weightA, uint32_t weightB)
{
    const uint32_t total = weightA + weightB;
    return {(a.r * weightA + b.r * weightB) / total, (a.g * weightA + b.g * weightB) / total,
            (a.b * weightA + b.b * weightB) / total};
}

// The four colours of a colour block; DXT1 blocks whose first colour is not the
// larger one have three colours and transparent black.
void DecodeColours(const uint8_t* block, bool allowTransparent, uint32_t palette[4])
{
    const uint16_t c0 = GfxReadU16(block), c1 = GfxReadU16(block + 2);
    const sRgb a = Expand565(c0), b = Expand565(c1);
    sRgb colours[4] = {a, b, {}, {}};
    bool transparent = false;
    // The raw 16-bit values are compared, since their order is what selects the mode. Equal end
    // points therefore give a DXT1 block three colours.
    if (c0 > c1 || !allowTransparent) {
        colours[2] = Mix(a, b, 2, 1);
        colours[3] = Mix(a, b, 1, 2);
    } else {
        colours[2] = Mix(a, b, 1, 1);
        transparent = true;
    }
    for (int i = 0; i < 4; ++i)
        palette[i] = GfxArgb(255, colours[i].r, colours[i].g, colours[i].b);
    if (transparent)
        palette[3] = 0;
}

// Eight alpha values from two end points, as DXT5 interpolates them (rounded).
void DecodeAlphaPalette(uint8_t a0, uint8_t a1, uint32_t alphas[8])
{
    alphas[0] = a0;
    alphas[1] = a1;
    // Adding 3 before dividing by 7, or 2 before dividing by 5, rounds to the nearest value: end
    // points 255 and 0 give 219 as the first step (1533 / 7). The other order yields only four
    // steps and leaves room for exact 0 and 255.
    if (a0 > a1) {
        for (uint32_t i = 1; i < 7; ++i)
            alphas[i + 1] = ((7 - i) * a0 + i * a1 + 3) / 7;
    } else {
        for (uint32_t i = 1; i < 5; ++i)
            alphas[i + 1] = ((5 - i) * a0 + i * a1 + 2) / 5;
        alphas[6] = 0;
        alphas[7] = 255;
    }
}

// The 16 texels of one block, row by row.
void DecodeBlock(uint32_t format, const uint8_t* block, uint32_t texels[16])
{
    // DXT3 and DXT5 blocks put 8 bytes of alpha ahead of the colours.
    const uint8_t* colourBlock = format == D3DFMT_DXT1 ? block : block + 8;
    uint32_t palette[4];
    DecodeColours(colourBlock, format == D3DFMT_DXT1, palette);
    const uint32_t indices = GfxReadU32(colourBlock + 4);
    for (int i = 0; i < 16; ++i)
        texels[i] = palette[(indices >> (2 * i)) & 3];
    if (format == D3DFMT_DXT3) {
        for (int i = 0; i < 16; ++i) {
            // Two texels share a byte, the earlier one in the low half. Multiplying by 17 spreads
            // 0 to 15 over 0 to 255.
            const uint32_t alpha = (block[i / 2] >> (4 * (i % 2))) & 0xF;
            texels[i] = (texels[i] & 0x00FFFFFF) | ((alpha * 17) << 24);
        }
    } else if (format == D3DFMT_DXT5) {
        uint32_t alphas[8];
        DecodeAlphaPalette(block[0], block[1], alphas);
        // The sixteen 3-bit indices fill 48 bits and some straddle bytes, so they are gathered
        // into one integer first.
        uint64_t bits = 0;
        for (int i = 0; i < 6; ++i)
            bits |= uint64_t(block[2 + i]) << (8 * i);
        for (int i = 0; i < 16; ++i)
            texels[i] = (texels[i] & 0x00FFFFFF) | (alphas[(bits >> (3 * i)) & 7] << 24);
    }
}

// One DXT3 block: sixteen 4-bit alphas, then a colour block that always has four colours.
void EncodeDxt3Block(const uint8_t rgba[64], uint8_t* block)
{
    for (int i = 0; i < 8; ++i) {
        // Rounds to the nearest of the 16 levels that DecodeBlock multiplies back by 17: 128 is
        // stored as 8 and reads back as 136.
        const uint32_t low = (rgba[8 * i + 3] + 8u) / 17u, high = (rgba[8 * i + 7] + 8u) / 17u;
        block[i] = uint8_t(low | (high << 4));
    }
    // With the alpha argument 0, stb_dxt writes just the 8-byte colour block, after the alphas.
    stb_compress_dxt_block(block + 8, rgba, 0, STB_DXT_HIGHQUAL);
}

}  // namespace

// Reads pixels as B, G, R, A bytes. Partial blocks count as whole ones, so a width of 5 writes two
// 16-byte blocks per row, and the output must have room for them.
void GfxEncodeDxt3(const uint8_t* pixels, uint32_t pitch, uint32_t width, uint32_t height, uint8_t* blocks,
                   uint32_t blockPitch)
{
    uint8_t rgba[64];
    for (uint32_t by = 0; by < (height + 3) / 4; ++by) {
        for (uint32_t bx = 0; bx < (width + 3) / 4; ++bx) {
            for (uint32_t i = 0; i < 16; ++i) {
                const uint32_t x = bx * 4 + i % 4, y = by * 4 + i / 4;
                uint8_t* texel = rgba + 4 * i;
                // Texels past the edge become transparent black, and skipping the read keeps it
                // inside the source image.
                if (x >= width || y >= height) {
                    texel[0] = texel[1] = texel[2] = texel[3] = 0;
                    continue;
                }
                const uint8_t* bgra = pixels + size_t(y) * pitch + size_t(x) * 4;
                texel[0] = bgra[2];
                texel[1] = bgra[1];
                texel[2] = bgra[0];
                texel[3] = bgra[3];
            }
            EncodeDxt3Block(rgba, blocks + size_t(by) * blockPitch + size_t(bx) * 16);
        }
    }
}

// Writes width * height ARGB values without row padding. On failure it returns false and leaves
// pixels untouched.
bool GfxDecodeDxt(uint32_t format, const uint8_t* blocks, size_t size, uint32_t width, uint32_t height,
                  std::vector<uint32_t>& pixels)
{
    sGfxFormatInfo info;
    if (!GfxGetFormatInfo(format, info) || info.bytesPerBlock == 0 || !blocks ||
        size < size_t(GfxRowPitch(format, width)) * GfxRowCount(format, height))
        return false;
    const uint32_t blockBytes = info.bytesPerBlock;
    pixels.assign(size_t(width) * height, 0);
    const uint32_t blocksWide = (width + 3) / 4, blocksHigh = (height + 3) / 4;
    uint32_t texels[16];
    for (uint32_t by = 0; by < blocksHigh; ++by) {
        for (uint32_t bx = 0; bx < blocksWide; ++bx) {
            // Block rows are taken as directly following each other; unlike the encoder, there is
            // no pitch parameter.
            DecodeBlock(format, blocks + (size_t(by) * blocksWide + bx) * blockBytes, texels);
            // Blocks at the right and bottom edges may reach past the image.
            for (uint32_t y = 0; y < 4 && by * 4 + y < height; ++y)
                for (uint32_t x = 0; x < 4 && bx * 4 + x < width; ++x)
                    pixels[size_t(by * 4 + y) * width + bx * 4 + x] = texels[y * 4 + x];
        }
    }
    return true;
}
