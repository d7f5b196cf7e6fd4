/*
 * Checks the decoding of PVR and GIM pictures by building small files in memory, loading them as
 * textures and comparing single pixels with values worked out by hand. Load turns the bytes into a
 * texture, PixelBytes copies one pixel out of the locked level, and Pixel reads a 32-bit one as a
 * single ARGB number. The cases cover plain pixel formats, padding, swizzled data with a palette,
 * compressed blocks and refused files. The last test calls the GIM reader directly and uses no
 * device fixture.
 */
#include "GraphicsTestDevice.h"
#include "TextureFileBuilders.h"
#include "support/LogCapture.h"

#include "graphics/DirectXTexture.h"
#include "graphics/texture/GimReader.h"
#include "io/MemoryStream.h"

#include <cstring>
#include <memory>

namespace {

class PvrGimTest : public cGraphicsTestDevice
{
protected:
    static std::unique_ptr<cDirectXTexture> Load(const Bytes& file)
    {
        cMemoryStream stream = StreamOf(file);
        return std::make_unique<cDirectXTexture>(stream, ENGINE_FORMAT_NONE, true);
    }
    // The bytes of pixel (x, y) of level 0.
    static Bytes PixelBytes(cDirectXTexture& texture, uint32_t x, uint32_t y, uint32_t size)
    {
        const TextureLock lock = texture.Lock();
        EXPECT_NE(lock.bits, nullptr);
        if (!lock.bits)
            return {};
        // Rows are pitch bytes apart, which can be more than width x size. The bytes are copied
        // before Unlock, since the pointer holds only while the texture is locked.
        const uint8_t* pixel = lock.bits + size_t(y) * lock.pitch + size_t(x) * size;
        Bytes bytes(pixel, pixel + size);
        texture.Unlock();
        return bytes;
    }
    // Puts the four bytes together lowest first, so B, G, R, A in memory reads as 0xAARRGGBB.
    static uint32_t Pixel(cDirectXTexture& texture, uint32_t x, uint32_t y)
    {
        const Bytes bytes = PixelBytes(texture, x, y, 4);
        return bytes.size() == 4 ? uint32_t(bytes[0]) | (bytes[1] << 8) | (bytes[2] << 16) | (uint32_t(bytes[3]) << 24)
                                 : 0;
    }
};

TEST_F(PvrGimTest, PvrPixelsTakeTheDeviceLayoutOfTheirFormat)
{
    // The 16-bit pixels are stored low byte first and rotated right to bring alpha from the bottom
    // to the top: 0x1234 becomes 0x4123, bytes 23 41, and 0xF801 becomes 0xFC00, bytes 00 FC.
    struct
    {
        const char* name;
        uint32_t type;
        Bytes filePixel;
        int32_t format;
        Bytes texturePixel;
    } cases[] = {
        {"4444 rotates by 4", 0x10, {0x34, 0x12}, ENGINE_FORMAT_A4R4G4B4, {0x23, 0x41}},
        {"5551 rotates by 1", 0x11, {0x01, 0xF8}, ENGINE_FORMAT_A1R5G5B5, {0x00, 0xFC}},
        {"565 unchanged", 0x13, {0xCD, 0xAB}, ENGINE_FORMAT_R5G6B5, {0xCD, 0xAB}},
        {"8888 to BGRA", 0x12, {1, 2, 3, 4}, ENGINE_FORMAT_A8R8G8B8, {3, 2, 1, 4}},
        {"888 to BGR", 0x15, {1, 2, 3}, ENGINE_FORMAT_R8G8B8, {3, 2, 1}},
    };
    for (const auto& c : cases) {
        // Two pixels: the given one, then zeros.
        Bytes pixels = c.filePixel;
        pixels.resize(c.filePixel.size() * 2, 0);
        auto texture = Load(PvrFile(44, 2, 1, c.type, pixels));
        ASSERT_FALSE(texture->IsEmpty()) << c.name;
        EXPECT_EQ(texture->GetFormat(), c.format) << c.name;
        EXPECT_EQ(PixelBytes(*texture, 0, 0, uint32_t(c.texturePixel.size())), c.texturePixel) << c.name;
    }
}

TEST_F(PvrGimTest, LongPvrHeaderAndRefusedPvrFiles)
{
    Bytes pixels(64 * 32 * 4, 0);
    pixels[0] = 0x10, pixels[1] = 0x20, pixels[2] = 0x30, pixels[3] = 0x40;
    auto texture = Load(PvrFile(52, 64, 32, 0x12, pixels));
    EXPECT_EQ(texture->GetWidth(), 64u);
    EXPECT_EQ(texture->GetHeight(), 32u);
    EXPECT_EQ(texture->GetDesc().Format, uint32_t(D3DFMT_A8R8G8B8));
    EXPECT_EQ(Pixel(*texture, 0, 0), 0x40102030u);

    // 0x12 alone loads above, so in the second and third value the added bit is what gets the file
    // refused; 16 bytes of data are enough for 2 x 2 pixels of four bytes.
    for (uint32_t flags : {0x14u, 0x12u | 0x200u, 0x12u | 0x1000u}) {
        cLogCapture log;
        auto refused = Load(PvrFile(44, 2, 2, flags, Bytes(16, 0)));
        EXPECT_TRUE(refused->IsEmpty()) << std::hex << flags;
        EXPECT_EQ(log.Count("Loading image failed: 88760b59"), 1) << std::hex << flags;
    }
}

TEST_F(PvrGimTest, PvrtcDecodesToHandComputedPixels)
{
    // Every word: colour A opaque red, B opaque blue, direct modulation; the first row
    // of each word steps through the four weights 0, 3/8, 5/8 and 8/8 of B.
    Bytes word;
    // 0xE4 is 11 10 01 00 in binary, read from the low end as 0, 1, 2, 3 for the four pixels of
    // the first row. The other rows are 0 and show colour A.
    PutLe(word, 0xE4, 4);
    PutLe(word, 0x801FFC00, 4);
    Bytes words;
    // All words carry the same two colours, so the blending of colours between neighbouring words
    // changes nothing and the pixels can be worked out from one word.
    for (int i = 0; i < 4; ++i)
        words = Join({words, word});
    // 6 x 2 pixels decode inside a padded 8 x 8 area of 2 x 2 words.
    auto texture = Load(PvrFile(44, 6, 2, 0x19, words));
    ASSERT_FALSE(texture->IsEmpty());
    EXPECT_EQ(texture->GetWidth(), 6u);
    // With weight 3/8, blue is 255 x 3/8 = 95 (0x5F) and red 255 x 5/8 = 159 (0x9F), both rounded
    // down. Pixel 4 starts the next word and repeats the pattern.
    const uint32_t firstRow[6] = {0xFFFF0000, 0xFF9F005F, 0xFF5F009F, 0xFF0000FF, 0xFFFF0000, 0xFF9F005F};
    for (uint32_t x = 0; x < 6; ++x)
        EXPECT_EQ(Pixel(*texture, x, 0), firstRow[x]) << x;
    EXPECT_EQ(Pixel(*texture, 3, 1), 0xFFFF0000u);

    // Two bits per pixel, one modulation bit each: all set shows colour B.
    Bytes twoBitWord;
    PutLe(twoBitWord, 0xFFFFFFFF, 4);
    PutLe(twoBitWord, 0x801FFC00, 4);
    auto twoBit = Load(PvrFile(44, 16, 8, 0x18, Join({twoBitWord, twoBitWord, twoBitWord, twoBitWord})));
    EXPECT_EQ(Pixel(*twoBit, 9, 5), 0xFF0000FFu);
}

TEST_F(PvrGimTest, GimColourFormatsExpandToArgb)
{
    // Red sits in the low bits and alpha in the high ones. Bytes 0F F0 form 0xF00F in the 4444
    // case: red and alpha full, green and blue 0.
    struct
    {
        const char* name;
        uint16_t format;
        uint16_t bits;
        Bytes pixel;
        uint32_t expected;
    } cases[] = {
        {"5650 red in the low bits", 0, 16, {0x1F, 0x00}, 0xFFFF0000},
        {"5551 alpha bit only", 1, 16, {0x00, 0x80}, 0xFF000000},
        {"4444", 2, 16, {0x0F, 0xF0}, 0xFFFF0000},
        {"8888 swaps red and blue", 3, 32, {1, 2, 3, 4}, 0x04010203},
    };
    for (const auto& c : cases) {
        GimImageLayout layout;
        layout.format = c.format;
        layout.bitsPerPixel = c.bits;
        auto texture = Load(GimFile(GimImageData(layout, c.pixel)));
        ASSERT_FALSE(texture->IsEmpty()) << c.name;
        EXPECT_EQ(Pixel(*texture, 0, 0), c.expected) << c.name;
    }
}

TEST_F(PvrGimTest, GimPicturesSitInPowerOfTwoTexturesWithFilledEdges)
{
    GimImageLayout layout;
    layout.width = 100;
    layout.height = 50;
    Bytes pixels;
    for (uint32_t y = 0; y < 50; ++y)
        for (uint32_t x = 0; x < 100; ++x)
            pixels.insert(pixels.end(), {uint8_t(x), uint8_t(y), 7, 255});
    auto texture = Load(GimFile(GimImageData(layout, pixels)));
    ASSERT_EQ(texture->GetWidth(), 128u);
    ASSERT_EQ(texture->GetHeight(), 64u);
    EXPECT_EQ(texture->GetContentWidth(), 100u);
    EXPECT_EQ(texture->GetContentHeight(), 50u);
    EXPECT_FLOAT_EQ(texture->GetScaleU(), 100.0f / 128.0f);
    EXPECT_FLOAT_EQ(texture->GetScaleV(), 50.0f / 64.0f);
    EXPECT_EQ(texture->GetFormat(), ENGINE_FORMAT_A8R8G8B8);
    EXPECT_EQ(Pixel(*texture, 99, 10), 0xFF630A07u);
    // The padding next to the picture repeats its last column or row, and the far end repeats the
    // first. Filtering across either edge, with wrapping, then meets picture colours instead of
    // empty pixels.
    EXPECT_EQ(Pixel(*texture, 100, 10), Pixel(*texture, 99, 10));
    EXPECT_EQ(Pixel(*texture, 127, 10), Pixel(*texture, 0, 10));
    EXPECT_EQ(Pixel(*texture, 20, 50), Pixel(*texture, 20, 49));
    EXPECT_EQ(Pixel(*texture, 20, 63), Pixel(*texture, 20, 0));
}

TEST_F(PvrGimTest, SwizzledFourBitGimLooksUpItsPalette)
{
    // 64 x 8 pixels of 4-bit indices: 32-byte rows, stored as two 16-byte x 8-row blocks.
    const uint32_t width = 64, height = 8, pitch = 32;
    Bytes linear(pitch * height);
    // 37 is odd, so the 256 bytes take every value once and each pair of palette indices occurs.
    for (uint32_t i = 0; i < linear.size(); ++i)
        linear[i] = uint8_t(i * 37 + 0x21);
    linear[0] = 0x21;
    Bytes swizzled;
    // Writes a whole block, all eight rows of 16 bytes, before the next: linear byte 32, the start
    // of row 1, lands at 16, and linear byte 16 at 128.
    for (uint32_t block = 0; block < pitch / 16; ++block)
        for (uint32_t row = 0; row < height; ++row)
            swizzled.insert(swizzled.end(), linear.begin() + row * pitch + block * 16,
                            linear.begin() + row * pitch + block * 16 + 16);
    GimImageLayout image;
    image.format = 4;
    image.order = 1;
    image.width = uint16_t(width);
    image.height = uint16_t(height);
    image.bitsPerPixel = 4;
    image.pitchAlign = 16;
    GimImageLayout palette;
    palette.width = 16;
    Bytes entries;
    for (uint32_t i = 0; i < 16; ++i)
        entries.insert(entries.end(), {uint8_t(i * 16), uint8_t(i), uint8_t(255 - i), 255});
    auto texture = Load(GimFile(GimImageData(image, swizzled), GimImageData(palette, entries)));
    ASSERT_FALSE(texture->IsEmpty());
    auto expected = [&](uint32_t index) { return 0xFF000000u | (index * 16 << 16) | (index << 8) | (255 - index); };
    // Byte 0x21: entry 1, then entry 2.
    EXPECT_EQ(Pixel(*texture, 0, 0), expected(1));
    EXPECT_EQ(Pixel(*texture, 1, 0), expected(2));
    // An even x takes the low four bits of its byte and an odd x the high four.
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            ASSERT_EQ(Pixel(*texture, x, y), expected((linear[y * pitch + x / 2] >> (4 * (x & 1))) & 0xF))
                << x << "," << y;
}

TEST_F(PvrGimTest, GimDxtBlocksKeepTheirOwnLayout)
{
    // Indices first (pixel 0 takes 3, the rest 0), then colour 0 = blue <= colour 1 = red.
    const Bytes dxt1 = {0x03, 0, 0, 0, 0x1F, 0x00, 0x00, 0xF8};
    GimImageLayout layout;
    layout.format = 8;
    layout.width = 4;
    layout.height = 4;
    layout.bitsPerPixel = 16;
    auto texture = Load(GimFile(GimImageData(layout, dxt1)));
    ASSERT_FALSE(texture->IsEmpty());
    // With colour 0 not above colour 1, DXT1 has three colours and index 3 means transparent
    // black.
    EXPECT_EQ(Pixel(*texture, 0, 0), 0u);
    EXPECT_EQ(Pixel(*texture, 1, 0), 0xFF0000FFu);

    // DXT5: alpha end points in bytes 14 and 15, pixel 0 takes the rounded step 2.
    const Bytes dxt5 = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0, 0, 0, 255, 0};
    layout.format = 10;
    layout.bitsPerPixel = 32;
    texture = Load(GimFile(GimImageData(layout, dxt5)));
    // Step 2 weighs the end points 6 to 1: (6 x 255 + 1 x 0 + 3) / 7 = 219, the 3 serving to
    // round.
    EXPECT_EQ(Pixel(*texture, 0, 0) >> 24, (6u * 255 + 3) / 7);
    EXPECT_EQ(Pixel(*texture, 1, 0) >> 24, 255u);
}

