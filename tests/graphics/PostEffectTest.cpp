/*
 * Runs the post effects on the device and compares the pixels they leave with values worked out by
 * hand; further tests cover the factory names, the effect list, the visual that chains effects
 * over a captured picture, and whether the shaders compile. A pixel test paints known colours into
 * textures or the capture by clearing rectangles, applies an effect, and reads the result back as
 * an array of pixels. The device tests share one graphics singleton, so each starts with a reset
 * and a new frame. The shader resources are registered once for each suite, before its tests run.
 */
#include "GraphicsSingleton.h"
#include "SurfacePixels.h"
#include "graphics/DirectXGraphics.h"
#include "graphics/DirectXTexture.h"
#include "graphics/GraphicsDevice.h"
#include "graphics/effect/DirectXShaderEffect.h"
#include "graphics/effect/ShaderEffectResource.h"
#include "graphics/posteffect/Downsample4Effect.h"
#include "graphics/posteffect/GaussBlurEffect.h"
#include "graphics/posteffect/LensFlare.h"
#include "graphics/posteffect/MotionBlurEffect.h"
#include "graphics/posteffect/PostEffectFactory.h"
#include "graphics/posteffect/TextureBlenderVisual.h"
#include "platform/GfxTestDevice.h"
#include "support/LogCapture.h"
#include "support/TestVideoMode.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The content's effects, and those only the tests load (whose #include may name the content's).
const std::string kShaderFolders[] = {std::string(RESORT_SOURCE_DIR) + "/content/data/shaders",
                                      std::string(RESORT_SOURCE_DIR) + "/tests/graphics/shaders"};

// The demo effects, registered as "fx" resources.
std::vector<std::unique_ptr<cShaderEffectResource>>& DemoEffects()
{
    static std::vector<std::unique_ptr<cShaderEffectResource>> effects;
    return effects;
}

// The owner a visual is attached to. Its opacity is a plain field, and the setters the visual
// binds are kept by name, so a test sets a property by calling the stored function.
class cTestOwner : public cVisualOwner
{
public:
    float GetWorldAlpha() const override { return alpha; }
    void BindProperty(const std::string& name, std::function<void(const std::string&)> setter) override
    {
        properties[name] = std::move(setter);
    }

    float alpha = 1.0f;
    std::map<std::string, std::function<void(const std::string&)>> properties;
};

class PostEffectTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(EnsureGraphicsSingleton(kWindowed));
        ASSERT_TRUE(cDirectXGraphics::Instance()->InitShaders(0x200, 0x200));
        for (const std::string& shaders : kShaderFolders) {
            DIR* folder = opendir(shaders.c_str());
            ASSERT_NE(folder, nullptr) << shaders;
            while (dirent* entry = readdir(folder)) {
                const std::string file = entry->d_name;
                // The length check also drops "." and "..", and it must come first: with fewer
                // than three characters size() - 3 would wrap round and compare() would throw. A
                // name such as a.fx, four characters, is the shortest accepted and registers as a.
                if (file.size() < 4 || file.compare(file.size() - 3, 3, ".fx") != 0)
                    continue;
                DemoEffects().push_back(std::make_unique<cShaderEffectResource>(
                    file.substr(0, file.size() - 3),
                    cResourceSource(cCountedRef<cStream>(), shaders + "/" + file, "", false)));
                DemoEffects().back()->Register();
            }
            closedir(folder);
        }
    }

    // TextureBlenderTest inherits both suite functions, so they run once for each of the two
    // suites; emptying the list here keeps the second run from adding to the effects of the first.
    static void TearDownTestSuite()
    {
        for (auto& effect : DemoEffects())
            effect->Unregister();
        DemoEffects().clear();
    }

    void SetUp() override
    {
        ASSERT_TRUE(EnsureGraphicsSingleton(kWindowed));
        m_graphics = cDirectXGraphics::Instance();
        // One test switches to 800 x 600, while the sizes and pixel positions expected elsewhere
        // rest on a 1024 x 768 viewport, so the mode is set anew each time.
        ASSERT_TRUE(m_graphics->Reset(kWindowed));
        m_graphics->BeginFrame();
    }

    void TearDown() override { m_graphics->EndFrame(); }

    static std::unique_ptr<cDirectXTexture> Target(uint32_t width, uint32_t height)
    {
        return std::make_unique<cDirectXTexture>(width, height, ENGINE_FORMAT_A8R8G8B8, D3DPOOL_DEFAULT, true);
    }

    // Fills a rectangle of the current render target.
    void Fill(uint32_t x, uint32_t y, uint32_t width, uint32_t height, GfxColor color)
    {
        // Clear touches only the current viewport, so this colours exactly the rectangle, down to
        // one pixel, with no blending or filtering. The viewport stays narrowed afterwards, and
        // whoever draws next has to set it.
        sGfxViewport rect;
        rect.X = x;
        rect.Y = y;
        rect.Width = width;
        rect.Height = height;
        m_graphics->SetViewport(rect);
        m_graphics->Clear(D3DCLEAR_TARGET, color, 1.0f, 0);
    }

    void FillTexture(cDirectXTexture* texture, uint32_t x, uint32_t y, uint32_t width, uint32_t height,
                     GfxColor color)
    {
        m_graphics->SetRenderTarget(texture);
        Fill(x, y, width, height, color);
        m_graphics->SetRenderTarget(nullptr);
    }

    std::vector<GfxColor> Pixels(cGfxSurface* surface) { return SurfacePixels(m_graphics->GetDevice(), surface); }

    std::vector<GfxColor> Pixels(cDirectXTexture* texture)
    {
        cGfxSurface* surface = texture->GetSurface();
        std::vector<GfxColor> pixels = Pixels(surface);
        surface->Release();
        return pixels;
    }

    GfxColor BackBufferPixel(uint32_t x, uint32_t y)
    {
        cGfxSurface* surface = nullptr;
        m_graphics->GetDevice()->GetBackBuffer(0, 0, &surface);
        const std::vector<GfxColor> pixels = Pixels(surface);
        surface->Release();
        return pixels[y * m_graphics->GetBackBufferWidth() + x];
    }

    cDirectXGraphics* m_graphics = nullptr;
};

// Takes one byte of an ARGB colour: shift 0 is blue, 8 green, 16 red and 24 alpha.
int Channel(GfxColor color, int shift)
{
    return int((color >> shift) & 0xFF);
}

TEST_F(PostEffectTest, TapsTargetsAndFactoryNames)
{
    cGaussBlurEffect horizontal(true);
    horizontal.ComputeTaps(256.0f, 192.0f);
    // The five weights add up to 1, so a blurred picture keeps its brightness. The taps sit -2 to
    // 2 texels from the centre, so i = 0 lies at -2 / 256.
    const float weights[5] = {0.02193f, 0.22851f, 0.49912f, 0.22851f, 0.02193f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(horizontal.GetOffsets()[i].first, float(i - 2) / 256.0f);
        EXPECT_EQ(horizontal.GetOffsets()[i].second, 0.0f);
        EXPECT_NEAR(horizontal.GetWeights()[i].x, weights[i], 1e-5f);
        EXPECT_EQ(horizontal.GetWeights()[i].w, horizontal.GetWeights()[i].x);
    }
    cGaussBlurEffect vertical(false);
    vertical.ComputeTaps(256.0f, 192.0f);
    EXPECT_EQ(vertical.GetOffsets()[0].first, 0.0f);
    EXPECT_FLOAT_EQ(vertical.GetOffsets()[0].second, -2.0f / 192.0f);

    // A 1024 x 768 game viewport: quarter-sized blur and down-sampling, full-sized motion blur.
    ASSERT_EQ(m_graphics->GetGameViewport().Width, 1024u);
    struct
    {
        const char* name;
        uint32_t width, height;
    } sizes[] = {{"pe_hblur", 256, 192}, {"pe_vblur", 256, 192}, {"pe_downfilter4", 256, 192},
                 {"pe_motionblur", 1024, 768}};
    for (const auto& size : sizes) {
        std::unique_ptr<cPostEffect> effect = cPostEffectFactory::Instance()->Create(size.name);
        ASSERT_TRUE(effect) << size.name;
        std::unique_ptr<cDirectXTexture> target(effect->CreateTarget());
        EXPECT_EQ(target->GetWidth(), size.width) << size.name;
        EXPECT_EQ(target->GetHeight(), size.height) << size.name;
        EXPECT_TRUE(target->IsRenderTarget());
    }
    std::unique_ptr<cDirectXTexture> blendTarget(cTextureBlendEffect("textureblender").CreateTarget());
    EXPECT_EQ(blendTarget->GetWidth(), 1024u);
    EXPECT_EQ(blendTarget->GetHeight(), 768u);
    // Names match exactly, case and spaces included. Trimming is the work of the list parser,
    // which is why a name with a trailing space fails here but counts in the list test.
    for (const char* name : {"pe_HBlur", "pe_hblur ", "pe_blur", ""})
        EXPECT_EQ(cPostEffectFactory::Instance()->Find(name), nullptr) << name;
}

