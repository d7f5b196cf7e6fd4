/*
 * Loads textures from image files built in memory and checks their format, size, pixels and log
 * messages, then how resources, materials and the device use them. Test bytes go through a memory
 * stream either straight into a texture or loader, or into a resource that loads them itself. The
 * texture format mode is global state that decides the format of later loads, so tests that change
 * it must put it back. Pixels are read by locking a texture or, in the last test, by drawing it
 * and reading the target.
 */
#include "GraphicsTestDevice.h"
#include "ScopedGraphics.h"
#include "TextureFileBuilders.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"

#include "graphics/DirectXTexture.h"
#include "graphics/TextureFormatMode.h"
#include "graphics/material/Material.h"
#include "graphics/texture/TextureLoaders.h"
#include "graphics/texture/TextureResourceTypes.h"
#include "io/MemoryStream.h"
#include "platform/image/GfxImageFile.h"
#include "resource/ResourceManager.h"

#include <memory>

namespace {

// Sets the texture format mode for a scope.
class cFormatModeScope
{
public:
    // The old mode is saved in the initializer, before the body overwrites it.
    explicit cFormatModeScope(int32_t mode) : m_previous(GetTextureFormatMode()) { SetTextureFormatMode(mode); }
    // Runs on early exits too, so a failed ASSERT does not leave the mode changed for later tests.
    ~cFormatModeScope() { SetTextureFormatMode(m_previous); }

private:
    int32_t m_previous;
};

// Makes a resource named "pic" that reads the given bytes. The path is only a label here, and it
// matters to IsCompressible, which goes by its ending.
template <class T>
std::unique_ptr<T> ResourceOver(const Bytes& bytes, const std::string& path = "")
{
    // The counted reference takes charge of the stream, so no test deletes it.
    auto* stream = new cMemoryStream(StreamOf(bytes));
    return std::make_unique<T>("pic", cResourceSource(cCountedRef<cStream>(stream), path, "", false));
}

class TextureTest : public cGraphicsTestDevice
{
protected:
    // Passes no fixed format, which leaves the choice to the format mode and the kind of file. The
    // stream lives only as long as this call.
    static std::unique_ptr<cDirectXTexture> Load(const Bytes& file)
    {
        cMemoryStream stream = StreamOf(file);
        return std::make_unique<cDirectXTexture>(stream, ENGINE_FORMAT_NONE, true);
    }
    // Reads one pixel as a 32-bit value, so it suits four-byte formats and not compressed ones.
    // The coordinates must lie inside the texture.
    static uint32_t Pixel(cDirectXTexture& texture, uint32_t x, uint32_t y)
    {
        const TextureLock lock = texture.Lock();
        // A failed lock gives 0, which matches none of the colours expected in these tests, and it
        // is not followed by an unlock.
        if (!lock.bits)
            return 0;
        uint32_t pixel;
        // Rows are pitch bytes apart, which may be more than width * 4.
        std::memcpy(&pixel, lock.bits + size_t(y) * lock.pitch + x * 4, 4);
        texture.Unlock();
        return pixel;
    }