TEST(GimReaderTest, PicturesWhoseDataCannotHoldTheirSizeAreRefusedBeforeDecoding)
{
    // Refused on reading, before a texture of the claimed size (up to 16 GB) is made.
    struct
    {
        const char* name;
        uint16_t format;
        uint16_t size;
        uint16_t bits;
        size_t bytes;
        bool read;
    } cases[] = {
        {"8888 exact", 3, 4, 32, 64, true},
        {"8888 one byte short", 3, 4, 32, 63, false},
        {"4-bit huge", 4, 65535, 4, 128, false},
        {"dxt1 exact", 8, 4, 16, 8, true},
        {"dxt5 huge", 10, 16384, 32, 64, false},
    };
    // 4 x 4 pixels of 4 bytes need exactly 64, and one DXT1 block 8. The 4-bit picture claims
    // about 2 GB and the DXT5 one 256 MB, against 128 and 64 bytes of data.
    for (const auto& c : cases) {
        GimImageLayout layout;
        layout.format = c.format;
        layout.width = layout.height = c.size;
        layout.bitsPerPixel = c.bits;
        const Bytes file = GimFile(GimImageData(layout, Bytes(c.bytes, 1)));
        GimPicture picture;
        EXPECT_EQ(ReadGimPicture(file.data(), file.size(), picture), c.read) << c.name;
    }
}

}  // namespace
