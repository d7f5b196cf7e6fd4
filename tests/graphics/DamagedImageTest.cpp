// Broken image files of every reader: each is refused (an empty or missing texture),
// never read past its end.
#include "GraphicsTestDevice.h"
#include "TextureFileBuilders.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"

#include "graphics/DirectXTexture.h"
#include "graphics/texture/TextureLoaders.h"
#include "io/MemoryStream.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/image/GfxImageFile.h"

#include <functional>
#include <memory>

namespace {

// Selects the loader that Refused calls. TEXTURE cases must also log their failure, which the loop
// below checks.
enum eReader
{
    TEXTURE,  // the load chain: image layer, PVR, GIM
    JPEG,
    JIMG,
    AIMG,
};

// Copies into a buffer of exactly the file's size, so that any read past it is caught.
bool Refused(eReader reader, const Bytes& file)
{
    cMemoryStream stream = StreamOf(file);
    std::unique_ptr<cDirectXTexture> texture;
    switch (reader) {
    case TEXTURE:
        // A constructor cannot return null, so this path reports failure through an empty texture,
        // while the loaders below may return a null pointer. The final test accepts both.
        texture = std::make_unique<cDirectXTexture>(stream, ENGINE_FORMAT_NONE, true);
        break;
    case JPEG:
        texture.reset(LoadJpegTexture(stream, true));
        break;
    case JIMG:
        texture.reset(LoadJimgTexture(stream, true));
        break;
    case AIMG:
        texture.reset(LoadAlphaImageTexture(stream));
        break;
    }
    return !texture || texture->IsEmpty();
}

// Shortens a copy and never lengthens it: without the minimum, resize would pad a short file with
// zeros.
Bytes Cut(Bytes bytes, size_t size)
{
    bytes.resize(std::min(bytes.size(), size));
    return bytes;
}

// Overwrites four bytes in little-endian order; offset + 4 must lie within the file. 0x1F401F40
// becomes 40 1F 40 1F, which at offset 12 of a TGA header reads as width 8000 and height 8000.
Bytes Patched(Bytes bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = uint8_t(value >> (8 * i));
    return bytes;
}

// The file with the size in its frame header replaced.
Bytes JpegOfSize(Bytes bytes, uint16_t width, uint16_t height)
{
    // Looks for the baseline frame marker FF C0. Two length bytes and the precision follow it,
    // then height before width, high byte first: 8000 is written as 1F 40. The loop bound keeps i
    // + 8 inside the file, and a file without the marker comes back unchanged.
    for (size_t i = 0; i + 8 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            bytes[i + 5] = uint8_t(height >> 8);
            bytes[i + 6] = uint8_t(height);
            bytes[i + 7] = uint8_t(width >> 8);
            bytes[i + 8] = uint8_t(width);
            break;
        }
    }
    return bytes;
}

// Sets only these four fields; the others keep the defaults of GimImageLayout unless a case
// changes them.
GimImageLayout Layout(uint16_t format, uint16_t width, uint16_t height, uint16_t bits)
{
    GimImageLayout layout;
    layout.format = format;
    layout.width = width;
    layout.height = height;
    layout.bitsPerPixel = bits;
    return layout;
}

// The readers create textures, so the tests need the device of the base fixture.
class DamagedImageTest : public cGraphicsTestDevice
{
};

