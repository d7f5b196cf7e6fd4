/*
 * Encodes small generated pictures as PNG, JPEG, TGA, BMP and DDS bytes, turns them into device
 * textures and compares level 0 with the source pixels. Load creates a managed texture, passes it
 * to ReadLevel and releases it, so the tests work on plain copies and hold no lock. ReadLevel
 * brings 32-bit and DXT levels to the same 0xAARRGGBB form, which lets one comparison serve both.
 * The device comes from the base fixture, whose SetUp has to succeed before a test body runs.
 */
#include "GfxTestDevice.h"
#include "platform/gfx/GfxDxt.h"
#include "platform/image/GfxImage.h"
#include "platform/image/GfxImageFile.h"
#include "support/ImageFixtures.h"

#include <cstring>

namespace {

class GfxImageTest : public cGfxTestDevice
{
protected:
    // Loads the file; the texture's level 0 as 0xAARRGGBB (decoded for DXT) with its size.
    TestImage Load(const Bytes& file, uint32_t sizing, uint32_t format, sGfxImageInfo* info = nullptr,
                   uint32_t* storedFormat = nullptr)
    {
        cGfxTexture* texture = nullptr;
        EXPECT_EQ(GfxCreateTextureFromFileInMemory(m_device, file.data(), file.size(), sizing, format,
                                                   D3DPOOL_MANAGED, &texture, info),
                  D3D_OK);
        // EXPECT_EQ records a failed create but does not leave the function, so a null texture has
        // to be caught here before ReadLevel dereferences it.
        if (!texture)
            return {};
        // The pixels are copied out before Release, because the level's memory may go with the
        // last reference.
        TestImage level = ReadLevel(texture, storedFormat);
        texture->Release();
        return level;
    }

