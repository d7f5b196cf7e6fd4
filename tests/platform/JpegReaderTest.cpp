/*
 * Decodes freshly encoded JPEGs into a padded, marker-filled buffer, then checks the pixels and
 * that the bytes around them kept the marker. Both readers are used in the same order: ReadHeader
 * gives the size, a Target is made from it, and ReadPixels writes rows at the target's pitch.
 * cJimgReader takes two JPEGs joined by JoinWithSizes, the second of which supplies the alpha
 * byte.
 */
#include "platform/image/JpegReader.h"
#include "support/ImageFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int kTolerance = 6;
// Four marker bytes as Target::At reads them.
constexpr uint32_t kUntouched = 0x5A5A5A5A;

// A locked-level stand-in: width x height pixels, rows padded, filled with a marker so
// that untouched bytes show, with a guard row past the end.
struct Target
{
    // The 8 extra bytes are two pixels of padding, so At(width, y) reads padding and At(0, height)
    // the guard row. At width 16 the pitch is 72 and At(16, 0) reads bytes 64 to 67.
    Target(int width, int height) : width(width), height(height), pitch(width * 4 + 8)
    {
        bytes.assign(size_t(pitch) * (height + 1), 0x5A);
    }
    uint32_t At(int x, int y) const
    {
        uint32_t value;
        std::memcpy(&value, bytes.data() + size_t(y) * pitch + x * 4, 4);
        return value;
    }
    int width, height, pitch;
    std::vector<uint8_t> bytes;
};

TEST(JpegReader, ColourDecodesToBgrWithOpaqueAlpha)
{
    const TestImage image = GradientImage(100, 50);
    const Bytes jpeg = EncodeJpeg(image);
    cJpegReader reader(jpeg.data(), jpeg.size());
    int width = 0, height = 0;
    ASSERT_EQ(reader.ReadHeader(width, height), 1);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 50);
    Target target(width, height);
    ASSERT_EQ(reader.ReadPixels(target.bytes.data(), target.pitch), 1);
    // Steps of 7 and 9 are one off JPEG's 8-pixel blocks, so the samples fall at changing places
    // within a block.
    for (int y = 0; y < height; y += 7)
        for (int x = 0; x < width; x += 9)
            ASSERT_TRUE(PixelNear(target.At(x, y), image.At(x, y) | 0xFF000000, kTolerance)) << x << "," << y;
    EXPECT_EQ(target.At(0, height), kUntouched);
}

TEST(JpegReader, GreyFillsAllThreeChannelsAndCmykStaysRaw)
{
    // Only green is set, and 0x80 is expected in all three channels below: the test counts on the
    // one-component encoding carrying the green byte, not a weighted grey.
    const TestImage grey = SolidImage(16, 8, 0xFF008000);
    const Bytes greyJpeg = EncodeJpeg(grey, 1);
    cJpegReader greyReader(greyJpeg.data(), greyJpeg.size());
    int width = 0, height = 0;
    ASSERT_EQ(greyReader.ReadHeader(width, height), 1);
    Target greyTarget(width, height);
    ASSERT_EQ(greyReader.ReadPixels(greyTarget.bytes.data(), greyTarget.pitch), 1);
    EXPECT_TRUE(PixelNear(greyTarget.At(5, 5), 0xFF808080, 2));

    // C, M, Y, K = 0x10, 0x40, 0x80, 0xC0 land in bytes 0-3 unconverted.
    const TestImage cmyk = SolidImage(16, 8, 0xC0804010);
    const Bytes cmykJpeg = EncodeJpeg(cmyk, 4);
    cJpegReader cmykReader(cmykJpeg.data(), cmykJpeg.size());
    ASSERT_EQ(cmykReader.ReadHeader(width, height), 1);
    EXPECT_EQ(cmykReader.Components(), 4);
    Target cmykTarget(width, height);
    ASSERT_EQ(cmykReader.ReadPixels(cmykTarget.bytes.data(), cmykTarget.pitch), 1);
    EXPECT_TRUE(PixelNear(cmykTarget.At(3, 3), 0xC0804010, 3));
}

TEST(JimgReader, ColourPassKeepsByteThreeAndAlphaPassFillsIt)
{
    const TestImage colour = GradientImage(32, 16);
    // The second picture's green of 0x80 becomes the alpha expected in the loop below.
    const Bytes file = JoinWithSizes(EncodeJpeg(colour), EncodeJpeg(SolidImage(32, 16, 0xFF008000), 1));
    cJimgReader reader(file.data(), file.size());
    int width = 0, height = 0;
    ASSERT_EQ(reader.ReadHeader(width, height), 1);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 16);
    Target target(width, height);
    ASSERT_EQ(reader.ReadPixels(target.bytes.data(), target.pitch), 1);
    for (int y = 0; y < height; y += 5)
        for (int x = 0; x < width; x += 5)
            ASSERT_TRUE(PixelNear(target.At(x, y), (colour.At(x, y) & 0xFFFFFF) | 0x80000000, kTolerance));
}

TEST(JimgReader, AlphaImagesOfAnotherSizeCoverOnlyTheSharedPart)
{
    struct
    {
        const char* name;
        // Set against a 16x8 colour picture: 48x40 is larger both ways, 8x4 smaller both ways.
        uint32_t alphaWidth, alphaHeight;
    } cases[] = {{"larger", 48, 40}, {"smaller", 8, 4}};
    for (const auto& c : cases) {
        const Bytes file =
            JoinWithSizes(EncodeJpeg(SolidImage(16, 8, 0xFF204060)),
                          EncodeJpeg(SolidImage(c.alphaWidth, c.alphaHeight, 0xFF00C000), 1));
        cJimgReader reader(file.data(), file.size());
        int width = 0, height = 0;
        ASSERT_EQ(reader.ReadHeader(width, height), 1) << c.name;
        Target target(width, height);
        ASSERT_EQ(reader.ReadPixels(target.bytes.data(), target.pitch), 1) << c.name;
        EXPECT_EQ(target.At(0, 0) >> 24, 0xC0u) << c.name;
        // (15, 7) is the colour picture's last pixel. The 48x40 alpha reaches it and gives 0xC0;
        // the 8x4 one does not, so byte 3 still holds the 0x5A marker, which also shows that the
        // colour pass left it alone.
        const bool covered = c.alphaWidth >= 16 && c.alphaHeight >= 8;
        EXPECT_EQ(target.At(15, 7) >> 24, covered ? 0xC0u : 0x5Au) << c.name;
        // Nothing past the rows or the padding of the target.
        EXPECT_EQ(target.At(width, 0), kUntouched) << c.name;
        EXPECT_EQ(target.At(0, height), kUntouched) << c.name;
    }
}

}  // namespace
