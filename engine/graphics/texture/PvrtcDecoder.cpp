#include "graphics/texture/PvrtcDecoder.h"
#include "platform/gfx/GfxBytes.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kWordHeight = 4;

struct sColour
{
    int r, g, b, a;
};

// Index of the word at (x, y): the bits of both interleaved (y lowest) up to the smaller
// count, the larger coordinate's remaining bits above.
uint32_t Twiddle(uint32_t countX, uint32_t countY, uint32_t x, uint32_t y)
{
    uint32_t smaller = countX, rest = y;
    if (countY < countX) {
        smaller = countY;
        rest = x;
    }
    uint32_t twiddled = 0, bit = 1, shift = 0;
    for (; bit < smaller; bit <<= 1, ++shift) {
        if (y & bit)
            twiddled |= 1u << (2 * shift);
        if (x & bit)
            twiddled |= 2u << (2 * shift);
    }
    return twiddled | ((rest >> shift) << (2 * shift));
}

// Five-bit colour channels and a four-bit alpha, from the 15-bit (opaque) or 12-bit
// (translucent) packing; colour A has a bit less blue.
sColour ColourA(uint32_t data)
{
    if (data & 0x8000)
        return {int((data >> 10) & 0x1F), int((data >> 5) & 0x1F), int((data & 0x1E) | ((data & 0x1E) >> 4)), 0xF};
    return {int(((data & 0xF00) >> 7) | ((data & 0xF00) >> 11)), int(((data & 0xF0) >> 3) | ((data & 0xF0) >> 7)),
            int(((data & 0xE) << 1) | ((data & 0xE) >> 2)), int((data & 0x7000) >> 11)};
}

sColour ColourB(uint32_t data)
{
    if (data & 0x80000000u)
        return {int((data >> 26) & 0x1F), int((data >> 21) & 0x1F), int((data >> 16) & 0x1F), 0xF};
    return {int(((data & 0xF000000) >> 23) | ((data & 0xF000000) >> 27)),
            int(((data & 0xF00000) >> 19) | ((data & 0xF00000) >> 23)),
            int(((data & 0xF0000) >> 15) | ((data & 0xF0000) >> 19)), int((data & 0x70000000) >> 27)};
}

// Modulation values and modes of the 2 x 2 words around a pixel neighbourhood.
struct sModulation
{
    int values[8][16];
    int modes[8][16];
};

void UnpackModulation(uint32_t bits, uint32_t colourData, bool twoBit, int offsetX, int offsetY, sModulation& m)
{
    int mode = int(colourData & 1);
    if (!twoBit) {
        // Mode 1: 0, 4/8, punch-through (+10), 8/8; mode 0: 0, 3, 5, 8 eighths.
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x, bits >>= 2) {
                const int value = int(bits & 3);
                int& out = m.values[y + offsetY][x + offsetX];
                if (mode)
                    out = value == 1 ? 4 : value == 2 ? 14 : value == 3 ? 8 : 0;
                else
                    out = value * 3 > 3 ? value * 3 - 1 : value * 3;
                m.modes[y + offsetY][x + offsetX] = mode;
            }
        }
        return;
    }
    if (!mode) {
        // One bit per pixel, doubled to two.
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x, bits >>= 1) {
                m.values[y + offsetY][x + offsetX] = (bits & 1) ? 3 : 0;
                m.modes[y + offsetY][x + offsetX] = 0;
            }
        }
        return;
    }
    // Two bits for every other pixel in a checkerboard; the first stored value's low bit
    // chooses how the others are interpolated (1 both ways, 2 horizontally, 3 vertically).
    if (bits & 1) {
        mode = (bits & (1u << 20)) ? 3 : 2;
        if (bits & (1u << 21))
            bits |= 1u << 20;
        else
            bits &= ~(1u << 20);
    }
    if (bits & 2)
        bits |= 1;
    else
        bits &= ~1u;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            m.modes[y + offsetY][x + offsetX] = mode;
            if (((x ^ y) & 1) == 0) {
                m.values[y + offsetY][x + offsetX] = int(bits & 3);
                bits >>= 2;
            }
        }
    }
}

int ModulationAt(const sModulation& m, int x, int y, bool twoBit)
{
    if (!twoBit)
        return m.values[y][x];
    static const int kEighths[4] = {0, 3, 5, 8};
    const int mode = m.modes[y][x];
    if (mode == 0 || ((x ^ y) & 1) == 0)
        return kEighths[m.values[y][x]];
    const int left = kEighths[m.values[y][x - 1]], right = kEighths[m.values[y][x + 1]];
    const int up = kEighths[m.values[y - 1][x]], down = kEighths[m.values[y + 1][x]];
    if (mode == 1)
        return (up + down + left + right + 2) / 4;
    if (mode == 2)
        return (left + right + 1) / 2;
    return (up + down + 1) / 2;
}

