// The pack builder has no graphics device, yet fonts reference their glyph textures while
// it writes them: a texture then only checks its picture. A good one loads quietly
// without a texture; bytes no reader of its type takes are still reported.
#include "FontTestSupport.h"
#include "TextureFileBuilders.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"

#include "archiver/Archiver.h"
#include "graphics/GraphicsDevice.h"
#include "graphics/texture/TextureResourceTypes.h"
#include "io/MemoryStream.h"
#include "resource/PackFormat.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

template <class Texture> std::unique_ptr<cTextureResource> Make(const std::string& name, const Bytes& bytes)
{
    return std::make_unique<Texture>(name, BytesSource(bytes));
}

int ErrorLines(const cLogCapture& log)
{
    return log.Count("Error: ");
}

// Content tests before these in the same process keep their device for the next; these
// tests stand where the pack builder stands, with none.
class TextureWithoutDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override { SetGraphicsDevice(nullptr); }
    void TearDown() override { SetGraphicsDevice(m_kept); }

private:
    cGfxDevice* m_kept = GetGraphicsDevice();
};

TEST_F(TextureWithoutDeviceTest, GoodPicturesLoadQuietlyAndDamagedOnesAreReported)
{
    ASSERT_EQ(GetGraphicsDevice(), nullptr);
    const TestImage image = GradientImage(16, 8);
    const Bytes png = EncodePng(image);
    const Bytes jpeg = EncodeJpeg(image);
    const Bytes junk(64, 0x5A);
    using Maker = std::unique_ptr<cTextureResource> (*)(const std::string&, const Bytes&);
    const struct
    {
        const char* name;
        Maker make;
        Bytes bytes;
        bool good;
    } cases[] = {
        {"png", &Make<cResourceTexture>, png, true},
        {"pvr", &Make<cResourceTexture>, PvrFile(44, 4, 4, 0x12, Bytes(64, 1)), true},
        {"jpeg", &Make<cResourceJpgTexture>, jpeg, true},
        {"jimg", &Make<cResourceJIMGTexture>, JoinWithSizes(jpeg, EncodeJpeg(image, 1)), true},
        {"aimg", &Make<cResourceAlphaTexture>, JoinWithSizes(png, png), true},
        {"junk texture", &Make<cResourceTexture>, junk, false},
        {"png cut in its header", &Make<cResourceTexture>, Bytes(png.begin(), png.begin() + 20), false},
        {"junk jpeg", &Make<cResourceJpgTexture>, junk, false},
        {"junk jimg", &Make<cResourceJIMGTexture>, junk, false},
        {"junk aimg", &Make<cResourceAlphaTexture>, junk, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cLogCapture log;
        const auto texture = c.make(c.name, c.bytes);
        EXPECT_TRUE(texture->Load());
        EXPECT_EQ(texture->GetTexture(), nullptr);
        EXPECT_EQ(ErrorLines(log), c.good ? 0 : 1);
    }
}

// What the builder does with a font: referenced for its pack form, it references its
// glyph texture, which must not complain for lack of a device.
TEST_F(TextureWithoutDeviceTest, PackingAFontWithItsGlyphTextureLogsNoError)
{
    ASSERT_EQ(GetGraphicsDevice(), nullptr);
    cResourceTexture glyphs("page0", BytesSource(EncodePng(GradientImage(32, 16))));
    glyphs.Register();
    const Bytes fontBytes = FontBytes(*FontFromXml(LayoutFontXml()));
    cFontResource font("layout_font", BytesSource(fontBytes));
    cLogCapture log;
    cMemoryStream pack;
    EXPECT_TRUE(WritePack({&font}, pack, COMPRESS_STORED));
    EXPECT_EQ(ErrorLines(log), 0);
    EXPECT_EQ(glyphs.RefCount(), 0);
    glyphs.Unregister();
}

} // namespace