TEST_F(PostEffectTest, BlurOfOneWhitePixelGivesTheWeights)
{
    auto source = Target(16, 16);
    auto target = Target(16, 16);
    FillTexture(source.get(), 0, 0, 16, 16, 0xFF000000);
    FillTexture(source.get(), 8, 8, 1, 1, 0xFFFFFFFF);
    // 0.02193 x 255 = 5.6, 0.22851 x 255 = 58.3 and 0.49912 x 255 = 127.3, rounded; the checks
    // allow 2 either way.
    const int expected[5] = {6, 58, 127, 58, 6};  // the weights of 255

    cGaussBlurEffect horizontal(true);
    horizontal.Apply(source.get(), target.get());
    std::vector<GfxColor> pixels = Pixels(target.get());
    for (int x = 6; x <= 10; ++x)
        EXPECT_NEAR(Channel(pixels[8 * 16 + x], 8), expected[x - 6], 2) << "x " << x;
    EXPECT_EQ(pixels[8 * 16 + 5] & 0xFFFFFF, 0u);
    EXPECT_EQ(pixels[7 * 16 + 8] & 0xFFFFFF, 0u);

    cGaussBlurEffect vertical(false);
    // This reads the untouched source, not the horizontal result, so the column gets the plain
    // weights and nothing of the earlier row may remain beside it.
    vertical.Apply(source.get(), target.get());
    pixels = Pixels(target.get());
    for (int y = 6; y <= 10; ++y)
        EXPECT_NEAR(Channel(pixels[y * 16 + 8], 16), expected[y - 6], 2) << "y " << y;
    EXPECT_EQ(pixels[8 * 16 + 7] & 0xFFFFFF, 0u);
    // The pass ends on the game viewport.
    EXPECT_EQ(m_graphics->GetLastViewport().Width, m_graphics->GetGameViewport().Width);
}