// Bilinear between the four word colours at local (x, y) of a wordWidth x 4 area whose
// corners are the words' centres, scaled up to eight bits.
sColour Upscale(const sColour& p, const sColour& q, const sColour& r, const sColour& s, int x, int y, int wordWidth)
{
    // The sum is scaled by the area: 32 = 1 << 5 or 16 = 1 << 4.
    const int shift = wordWidth == 8 ? 5 : 4;
    auto channel = [&](int sColour::*c, bool alpha) {
        const int sum = p.*c * (wordWidth - x) * (kWordHeight - y) + q.*c * x * (kWordHeight - y) +
                        r.*c * (wordWidth - x) * y + s.*c * x * y;
        // Five-bit channels v become (v << 3) | (v >> 2), four-bit alpha (v << 4) | v.
        return alpha ? (sum << 4 >> shift) + (sum >> shift) : (sum << 3 >> shift) + (sum >> (shift + 2));
    };
    return {channel(&sColour::r, false), channel(&sColour::g, false), channel(&sColour::b, false),
            channel(&sColour::a, true)};
}

}  // namespace

size_t PvrtcDataSize(bool twoBit, uint32_t width, uint32_t height)
{
    const size_t countX = std::max<uint32_t>(width / (twoBit ? 8 : 4), 2);
    const size_t countY = std::max<uint32_t>(height / kWordHeight, 2);
    return countX * countY * 8;
}

bool DecompressPvrtc(const uint8_t* data, size_t size, bool twoBit, uint32_t width, uint32_t height, uint8_t* out)
{
    if (!data || size < PvrtcDataSize(twoBit, width, height))
        return false;
    const int wordWidth = twoBit ? 8 : 4;
    const uint32_t countX = std::max<uint32_t>(width / wordWidth, 2);
    const uint32_t countY = std::max<uint32_t>(height / kWordHeight, 2);
    const uint32_t scratchWidth = countX * wordWidth, scratchHeight = countY * kWordHeight;
    // Small images decode into the padded area of whole words, then are cropped.
    std::vector<uint8_t> scratch(size_t(scratchWidth) * scratchHeight * 4, 0);
    sModulation modulation;
    for (uint32_t wordY = 0; wordY < countY; ++wordY) {
        for (uint32_t wordX = 0; wordX < countX; ++wordX) {
            const uint32_t xs[2] = {wordX, (wordX + 1) % countX}, ys[2] = {wordY, (wordY + 1) % countY};
            uint32_t colourData[4];
            for (int i = 0; i < 4; ++i) {
                const uint32_t index = Twiddle(countX, countY, xs[i & 1], ys[i >> 1]);
                // Word counts that are not powers of two can twiddle past the data.
                if (index >= size_t(countX) * countY)
                    return false;
                const uint8_t* word = data + size_t(index) * 8;
                colourData[i] = GfxReadU32(word + 4);
                UnpackModulation(GfxReadU32(word), colourData[i], twoBit, (i & 1) * wordWidth, (i >> 1) * kWordHeight,
                                 modulation);
            }
            sColour a[4], b[4];
            for (int i = 0; i < 4; ++i) {
                a[i] = ColourA(colourData[i]);
                b[i] = ColourB(colourData[i]);
            }
            for (int y = 0; y < kWordHeight; ++y) {
                for (int x = 0; x < wordWidth; ++x) {
                    const sColour ca = Upscale(a[0], a[1], a[2], a[3], x, y, wordWidth);
                    const sColour cb = Upscale(b[0], b[1], b[2], b[3], x, y, wordWidth);
                    int mod = ModulationAt(modulation, x + wordWidth / 2, y + kWordHeight / 2, twoBit);
                    const bool punchThrough = mod > 10;
                    if (punchThrough)
                        mod -= 10;
                    const uint32_t px = (wordX * wordWidth + wordWidth / 2 + x) % scratchWidth;
                    const uint32_t py = (wordY * kWordHeight + kWordHeight / 2 + y) % scratchHeight;
                    uint8_t* pixel = scratch.data() + (size_t(py) * scratchWidth + px) * 4;
                    pixel[0] = uint8_t((ca.r * (8 - mod) + cb.r * mod) / 8);
                    pixel[1] = uint8_t((ca.g * (8 - mod) + cb.g * mod) / 8);
                    pixel[2] = uint8_t((ca.b * (8 - mod) + cb.b * mod) / 8);
                    pixel[3] = punchThrough ? 0 : uint8_t((ca.a * (8 - mod) + cb.a * mod) / 8);
                }
            }
        }
    }
    const uint32_t rows = std::min(height, scratchHeight), columns = std::min(width, scratchWidth);
    for (uint32_t y = 0; y < rows; ++y)
        std::memcpy(out + size_t(y) * width * 4, scratch.data() + size_t(y) * scratchWidth * 4, size_t(columns) * 4);
    return true;
}