    static TestImage ReadLevel(cGfxTexture* texture, uint32_t* storedFormat = nullptr)
    {
        sGfxSurfaceDesc desc;
        texture->GetLevelDesc(0, desc);
        // Tells the caller which format the texture really got; with D3DFMT_UNKNOWN the request
        // itself does not say.
        if (storedFormat)
            *storedFormat = desc.Format;
        sGfxLockedRect locked;
        EXPECT_EQ(texture->LockRect(0, locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        TestImage level{desc.Width, desc.Height, {}};
        const auto* bits = static_cast<const uint8_t*>(locked.pBits);
        if (desc.Format == D3DFMT_A8R8G8B8 || desc.Format == D3DFMT_X8R8G8B8) {
            level.pixels.resize(size_t(desc.Width) * desc.Height);
            // Copied row by row because Pitch is in bytes and may be larger than Width * 4, while
            // level.pixels has no padding.
            for (uint32_t y = 0; y < desc.Height; ++y)
                std::memcpy(&level.pixels[size_t(y) * desc.Width], bits + size_t(y) * locked.Pitch,
                            size_t(desc.Width) * 4);
        } else {
            // For DXT, Pitch spans a row of 4x4 blocks, so the data size counts block rows rounded
            // up: a height of 5 gives (5 + 3) / 4 = 2 rows.
            GfxDecodeDxt(desc.Format, bits, size_t(locked.Pitch) * ((desc.Height + 3) / 4), desc.Width, desc.Height,
                         level.pixels);
        }
        texture->UnlockRect(0);
        return level;
    }
};

TEST_F(GfxImageTest, EveryFormatDecodesPixelForPixel)
{
    // Neither side is a power of two or a multiple of four, so a loader that rounded the size
    // would fail the size checks below.
    const TestImage image = GradientImage(37, 21);
    // The JPEG and BMP cases expect alpha FF everywhere, since the picture's own alpha is not
    // carried through those files here.
    const TestImage opaque = [&] {
        TestImage copy = image;
        for (uint32_t& pixel : copy.pixels)
            pixel |= 0xFF000000;
        return copy;
    }();
    Bytes dds;
    ASSERT_TRUE(GfxWriteDds(D3DFMT_A8R8G8B8, image.width, image.height,
                            reinterpret_cast<const uint8_t*>(image.pixels.data()), image.width * 4, dds));
    struct
    {
        const char* name;
        Bytes file;
        uint32_t fileFormat;
        // A reference to image or opaque, so both must outlive the table.
        const TestImage& expected;
        // Largest difference PixelNear accepts; 0 for the lossless files, 6 for JPEG, which
        // changes values when it compresses.
        int tolerance;
    } cases[] = {
        {"png", EncodePng(image), D3DXIFF_PNG, image, 0},
        {"jpeg", EncodeJpeg(image), D3DXIFF_JPG, opaque, 6},
        {"tga", EncodeTga(image), D3DXIFF_TGA, image, 0},
        {"bmp", EncodeBmp(image), D3DXIFF_BMP, opaque, 0},
        {"dds", dds, D3DXIFF_DDS, image, 0},
    };
    for (const auto& c : cases) {
        sGfxImageInfo info;
        ASSERT_EQ(GfxGetImageInfoFromFileInMemory(c.file.data(), c.file.size(), info), D3D_OK) << c.name;
        EXPECT_EQ(info.ImageFileFormat, c.fileFormat) << c.name;
        EXPECT_EQ(info.Width, image.width) << c.name;
        EXPECT_EQ(info.Height, image.height) << c.name;
        const TestImage level = Load(c.file, D3DX_DEFAULT_NONPOW2, D3DFMT_A8R8G8B8);
        // The sizes are asserted, not just expected, because the loops below index the level by
        // the source's width and height.
        ASSERT_EQ(level.width, image.width) << c.name;
        ASSERT_EQ(level.height, image.height) << c.name;
        for (uint32_t y = 0; y < image.height; ++y)
            for (uint32_t x = 0; x < image.width; ++x)
                ASSERT_TRUE(PixelNear(level.At(x, y), c.expected.At(x, y), c.tolerance))
                    << c.name << " " << x << "," << y << std::hex << " " << level.At(x, y) << " "
                    << c.expected.At(x, y);
    }
}

TEST_F(GfxImageTest, PowerOfTwoSizesPutThePictureTopLeftOnTransparentBlack)
{
    const TestImage image = GradientImage(37, 21);
    sGfxImageInfo info;
    // D3DX_DEFAULT rounds each side up to a power of two, 37 to 64 and 21 to 32, while info still
    // reports the size in the file.
    const TestImage level = Load(EncodePng(image), D3DX_DEFAULT, D3DFMT_UNKNOWN, &info);
    ASSERT_EQ(level.width, 64u);
    ASSERT_EQ(level.height, 32u);
    EXPECT_EQ(info.Width, 37u);
    EXPECT_EQ(info.Height, 21u);
    // The corners of the layout: the picture's last pixel at (36, 20), then the first column to
    // its right, the first row below it and the far end of the texture.
    EXPECT_EQ(level.At(36, 20), image.At(36, 20));
    EXPECT_EQ(level.At(37, 0), 0u);
    EXPECT_EQ(level.At(0, 21), 0u);
    EXPECT_EQ(level.At(63, 31), 0u);
}

TEST_F(GfxImageTest, DxtTargetsAreEncodedAndDdsKeepsItsOwnFormat)
{
    // Solid 4x4 areas survive DXT3 up to the 4-bit alpha and 565 colour.
    TestImage image = SolidImage(8, 4, 0x80FF0000);
    // Makes the right-hand block opaque blue, so each 4x4 block holds one colour and one alpha and
    // needs no blending between endpoints.
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 4; x < 8; ++x)
            image.pixels[y * 8 + x] = 0xFF0000FF;
    uint32_t format = 0;
    const TestImage compressed = Load(EncodePng(image), D3DX_DEFAULT_NONPOW2, D3DFMT_DXT3, nullptr, &format);
    EXPECT_EQ(format, uint32_t(D3DFMT_DXT3));
    ASSERT_EQ(compressed.pixels.size(), 32u);
    // 4-bit alpha goes in steps of 17, so 0x80 (128) lands nearest to 8 * 17 = 136, the 0x88
    // expected here.
    EXPECT_TRUE(PixelNear(compressed.At(1, 1), 0x88FF0000, 8));
    EXPECT_TRUE(PixelNear(compressed.At(6, 2), 0xFF0000FF, 8));

    // A DXT1 file taken in its own format keeps its blocks; asked for A8R8G8B8 it decodes.
    const uint8_t block[8] = {0x00, 0xF8, 0x00, 0x00, 0, 0, 0, 0};  // red, index 0 everywhere
    Bytes dds;
    // One DXT1 block is 8 bytes and covers the whole 4x4 picture, hence the pitch of 8. Its first
    // colour is stored low byte first, 0xF800, which sets the five red bits and decodes to
    // 0xFFFF0000.
    ASSERT_TRUE(GfxWriteDds(D3DFMT_DXT1, 4, 4, block, 8, dds));
    sGfxImageInfo info;
    ASSERT_EQ(GfxGetImageInfoFromFileInMemory(dds.data(), dds.size(), info), D3D_OK);
    EXPECT_EQ(info.Format, uint32_t(D3DFMT_DXT1));
    // Both loads must give the same red, so only the stored format tells whether the blocks were
    // kept or decoded. Each Load overwrites format, so its check has to come before the next one.
    EXPECT_EQ(Load(dds, D3DX_DEFAULT_NONPOW2, D3DFMT_UNKNOWN, nullptr, &format).At(2, 2), 0xFFFF0000u);
    EXPECT_EQ(format, uint32_t(D3DFMT_DXT1));
    EXPECT_EQ(Load(dds, D3DX_DEFAULT_NONPOW2, D3DFMT_A8R8G8B8, nullptr, &format).At(2, 2), 0xFFFF0000u);
    EXPECT_EQ(format, uint32_t(D3DFMT_A8R8G8B8));
}

TEST_F(GfxImageTest, SavedDdsReadsBackTheSameLevel)
{
    const TestImage image = GradientImage(9, 5);
    cGfxTexture* texture = nullptr;
    const Bytes png = EncodePng(image);
    ASSERT_EQ(GfxCreateTextureFromFileInMemory(m_device, png.data(), png.size(), D3DX_DEFAULT_NONPOW2,
                                               D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &texture),
              D3D_OK);
    std::vector<uint8_t> dds;
    ASSERT_EQ(GfxSaveTextureToDdsInMemory(texture, dds), D3D_OK);
    // Released before the bytes are loaded again, so the second texture can only come from the
    // saved data.
    texture->Release();
    uint32_t format = 0;
    // D3DFMT_UNKNOWN takes the format from the file, so the check below shows what the save wrote.
    const TestImage level = Load(Bytes(dds.begin(), dds.end()), D3DX_DEFAULT_NONPOW2, D3DFMT_UNKNOWN, nullptr, &format);
    EXPECT_EQ(format, uint32_t(D3DFMT_A8R8G8B8));
    EXPECT_EQ(level.pixels, image.pixels);
}

}  // namespace