    cGraphicsBase m_graphics;
    // Declared after m_graphics, so it is destroyed first and does not outlive the object it
    // points to.
    cScopedGraphics m_registration{&m_graphics};
};

TEST_F(TextureTest, LoadedFormatFollowsTheModeExceptForDds)
{
    const Bytes png = EncodePng(GradientImage(37, 21));
    // DXT1 stores 4x4 pixels in 8 bytes, so this one block is a whole 4x4 picture.
    const uint8_t block[8] = {0x00, 0xF8, 0, 0, 0, 0, 0, 0};
    Bytes dds;
    ASSERT_TRUE(GfxWriteDds(D3DFMT_DXT1, 4, 4, block, 8, dds));
    struct
    {
        const char* name;
        int32_t mode;
        const Bytes& file;
        int32_t format;
    } cases[] = {
        {"png true colour", TEXTURE_FORMAT_TRUE_COLOR, png, ENGINE_FORMAT_A8R8G8B8},
        {"png compressed", TEXTURE_FORMAT_DXT3, png, ENGINE_FORMAT_DXT3},
        {"dds true colour", TEXTURE_FORMAT_TRUE_COLOR, dds, ENGINE_FORMAT_DXT1},
        {"dds compressed", TEXTURE_FORMAT_DXT3, dds, ENGINE_FORMAT_DXT1},
    };
    for (const auto& c : cases) {
        // Lasts for one case, so the load after the loop runs in the earlier mode again.
        cFormatModeScope mode(c.mode);
        auto texture = Load(c.file);
        ASSERT_FALSE(texture->IsEmpty()) << c.name;
        EXPECT_EQ(texture->GetFormat(), c.format) << c.name;
    }
    // Pictures keep their own size: the whole texture is content.
    auto texture = Load(png);
    EXPECT_EQ(texture->GetWidth(), 37u);
    EXPECT_EQ(texture->GetContentHeight(), 21u);
    EXPECT_FLOAT_EQ(texture->GetScaleU(), 1.0f);
    // 3108 bytes: four per pixel and a single level, without padding to a power of two.
    EXPECT_EQ(texture->GetMemorySize(), 37u * 21u * 4u);
}

TEST_F(TextureTest, UnreadableFilesLeaveEmptyTexturesAndLoadedResources)
{
    const Bytes junk = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    // Must exist before the first load, as it has to catch that load's message.
    cLogCapture log;
    auto texture = Load(junk);
    EXPECT_TRUE(texture->IsEmpty());
    EXPECT_EQ(texture->GetFormat(), ENGINE_FORMAT_NONE);
    EXPECT_EQ(texture->GetPool(), 0x7FFFFFFFu);
    EXPECT_EQ(log.Count("Loading image failed: 88760b59"), 1);

    auto resource = ResourceOver<cResourceTexture>(junk);
    // Load reports success even though the picture could not be read; the failure shows in the log
    // and in the texture.
    EXPECT_TRUE(resource->Load());
    EXPECT_EQ(log.Count("cResourceTexture Texture ['pic'] loading failed."), 1);
    auto jpg = ResourceOver<cResourceJpgTexture>(junk);
    EXPECT_TRUE(jpg->Load());
    EXPECT_EQ(jpg->GetTexture(), nullptr);
    // The shorter text matches both messages, the one from the plain resource and the one from the
    // JPEG resource, hence 2.
    EXPECT_EQ(log.Count("Texture ['pic'] loading failed."), 2);
}

TEST_F(TextureTest, WhiteScreenTargetsAndCompressibility)
{
    std::unique_ptr<cDirectXTexture> white(cDirectXTexture::CreateWhite());
    EXPECT_EQ(white->GetWidth(), 1u);
    EXPECT_EQ(Pixel(*white, 0, 0), 0xFFFFFFFFu);
    // Not left locked: it locks again.
    EXPECT_NE(white->Lock().bits, nullptr);
    white->Unlock();

    std::unique_ptr<cDirectXTexture> target(cDirectXTexture::CreateScreenTarget());
    ASSERT_EQ(target->GetWidth(), kWidth);
    // The order is that of a Direct3D 9 reset: resources let go of their device objects, the
    // device resets, then they rebuild. The screen target comes back in the new back buffer size.
    DeviceResourceList::LoseAll();
    // Starts from the current parameters so that only the size changes.
    sGfxPresentParameters present = m_device->GetPresentParameters();
    present.BackBufferWidth = 80;
    present.BackBufferHeight = 48;
    ASSERT_EQ(m_device->Reset(present), D3D_OK);
    DeviceResourceList::ResetAll();
    EXPECT_EQ(target->GetWidth(), 80u);
    EXPECT_EQ(target->GetHeight(), 48u);
    EXPECT_EQ(target->GetContentWidth(), 80u);
    EXPECT_EQ(target->GetContentHeight(), 48u);

    // The test is on the ending with its dot and is case sensitive: "d.PNG" and "png" both count
    // as compressible.
    struct
    {
        const char* path;
        bool compressible;
    } paths[] = {{"a/b.png", false}, {"c.jpg", false}, {"d.PNG", true}, {"e.dds", true}, {"png", true}};
    // The bytes are empty because nothing is loaded; the answer comes from the path.
    for (const auto& p : paths)
        EXPECT_EQ(ResourceOver<cResourceTexture>({}, p.path)->IsCompressible(), p.compressible) << p.path;
    EXPECT_FALSE(ResourceOver<cResourceJpgTexture>({})->IsCompressible());
    EXPECT_TRUE(ResourceOver<cResourceAlphaTexture>({})->IsCompressible());
}

TEST_F(TextureTest, JpegTexturesMendGreyImagesAndLogPixelFailures)
{
    cLogCapture log;
    cMemoryStream grey = StreamOf(EncodeJpeg(SolidImage(8, 8, 0xFF004000), 1));
    std::unique_ptr<cDirectXTexture> greyTexture(LoadJpegTexture(grey, true));
    ASSERT_NE(greyTexture, nullptr);
    // The source has 0x40 in green alone, yet all three channels come back as 0x40. The tolerance
    // allows for JPEG loss.
    EXPECT_TRUE(PixelNear(Pixel(*greyTexture, 4, 4), 0xFF404040, 2));

    // A good header with its data cut short: the texture stays, the failure is logged.
    Bytes cut = EncodeJpeg(GradientImage(64, 64));
    // Half the file still holds the header, so the size is known and the texture can be created
    // before decoding fails.
    cut.resize(cut.size() / 2);
    cMemoryStream truncated = StreamOf(cut);
    std::unique_ptr<cDirectXTexture> partial(LoadJpegTexture(truncated, true));
    ASSERT_NE(partial, nullptr);
    EXPECT_FALSE(partial->IsEmpty());
    // A count of 1 also shows that the grey image above logged no such failure.
    EXPECT_EQ(log.Count("Texture pixels could not be decoded"), 1);

    cMemoryStream jimg = StreamOf(JoinWithSizes(EncodeJpeg(SolidImage(8, 8, 0xFF306090)),
                                                EncodeJpeg(SolidImage(8, 8, 0xFF008000), 1)));
    std::unique_ptr<cDirectXTexture> jimgTexture(LoadJimgTexture(jimg, true));
    // Colour comes from the first image and alpha from the second, whose green of 0x80 becomes the
    // alpha.
    EXPECT_TRUE(PixelNear(Pixel(*jimgTexture, 2, 2), 0x80306090, 4));
}

TEST_F(TextureTest, AlphaImagesMergeInBothModes)
{
    // Alpha pixel (30, 60, 90) gives alpha 60.
    const Bytes colour = EncodePng(SolidImage(6, 5, 0x11203040));
    const Bytes file = JoinWithSizes(colour, EncodePng(SolidImage(6, 5, 0xFF1E3C5A)));
    {
        cMemoryStream stream = StreamOf(file);
        std::unique_ptr<cDirectXTexture> merged(LoadAlphaImageTexture(stream));
        ASSERT_NE(merged, nullptr);
        EXPECT_EQ(merged->GetWidth(), 6u);
        // 60 is 0x3C. It replaces the colour image's own alpha of 0x11 and leaves the colour
        // channels untouched.
        EXPECT_EQ(Pixel(*merged, 5, 4), 0x3C203040u);
    }
    {
        cFormatModeScope mode(TEXTURE_FORMAT_DXT3);
        cMemoryStream stream = StreamOf(file);
        std::unique_ptr<cDirectXTexture> compressed(LoadAlphaImageTexture(stream));
        ASSERT_NE(compressed, nullptr);
        EXPECT_EQ(compressed->GetFormat(), ENGINE_FORMAT_DXT3);
        // Compressed data comes in 4x4 blocks, so 6 is padded to 8. The content width stays 6, and
        // the scale of 0.75 keeps drawing off the padding.
        EXPECT_EQ(compressed->GetWidth(), 8u);
        EXPECT_EQ(compressed->GetContentWidth(), 6u);
        EXPECT_FLOAT_EQ(compressed->GetScaleU(), 6.0f / 8.0f);
    }
    // n past the end of the file: no alpha image, the colour keeps its own alpha.
    Bytes broken = file;
    // Changes a byte of the leading length field, making the length far larger than the file.
    broken[3] = 0x7F;
    cMemoryStream stream = StreamOf(broken);
    std::unique_ptr<cDirectXTexture> unmerged(LoadAlphaImageTexture(stream));
    ASSERT_NE(unmerged, nullptr);
    EXPECT_EQ(Pixel(*unmerged, 0, 0), 0x11203040u);
}

TEST_F(TextureTest, AlphaImagesTakeGimAndPvrColourImages)
{
    // The colour image starts past the AIMG's length field: each fallback reads from there.
    const Bytes pixels(4 * 4 * 4, 0x40);
    // The defaults describe a 32-bit image with one level and one frame, so the size is all that
    // needs setting.
    GimImageLayout layout;
    layout.width = layout.height = 4;
    for (const Bytes& colour : {GimFile(GimImageData(layout, pixels)), PvrFile(44, 4, 4, 0x12, pixels)}) {
        cMemoryStream stream = StreamOf(JoinWithSizes(colour, EncodePng(SolidImage(4, 4, 0xFF1E3C5A))));
        std::unique_ptr<cDirectXTexture> merged(LoadAlphaImageTexture(stream));
        ASSERT_NE(merged, nullptr);
        EXPECT_EQ(merged->GetContentWidth(), 4u);
        // Only alpha is compared: the pixels carry 0x40 there, so 0x3C proves that the alpha image
        // was merged.
        EXPECT_EQ(Pixel(*merged, 3, 3) >> 24, 0x3Cu);
    }
}

TEST_F(TextureTest, ReloadKeepsReferencesAndMaterialsSeeTheNewTexture)
{
    cResourceManager* manager = cResourceManager::Instance();
    // The format change below reloads textures through the manager, which has to know the texture
    // types first.
    RegisterTextureTypes(*manager);
    auto resource = ResourceOver<cResourceTexture>(EncodePng(GradientImage(8, 8)));
    resource->Register();
    // The test's own reference, given back by Release at the end. The material adds the second.
    resource->AddRef();
    {
        cMaterialRef material(new cMaterial);
        material->CreateFromTexture(resource.get());
        ASSERT_EQ(resource->RefCount(), 2);
        ASSERT_EQ(resource->GetTexture()->GetFormat(), ENGINE_FORMAT_A8R8G8B8);

        // Unlike cFormatModeScope, this also reloads textures that are already loaded. The count
        // must stay at 2, since the material keeps its reference throughout.
        ChangeTextureFormatMode(TEXTURE_FORMAT_DXT3);
        EXPECT_EQ(resource->RefCount(), 2);
        ASSERT_NE(resource->GetTexture(), nullptr);
        EXPECT_EQ(resource->GetTexture()->GetFormat(), ENGINE_FORMAT_DXT3);
        // Binding after the reload shows that the material asks the resource for its texture
        // instead of keeping the old pointer.
        material->Apply();
        cGfxTexture* bound = nullptr;
        m_device->GetTexture(0, &bound);
        EXPECT_EQ(bound, resource->GetTexture()->GetD3DTexture());
        // GetTexture on the device adds a reference, as in Direct3D, so it must be given back.
        if (bound)
            bound->Release();
        material->Unapply();
        // Puts the global mode back by hand, and checks that reloading works in this direction
        // too.
        ChangeTextureFormatMode(TEXTURE_FORMAT_TRUE_COLOR);
        EXPECT_EQ(resource->GetTexture()->GetFormat(), ENGINE_FORMAT_A8R8G8B8);
    }
    // Unbinds the texture before the last reference to its resource goes. The material is already
    // gone, as its block has ended.
    m_graphics.SetTexture(0, nullptr);
    cResourceManager::Release(resource.get());
    // The unique_ptr deletes the resource at the end of the test, so it has to leave the manager
    // before that.
    resource->Unregister();
}

TEST_F(TextureTest, LoadedTextureIsDrawn)
{
    TestImage image = SolidImage(2, 1, 0xFFFF0000);
    image.pixels[1] = 0xFF00FF00;
    auto texture = Load(EncodePng(image));
    m_device->SetTexture(0, texture->GetD3DTexture());
    // White vertices leave the texture's colours unchanged. The quad covers the whole target, so
    // the left pixel fills the left half and the right pixel the right half, where the two samples
    // are taken.
    DrawQuad(0, 0, float(kWidth), float(kHeight), 0xFFFFFFFF);
    EXPECT_TRUE(ColorNear(ReadPixel(10, 30), 0xFFFF0000));
    EXPECT_TRUE(ColorNear(ReadPixel(50, 30), 0xFF00FF00));
    // Unbinds the texture before it is destroyed at the end of the test.
    m_device->SetTexture(0, nullptr);
}

}  // namespace