TEST_F(PostEffectTest, DownsamplingAveragesEachFourByFourBlock)
{
    // Quadrants of one colour each stay apart.
    auto source = Target(8, 8);
    auto target = Target(2, 2);
    const GfxColor quadrants[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    // q = 1 fills the block at (4, 0) and q = 2 the one at (0, 4), the order in which the target's
    // pixels are read. A tap reaching into a neighbouring block would tint the result.
    for (int q = 0; q < 4; ++q)
        FillTexture(source.get(), (q % 2) * 4, (q / 2) * 4, 4, 4, quadrants[q]);
    cDownsample4Effect downsample;
    downsample.Apply(source.get(), target.get());
    std::vector<GfxColor> pixels = Pixels(target.get());
    for (int q = 0; q < 4; ++q)
        EXPECT_TRUE(ColorNear(pixels[q], quadrants[q])) << q;

    // Sixteen greys make their mean.
    auto pattern = Target(4, 4);
    auto single = Target(1, 1);
    int sum = 0;
    // The greys 0, 16 and so on up to 240 add up to 1920, and 1920 / 16 = 120.
    for (int i = 0; i < 16; ++i) {
        const uint32_t grey = uint32_t(i * 16);
        sum += int(grey);
        FillTexture(pattern.get(), i % 4, i / 4, 1, 1, 0xFF000000 | grey << 16 | grey << 8 | grey);
    }
    downsample.Apply(pattern.get(), single.get());
    EXPECT_NEAR(Channel(Pixels(single.get())[0], 0), sum / 16, 2);
}

TEST_F(PostEffectTest, MotionBlurClearsItsTargetFirst)
{
    auto source = Target(1024, 768);
    auto target = Target(1024, 768);
    FillTexture(source.get(), 0, 0, 1024, 768, 0x00000000);
    FillTexture(target.get(), 0, 0, 1024, 768, 0xFFFF0000);
    // Blending is on (the frame's default): without the clear the red would stay under the clear source.
    cMotionBlurEffect().Apply(source.get(), target.get());
    EXPECT_EQ(Pixels(target.get())[500 * 1024 + 500], 0x00000000u);
}

TEST_F(PostEffectTest, EffectsAreParsedFromTheListAndTokensTrimmed)
{
    cTextureBlenderVisual visual;
    EXPECT_TRUE(cLensFlareFactory::Exists());
    cTestOwner owner;
    visual.SetOwner(&owner);
    ASSERT_EQ(owner.properties.count("effect"), 1u);
    // An empty token, also one that is blank after trimming, ends the list:
    // "pe_downfilter4,pe_hblur,,pe_vblur" gives 2 effects. An unknown name is only skipped, so
    // "pe_bogus,pe_hblur" gives 1.
    const struct
    {
        const char* list;
        size_t effects;
    } cases[] = {{"pe_downfilter4,pe_hblur,pe_vblur", 3}, {" pe_downfilter4 ,\tpe_hblur , pe_vblur ", 3},
                 {"pe_downfilter4,pe_hblur,,pe_vblur", 2}, {"pe_hblur, ,pe_vblur", 1},
                 {"pe_bogus,pe_hblur", 1},               {"PE_HBLUR", 0},
                 {"", 0},                                 {"pe_motionblur", 1}};
    for (const auto& c : cases) {
        owner.properties["effect"](c.list);
        EXPECT_EQ(visual.GetEffectCount(), c.effects) << c.list;
    }
}

// A frame: the back buffer black, a capture showing a white column at x = 100, the visual's draw.
class TextureBlenderTest : public PostEffectTest
{
protected:
    void Frame(bool capture)
    {
        Fill(0, 0, 1024, 768, 0xFF000000);
        // BeginCapture turns drawing to the capture when it succeeds. When it refuses, the fills
        // must be skipped, or they would paint the white column on the back buffer.
        if (capture && m_visual.BeginCapture()) {
            Fill(0, 0, 1024, 768, 0xFF000000);
            Fill(100, 0, 1, 768, 0xFFFFFFFF);
        }
        // The last fill may have left a viewport one pixel wide, and the visual has to draw over
        // the whole game area.
        m_graphics->ApplyGameViewport();
        m_visual.Draw();
    }

    cTextureBlenderVisual m_visual;
    cTestOwner m_owner;
};

TEST_F(TextureBlenderTest, ChainIsBlendedOverTheCaptureByTheOwnersOpacity)
{
    m_visual.SetOwner(&m_owner);
    m_visual.SetEffects("pe_motionblur");
    // The smear spreads the column over five pixels at a fifth; opacity mixes it with the capture.
    const struct
    {
        float alpha;
        int column, beside;
    } cases[] = {{0.0f, 255, 0}, {0.5f, 153, 26}, {1.0f, 51, 51}};
    // The column is 255 and a fifth of it 51. At opacity 0.5 the column shows 0.5 x 51 + 0.5 x 255
    // = 153 and its neighbour 0.5 x 51 = 25.5.
    for (const auto& c : cases) {
        m_owner.alpha = c.alpha;
        Frame(true);
        EXPECT_NEAR(Channel(BackBufferPixel(100, 300), 0), c.column, 3) << c.alpha;
        EXPECT_NEAR(Channel(BackBufferPixel(101, 300), 0), c.beside, 3) << c.alpha;
        EXPECT_EQ(Channel(BackBufferPixel(110, 300), 0), 0);
        EXPECT_NEAR(m_visual.GetBlend().GetFactor1(), c.alpha, 1e-6f);
        EXPECT_NEAR(m_visual.GetBlend().GetFactor2(), 1.0f - c.alpha, 1e-6f);
    }
}

TEST_F(TextureBlenderTest, RenderTargetStackStaysBalancedOverManyFrames)
{
    m_visual.SetOwner(&m_owner);
    const size_t depth = m_graphics->GetRenderTargetDepth();
    const size_t pooled = m_graphics->GetPooledTargetCount();
    // Frames 0 to 4 run without effects, 5 to 9 with three, and so on. Multiples of 3 skip the
    // capture, so frame 3 draws uncaptured without a chain and frame 6 with one.
    for (int frame = 0; frame < 100; ++frame) {
        // The list changes, half of the frames have none, and every third frame the owner
        // is too faint to capture but its visual still draws.
        if (frame % 5 == 0)
            m_visual.SetEffects(frame % 10 == 0 ? "" : "pe_downfilter4,pe_hblur,pe_vblur");
        Frame(frame % 3 != 0);
        ASSERT_EQ(m_graphics->GetRenderTargetDepth(), depth) << frame;
    }
    // One extra pooled target is allowed after 100 frames, which shows that targets are reused;
    // one left over per frame would exceed this at once.
    EXPECT_LE(m_graphics->GetPooledTargetCount(), pooled + 1);
    // Without effects the capture shows unchanged.
    m_visual.SetEffects("");
    Frame(true);
    EXPECT_EQ(BackBufferPixel(100, 300) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(BackBufferPixel(101, 300) & 0xFFFFFF, 0u);
    // A disabled visual captures nothing.
    m_visual.SetEnabled(false);
    EXPECT_FALSE(m_visual.BeginCapture());
    // A refused capture must not push a target, as no draw follows here to take it off again.
    EXPECT_EQ(m_graphics->GetRenderTargetDepth(), depth);
}

TEST_F(PostEffectTest, EffectsAndTargetsWorkOnAfterAReset)
{
    cGaussBlurEffect blur(true);
    auto source = Target(16, 16);
    auto target = Target(16, 16);
    // The frame begun in SetUp is closed before the reset and a new one opened after it, which
    // TearDown then ends.
    m_graphics->EndFrame();
    ASSERT_TRUE(m_graphics->Reset(VideoMode{0, 0, 800, 600, 32, true}));
    m_graphics->BeginFrame();
    // Filled after the reset because pixels in default-pool targets do not survive it.
    FillTexture(source.get(), 0, 0, 16, 16, 0xFF000000);
    FillTexture(source.get(), 8, 8, 1, 1, 0xFFFFFFFF);
    blur.Apply(source.get(), target.get());
    EXPECT_NEAR(Channel(Pixels(target.get())[8 * 16 + 9], 0), 58, 2);
}

TEST_F(PostEffectTest, EveryDemoEffectCompiles)
{
    cLogCapture log;
    // Guards against passing on an empty folder, where the loop would check nothing.
    ASSERT_GE(DemoEffects().size(), 10u);
    for (auto& resource : DemoEffects()) {
        ASSERT_TRUE(resource->Load()) << resource->Name();
        cGfxEffect* effect = resource->GetEffect()->GetEffect();
        std::vector<GfxHandle> techniques = {effect->GetCurrentTechnique()};
        for (const char* name : {"RenderLight1", "RenderLight2", "RenderLight3", "RenderLight4"})
            techniques.push_back(effect->GetTechniqueByName(name));
        for (GfxHandle technique : techniques) {
            if (!technique)
                continue;
            effect->SetTechnique(technique);
            uint32_t passes = 0;
            ASSERT_EQ(effect->Begin(&passes, 0), D3D_OK) << resource->Name();
            for (uint32_t pass = 0; pass < passes; ++pass)
                EXPECT_EQ(effect->BeginPass(pass), D3D_OK) << resource->Name();
            effect->End();
        }
        resource->Unload();
    }
    // front() is evaluated only when the check fails, that is, when there is a line to show.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST(LensFlareTest, RebuildMirrorsPositions)
{
    cLensFlareFactory::Creator create = cLensFlareFactory::Instance()->Find("lens_ipad");
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(cLensFlareFactory::Instance()->Find("lens"), nullptr);
    std::unique_ptr<cLensFlare> flare(create(nullptr));
    flare->SetElements({{0.25f, 0.75f, 9.0f, 0.05f}});
    flare->Rebuild();
    ASSERT_EQ(flare->GetPositions().size(), 1u);
    EXPECT_FLOAT_EQ(flare->GetPositions()[0].first, 0.75f);
    EXPECT_FLOAT_EQ(flare->GetPositions()[0].second, 0.25f);
    EXPECT_FLOAT_EQ(flare->GetRadii()[0], 0.05f);
    flare->SetParameters();
}

}  // namespace