TEST_F(DamagedImageTest, EveryReaderRefusesBrokenFiles)
{
    const TestImage image = GradientImage(16, 16);
    const Bytes png = EncodePng(image), jpeg = EncodeJpeg(image), tga = EncodeTga(image), bmp = EncodeBmp(image);
    Bytes dds;
    // A row is 16 pixels of 4 bytes, hence the pitch of 64.
    GfxWriteDds(D3DFMT_A8R8G8B8, 16, 16, reinterpret_cast<const uint8_t*>(image.pixels.data()), 64, dds);
    const Bytes pvr = PvrFile(44, 4, 4, 0x12, Bytes(64, 1));
    const Bytes pvrtc = PvrFile(44, 8, 8, 0x19, Bytes(32, 1));
    // 4 x 4 pixels of 32 bits take exactly these 64 bytes, so the case with 63 is short by a
    // single byte.
    const Bytes gim = GimFile(GimImageData(Layout(3, 4, 4, 32), Bytes(64, 1)));
    // The 128 bytes given below are enough for 16 x 8 pixels of 8 bits, so the refusal has to come
    // from the alignment of 0 and not from missing pixels.
    GimImageLayout swizzled = Layout(5, 16, 8, 8);
    swizzled.order = 1;
    swizzled.heightAlign = 0;
    GimImageLayout noLevels = Layout(3, 4, 4, 32);
    noLevels.levelCount = 0;
    // The first four bytes hold the size of the first part. Patched to the size of the whole file,
    // it reaches past the end, because the counts themselves take up room.
    const Bytes jimg = JoinWithSizes(jpeg, EncodeJpeg(image, 1));
    // Root at 16, picture at 32, image block at 48 with its data at 64 (table offset at 88).
    struct
    {
        const char* name;
        eReader reader;
        // The patch offsets are header fields: BMP has its width at 18 and height at 22, DDS its
        // height at 12 and width at 16. Writing 0x000A0000 at 0 sets byte 2 of a TGA to 10, the
        // run-length true-colour type.
        Bytes file;
    } cases[] = {
        {"empty", TEXTURE, {}},
        {"png truncated", TEXTURE, Cut(png, png.size() / 2)},
        {"png header only", TEXTURE, Cut(png, 33)},
        {"jpeg truncated in its header", TEXTURE, Cut(jpeg, 20)},
        {"jpeg more pixels than its bytes hold", TEXTURE, JpegOfSize(jpeg, 8000, 8000)},
        {"tga header without its size", TEXTURE, Cut(tga, 12)},
        {"bmp header only", TEXTURE, Cut(bmp, 30)},
        {"tga more pixels than its bytes hold", TEXTURE, Patched(tga, 12, 0x1F401F40)},
        {"run-length tga more pixels than its bytes hold", TEXTURE, Patched(Patched(tga, 12, 0x1F401F40), 0, 0x000A0000)},
        {"bmp more pixels than its bytes hold", TEXTURE, Patched(Patched(bmp, 18, 8000), 22, 8000)},
        {"dds level past the end", TEXTURE, Cut(dds, dds.size() - 1)},
        {"dds zero width", TEXTURE, Patched(dds, 16, 0)},
        {"dds huge height", TEXTURE, Patched(dds, 12, 0xFFFFFFFF)},
        {"pvr pixels past the end", TEXTURE, Cut(pvr, pvr.size() - 1)},
        {"pvr header past the end", TEXTURE, Cut(PvrFile(52, 1, 1, 0x12, Bytes(4, 0)), 48)},
        {"pvr zero width", TEXTURE, Patched(pvr, 8, 0)},
        {"pvr huge size", TEXTURE, Patched(Patched(pvr, 4, 0x40000000), 8, 0x40000000)},
        {"pvrtc words past the end", TEXTURE, Cut(pvrtc, pvrtc.size() - 8)},
        {"pvrtc huge size", TEXTURE, Patched(pvrtc, 8, 0xFFFFFFF0)},
        {"gim too short", TEXTURE, Cut(gim, 31)},
        {"gim block of size 0", TEXTURE, Patched(gim, 36, 0)},
        {"gim children past the end", TEXTURE, Patched(gim, 40, 0x7FFFFFF0)},
        {"gim child offset past the end", TEXTURE, Patched(gim, 56, 0x10000)},
        {"gim table past the data", TEXTURE, Patched(gim, 88, 0xFFFF)},
        {"gim no levels", TEXTURE, GimFile(GimImageData(noLevels, Bytes(64, 1)))},
        {"gim pixels past the data", TEXTURE, GimFile(GimImageData(Layout(3, 4, 4, 32), Bytes(63, 1)))},
        {"gim swizzled without row alignment", TEXTURE, GimFile(GimImageData(swizzled, Bytes(128, 1)))},
        {"gim dxt bands past the data", TEXTURE, GimFile(GimImageData(Layout(8, 8, 8, 16), Bytes(24, 1)))},
        {"gim zero pitch alignment", TEXTURE, Patched(GimFile(GimImageData(Layout(3, 4, 4, 32), Bytes(64, 1))), 78, 0)},
        {"jpeg garbage after the marker", JPEG, {0xFF, 0xD8, 0xFF, 0x00, 0x01}},
        {"jimg n past the end", JIMG, Patched(jimg, 0, uint32_t(jimg.size()))},
        {"jimg m past the end", JIMG, Cut(jimg, jimg.size() - 1)},
        {"jimg shorter than its counts", JIMG, {1, 0, 0}},
        {"aimg shorter than its count", AIMG, {1, 0}},
        {"aimg without a colour image", AIMG, JoinWithSizes({}, png)},
    };
    for (const auto& c : cases) {
        // A new capture for each file, so that messages of earlier cases are not counted.
        cLogCapture log;
        EXPECT_TRUE(Refused(c.reader, c.file)) << c.name;
        if (c.reader == TEXTURE) {
            // One message in total, whichever of the two it is: a failure must be neither silent
            // nor told twice.
            EXPECT_EQ(log.Count("Loading image failed") + log.Count("Create texture failed"), 1) << c.name;
        }
    }
}

TEST_F(DamagedImageTest, TruncatedTgaAndBmpPixelsStayInsideTheFile)
{
    // stb_image takes the pixels that are there; the rest read as zero.
    const TestImage image = SolidImage(16, 16, 0xFF102030);
    for (const Bytes& file : {EncodeTga(image), EncodeBmp(image)}) {
        // Half of the file still holds the whole header, so the width is known and the image
        // loads, unlike the headers cut short above.
        cMemoryStream stream = StreamOf(Cut(file, file.size() / 2));
        cDirectXTexture texture(stream, ENGINE_FORMAT_NONE, true);
        EXPECT_EQ(texture.GetWidth(), 16u);
    }
}

TEST_F(DamagedImageTest, AlphaMergeRefusesColourWithoutAnAlphaByte)
{
    cGfxTexture *colour = nullptr, *alpha = nullptr;
    // R5G6B5 packs a pixel into 16 bits of colour alone, with no alpha byte to write to or read
    // from.
    ASSERT_EQ(m_device->CreateTexture(4, 4, 1, 0, D3DFMT_R5G6B5, D3DPOOL_SYSTEMMEM, &colour), D3D_OK);
    ASSERT_EQ(m_device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &alpha), D3D_OK);
    EXPECT_FALSE(MergeAlpha(colour, alpha, 4, 8));
    // With the roles swapped, the refusal must hold for the second texture too.
    EXPECT_FALSE(MergeAlpha(alpha, colour, 8, 4));
    // Both textures are still the test's to release after a refused merge.
    colour->Release();
    alpha->Release();
}

}  // namespace
