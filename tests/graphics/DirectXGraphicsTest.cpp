/*
 * Drives the one graphics object of the process through resets, lost devices, frames and drawing,
 * and checks the results on the real device. A reset takes back pushed render targets, tells the
 * listed resources of the loss, resets the device and then tells them of its return; a small
 * recording resource writes that order down. Frames depend on the same path, since beginning one
 * on a lost device first tries the reset. Because the object, the application window, the
 * configuration and the resource types outlive a single test, the fixture puts the desktop, the
 * mode and the types back before each test. The last test runs in a process of its own, as it
 * destroys the singletons.
 */
#include "GraphicsSingleton.h"
#include "app/Win32Application.h"
#include "config/Config.h"
#include "core/Singleton.h"
#include "graphics/DepthStencilSurface.h"
#include "graphics/DirectXGraphics.h"
#include "graphics/DirectXTexture.h"
#include "graphics/GraphicsDevice.h"
#include "graphics/GraphicsResourceTypes.h"
#include "graphics/ScreenQuad.h"
#include "graphics/camera/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/GfxTestDevice.h"
#include "resource/ResourceManager.h"
#include "support/LogCapture.h"
#include "support/ResourceTypesScope.h"
#include "support/TestVideoMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Notes what the reset tells it, and what the device looked like then.
class cRecordingResource : public cDeviceResource
{
public:
    // Joins the list on construction, so resources are told in the order they are declared. The
    // log is held by reference and must be declared before the resource that writes to it.
    cRecordingResource(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name))
    {
        DeviceResourceList::Add(this);
    }
    void OnLostDevice() override
    {
        cDirectXGraphics* graphics = cDirectXGraphics::Instance();
        // A depth of 0 in this entry proves that pushed targets were taken back before the
        // resource heard of the loss.
        m_log.push_back("lost " + m_name + " stack " + std::to_string(graphics->GetRenderTargetDepth()));
    }
    void OnResetDevice() override
    {
        // The width is read during the callback, so the entry shows that the new back buffer
        // already exists at that moment.
        m_log.push_back("reset " + m_name + " " + std::to_string(cDirectXGraphics::Instance()->GetBackBufferWidth()));
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};


DesktopInfo Desktop(int32_t width, int32_t height, std::vector<DisplayMode> modes = {})
{
    return TestDesktop(width, height, std::move(modes));
}

class DirectXGraphicsTest : public ::testing::Test
{
protected:
    // The graphics object is made once for the suite and reused, which is why SetUp has to undo
    // what earlier tests changed on it.
    static void SetUpTestSuite() { ASSERT_TRUE(EnsureGraphicsSingleton(kWindowed)); }

    void SetUp() override
    {
        m_graphics = cDirectXGraphics::Instance();
        ASSERT_NE(m_graphics->GetDevice(), nullptr);
        // Other suites' devices were made current on this thread since.
        m_graphics->GetDevice()->MakeCurrent();
        SetGraphicsDevice(m_graphics->GetDevice());
        // The desktop goes first because it decides which modes are allowed: on a small one the
        // same Reset ends up full screen. The tests that expect a width of 1024 rely on this
        // reset.
        m_graphics->SetDesktop(Desktop(1920, 1080));
        ASSERT_TRUE(m_graphics->Reset(kWindowed));
        // Each test starts from the types the device registers (placeholder effects among
        // them), whatever earlier tests registered, and leaves those back.
        m_types = std::make_unique<cResourceTypesScope>(std::vector<std::string>{"fx", "glsl", "ps3shader"},
                                                        std::vector<std::string>{"fx", "fxo", "glsl", "ps3shader"});
        RegisterGraphicsResourceTypes();
    }
    void TearDown() override { m_types.reset(); }

    uint32_t RenderState(uint32_t state) { return RenderStateOf(m_graphics->GetDevice(), state); }
    uint32_t StageState(uint32_t stage, uint32_t state)
    {
        return StageStateOf(m_graphics->GetDevice(), stage, state);
    }
    // The back buffer's pixel as 0x00RRGGBB.
    GfxColor BackBufferPixel(uint32_t x, uint32_t y)
    {
        // The top byte is masked off, so a clear with 0xFF00FF00 compares equal to 0x00FF00
        // whatever alpha the back buffer holds.
        return ReadBackBuffer(m_graphics->GetDevice(), x, y, 1, 1).pixels.at(0) & 0x00FFFFFF;
    }

    cDirectXGraphics* m_graphics = nullptr;
    std::unique_ptr<cResourceTypesScope> m_types;
};

TEST_F(DirectXGraphicsTest, ResetTellsResourcesInJoiningOrderAroundTheDeviceReset)
{
    std::vector<std::string> log;
    cRecordingResource first(log, "first");
    cRecordingResource second(log, "second");
    // Earlier tests may have left targets in the pool; pushing takes those first.
    const size_t pooledBefore = m_graphics->GetPooledTargetCount();
    // Both targets are left pushed on purpose, so the reset has to empty the stack itself.
    m_graphics->PushRenderTarget(nullptr);
    m_graphics->PushRenderTarget(nullptr);
    ASSERT_EQ(m_graphics->GetRenderTargetDepth(), 2u);

    ASSERT_TRUE(m_graphics->Reset(VideoMode{0, 0, 800, 600, 32, true}));
    // Pooled targets were back in the pool before anyone heard of the loss;
    // everyone heard of the loss before the new back buffer existed.
    EXPECT_EQ(log, (std::vector<std::string>{"lost first stack 0", "lost second stack 0", "reset first 800",
                                             "reset second 800"}));
    EXPECT_EQ(m_graphics->GetRenderTargetDepth(), 0u);
    EXPECT_EQ(m_graphics->GetRenderTarget(), nullptr);
    // An empty pool gains the two targets made by the pushes. A pool that already held three lends
    // two and gets them back, so it stays at three.
    ASSERT_EQ(m_graphics->GetPooledTargetCount(), std::max<size_t>(pooledBefore, 2u));
    // The pool follows the new size.
    m_graphics->PushRenderTarget(nullptr);
    EXPECT_EQ(m_graphics->GetRenderTarget()->GetWidth(), 800u);
    EXPECT_EQ(m_graphics->GetRenderTarget()->GetHeight(), 600u);
    m_graphics->PopRenderTarget();
}

TEST_F(DirectXGraphicsTest, ModeChangesMoveTheWindowAndTheBackBuffer)
{
    cWin32Application* application = cWin32Application::Instance();
    std::vector<std::string> log;
    cRecordingResource resource(log, "buffer");
    m_graphics->SetDesktop(Desktop(1920, 1080, {{1024, 768, 60, 32}, {1280, 720, 60, 32}, {1920, 1080, 60, 32}}));
    // The last field of a mode asks for a window, and there the back buffer has the size of the
    // mode. Full screen takes the desktop's 1920 x 1080 and centres the 4:3 image in it: 1080 *
    // 1024 / 768 = 1440 wide, leaving (1920 - 1440) / 2 = 240 on each side.
    struct
    {
        VideoMode mode;
        bool fullscreen;
        uint32_t backWidth, backHeight;
        int32_t originX;
    } steps[] = {
        {{0, 0, 800, 600, 32, true}, false, 800, 600, 0},
        {{0, 0, 1024, 768, 32, false}, true, 1920, 1080, 240},
        {{0, 0, 1024, 768, 32, true}, false, 1024, 768, 0},
    };
    for (const auto& step : steps) {
        // Emptied for each step, so the comparison also proves that one mode change sends exactly
        // one loss and one return.
        log.clear();
        ASSERT_TRUE(m_graphics->Reset(step.mode));
        EXPECT_EQ(log, (std::vector<std::string>{"lost buffer stack 0", "reset buffer " + std::to_string(step.backWidth)}));
        EXPECT_EQ(application->IsFullscreen(), step.fullscreen);
        EXPECT_EQ(m_graphics->GetBackBufferWidth(), step.backWidth);
        EXPECT_EQ(m_graphics->GetBackBufferHeight(), step.backHeight);
        EXPECT_EQ(m_graphics->GetOriginX(), step.originX);
        EXPECT_TRUE(m_graphics->IsDeviceReady());
        // The client area is compared with the requested mode for windows alone, since full screen
        // does not take its size from the mode.
        if (!step.fullscreen) {
            EXPECT_EQ(application->GetClientRect().right, step.mode.width);
            EXPECT_EQ(application->GetClientRect().bottom, step.mode.height);
        }
    }
}

TEST_F(DirectXGraphicsTest, SmallDesktopForbidsWindows)
{
    m_graphics->SetDesktop(Desktop(800, 600, {{800, 600, 60, 32}}));
    EXPECT_FALSE(m_graphics->IsWindowedModeAllowed());
    // Asking for a window that is not allowed is no error: the reset succeeds and the mode becomes
    // full screen.
    ASSERT_TRUE(m_graphics->Reset(kWindowed));
    EXPECT_FALSE(m_graphics->GetCurrentMode().windowed);
    EXPECT_TRUE(cWin32Application::Instance()->IsFullscreen());
    // The permission follows the desktop at once, without another reset.
    m_graphics->SetDesktop(Desktop(1920, 1080));
    EXPECT_TRUE(m_graphics->IsWindowedModeAllowed());
}

TEST_F(DirectXGraphicsTest, LostDeviceIsResetWhenTheGameIsActiveAgain)
{
    std::vector<std::string> log;
    cRecordingResource resource(log, "buffer");
    m_graphics->SimulateDeviceLoss();
    EXPECT_FALSE(m_graphics->IsDeviceReady());
    // Losing focus with a lost device must not start a reset, so the log is still empty
    // afterwards. Becoming active is what triggers it.
    cWin32Application::Instance()->NotifyActive(false);
    EXPECT_TRUE(log.empty());
    cWin32Application::Instance()->NotifyActive(true);
    EXPECT_TRUE(m_graphics->IsDeviceReady());
    EXPECT_EQ(log, (std::vector<std::string>{"lost buffer stack 0", "reset buffer 1024"}));
    // A working device is left alone.
    cWin32Application::Instance()->NotifyActive(true);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(DirectXGraphicsTest, FramesWhileLostDrawNothingWaitAndResetOnceTheDeviceAllowsIt)
{
    std::vector<std::string> log;
    cRecordingResource resource(log, "buffer");
    cGfxDevice* device = m_graphics->GetDevice();
    // With false the device stays lost and refuses a reset, unlike the plain call, after which a
    // reset succeeds.
    m_graphics->SimulateDeviceLoss(false);
    const uint32_t frames = m_graphics->GetFrameCount();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_FALSE(m_graphics->BeginFrame());
    // Each of the three refused frames waits, which keeps a game loop from spinning while the
    // device is lost. Only the lower bound is checked, so a slow machine cannot fail it.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 3 * cDirectXGraphics::kLostFrameWait);
    EXPECT_EQ(m_graphics->GetFrameCount(), frames);
    // No scene was begun, and no reset tried while the device refuses one.
    EXPECT_EQ(device->BeginScene(), D3D_OK);
    // The scene opened to probe the device is closed again, or the next real frame could not begin
    // its own.
    EXPECT_EQ(device->EndScene(), D3D_OK);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(m_graphics->IsDeviceReady());

    // From here the device accepts a reset, so the same BeginFrame that failed three times now
    // resets it and starts the frame in one call.
    m_graphics->SimulateDeviceLoss(true);
    ASSERT_TRUE(m_graphics->BeginFrame());
    EXPECT_EQ(log, (std::vector<std::string>{"lost buffer stack 0", "reset buffer 1024"}));
    m_graphics->Clear(D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
    EXPECT_TRUE(m_graphics->EndFrame());
    EXPECT_EQ(BackBufferPixel(10, 10), 0x00FF00u);

    // A present that finds the device lost: the next frame resets it.
    ASSERT_TRUE(m_graphics->BeginFrame());
    // The loss falls between the begin and the end of a frame. EndFrame reports it by returning
    // false and leaves the reset to the next BeginFrame.
    m_graphics->SimulateDeviceLoss();
    EXPECT_FALSE(m_graphics->EndFrame());
    EXPECT_FALSE(m_graphics->IsDeviceReady());
    // The log still holds the pair from the first recovery, which would hide whether the second
    // one took place.
    log.clear();
    ASSERT_TRUE(m_graphics->BeginFrame());
    EXPECT_EQ(log, (std::vector<std::string>{"lost buffer stack 0", "reset buffer 1024"}));
    EXPECT_TRUE(m_graphics->EndFrame());
}

TEST_F(DirectXGraphicsTest, FailedResetIsRetriedOnLaterFrames)
{
    // Default-pool memory that nobody lets go of makes the reset fail.
    cGfxVertexBuffer* held = nullptr;
    // This buffer is created on the device directly and is not in the resource list, so the loss
    // notice cannot make it let go.
    ASSERT_EQ(m_graphics->GetDevice()->CreateVertexBuffer(64, D3DUSAGE_DYNAMIC, 0, D3DPOOL_DEFAULT, &held), D3D_OK);
    cLogCapture capture;
    EXPECT_FALSE(m_graphics->Reset(VideoMode{0, 0, 800, 600, 32, true}));
    EXPECT_FALSE(m_graphics->IsDeviceReady());
    EXPECT_FALSE(m_graphics->BeginFrame());
    EXPECT_FALSE(m_graphics->BeginFrame());
    // One failed Reset and two failed frames leave a single message, so a device that stays
    // unusable does not flood the log.
    EXPECT_EQ(capture.Count("Reset error"), 1);

    held->Release();
    ASSERT_TRUE(m_graphics->BeginFrame());
    EXPECT_TRUE(m_graphics->IsDeviceReady());
    // The later attempt uses the mode of the failed call, 800 wide, and not the 1024 that worked
    // before it.
    EXPECT_EQ(m_graphics->GetBackBufferWidth(), 800u);
    m_graphics->Clear(D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
    EXPECT_TRUE(m_graphics->EndFrame());
    EXPECT_EQ(BackBufferPixel(10, 10), 0x0000FFu);
}

TEST_F(DirectXGraphicsTest, IsTheProcessStateLayer)
{
    // Code that asks for the general graphics layer has to reach this very object, or its state
    // changes would miss the device.
    EXPECT_EQ(GetGraphics(), m_graphics);
}

TEST_F(DirectXGraphicsTest, FrameStartsFromTheDefaultStates)
{
    // Scissor and depth test are set to the opposite of their defaults, so the checks below cannot
    // pass on leftovers.
    m_graphics->SetScissorTest(true);
    m_graphics->SetDepthTest(false);
    m_graphics->SetBlendState(m_graphics->GetBlendState(cBlendDesc()));
    cCamera camera;
    // Makes this local camera the current one. Its lifetime ends with its scope, so a pointer kept
    // into later frames would dangle.
    camera.Apply();
    m_graphics->BeginFrame();
    // Last frame's camera may be gone by now.
    EXPECT_EQ(m_graphics->GetCurrentCamera(), nullptr);
    EXPECT_EQ(RenderState(D3DRS_SCISSORTESTENABLE), 0u);
    EXPECT_EQ(RenderState(D3DRS_ZENABLE), 1u);
    EXPECT_EQ(RenderState(D3DRS_ALPHABLENDENABLE), 1u);
    EXPECT_EQ(RenderState(D3DRS_SRCBLEND), uint32_t(D3DBLEND_SRCALPHA));
    EXPECT_EQ(RenderState(D3DRS_DESTBLEND), uint32_t(D3DBLEND_INVSRCALPHA));
    // Alpha is blended apart from colour so that coverage adds up in the target. Drawing alpha 0.5
    // over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.25 + 0.25 =
    // 0.5.
    EXPECT_EQ(RenderState(D3DRS_SEPARATEALPHABLENDENABLE), 1u);
    EXPECT_EQ(RenderState(D3DRS_SRCBLENDALPHA), uint32_t(D3DBLEND_ONE));
    EXPECT_EQ(RenderState(D3DRS_DESTBLENDALPHA), uint32_t(D3DBLEND_INVSRCALPHA));
    // Stage 0 multiplies its two arguments. With the texture as one and the texture factor as the
    // other, the current colour tints whatever is drawn.
    EXPECT_EQ(StageState(0, D3DTSS_COLOROP), uint32_t(D3DTOP_MODULATE));
    EXPECT_EQ(StageState(0, D3DTSS_COLORARG1), uint32_t(D3DTA_TEXTURE));
    EXPECT_EQ(StageState(0, D3DTSS_ALPHAARG2), uint32_t(D3DTA_TFACTOR));
    // The later stages are switched off, so a stage set up in the last frame cannot add a second
    // texture to this one.
    for (uint32_t stage = 1; stage < GRAPHICS_STAGE_COUNT; ++stage)
        EXPECT_EQ(StageState(stage, D3DTSS_COLOROP), uint32_t(D3DTOP_DISABLE)) << stage;
    EXPECT_EQ(cGraphicsBase::GetDrawCallCount(), 0u);
    m_graphics->EndFrame();
    // A quad is two triangles, hence six indices for each one the shared index buffer has room
    // for.
    EXPECT_EQ(m_graphics->GetQuadIndexBuffer().GetCount(), cDirectXGraphics::kQuadCount * 6);
}

TEST_F(DirectXGraphicsTest, SideBarsStayBlackAndOffsetTheGameArea)
{
    m_graphics->SetDesktop(Desktop(1920, 1080, {{1920, 1080, 60, 32}}));
    // Full screen at 4:3 on a 16:9 desktop: the image is 1440 wide and lies between columns 240
    // and 1680.
    ASSERT_TRUE(m_graphics->Reset(VideoMode{0, 0, 1024, 768, 32, false}));
    ASSERT_EQ(m_graphics->GetOriginX(), 240);
    m_graphics->BeginFrame();
    sGfxViewport viewport;
    m_graphics->GetDevice()->GetViewport(viewport);
    EXPECT_EQ(viewport.X, 240u);
    EXPECT_EQ(viewport.Width, 1440u);
    // A clear covers the game's viewport only.
    m_graphics->Clear(D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);

    // The scissor rectangle is clamped to the game's image, then moved onto it.
    m_graphics->SetScissorTest(true);
    // Clamping comes first: -10 to 5000 becomes 0 to 1440, and adding 240 gives 240 to 1680.
    // Shifting first would put the left edge at 230, inside the side bar.
    m_graphics->SetScissorRect(-10, -10, 5000, 5000);
    sGfxRect scissor;
    m_graphics->GetDevice()->GetScissorRect(scissor);
    EXPECT_EQ(scissor.left, 240);
    EXPECT_EQ(scissor.top, 0);
    EXPECT_EQ(scissor.right, 1440 + 240);
    EXPECT_EQ(scissor.bottom, 1080);

    // Design-screen quads drawn through rectangles at two corners of the image.
    cMatrix4 projection;
    projection.SetOrthoOffCenter(0, 1024, 0, 768, -1, 1);
    m_graphics->SetProjectionMatrix(projection);
    m_graphics->SetViewTransform(cMatrix4::Identity);
    m_graphics->SetWorldTransform(cMatrix4::Identity);
    // Taking the texture factor alone draws in the flat current colour, so each pixel tells which
    // draw reached it.
    cTextureStageDesc colour;
    colour.colorOp = colour.alphaOp = D3DTOP_SELECTARG1;
    colour.colorArg1 = colour.alphaArg1 = D3DTA_TFACTOR;
    struct
    {
        sGfxRect rect;
        float r, g, b;
    } draws[] = {{{-10, -10, 100, 50}, 0, 1, 0}, {{1000, 700, 5000, 5000}, 0, 0, 1}};
    // Both draws cover the whole design screen and are cut by their rectangles. The first keeps
    // columns 240 to 339 and rows 0 to 49; the second keeps columns 1240 to 1679 and rows 700 to
    // 1079.
    for (const auto& d : draws) {
        m_graphics->SetScissorRect(d.rect.left, d.rect.top, d.rect.right, d.rect.bottom);
        m_graphics->SetCurrentColor(d.r, d.g, d.b, 1);
        m_graphics->ApplyTextureStage(0, colour);
        cScreenQuad::Instance()->Draw(true);
    }
    m_graphics->SetScissorTest(false);
    m_graphics->EndFrame();
    struct
    {
        uint32_t x, y;
        GfxColor color;
    } pixels[] = {{100, 500, 0x000000},  {250, 500, 0xFF0000},   {1900, 500, 0x000000}, {239, 10, 0x000000},
                  {240, 10, 0x00FF00},   {339, 49, 0x00FF00},    {340, 10, 0xFF0000},   {250, 50, 0xFF0000},
                  {1239, 1070, 0xFF0000}, {1240, 700, 0x0000FF}, {1679, 1079, 0x0000FF}, {1680, 1079, 0x000000},
                  {1919, 1079, 0x000000}};
    // The points lie on both sides of each edge. Column 239 is bar and 240 is image, 339 is green
    // and 340 still shows the red clear, 1679 is blue and 1680 is bar again.
    for (const auto& p : pixels)
        EXPECT_EQ(BackBufferPixel(p.x, p.y), p.color) << p.x << "," << p.y;
}

TEST_F(DirectXGraphicsTest, ScreenQuadCoversTheDesignScreenOrTheUnitSquare)
{
    m_graphics->BeginFrame();
    cMatrix4 projection;
    projection.SetOrthoOffCenter(0, 1024, 0, 768, -1, 1);
    m_graphics->SetProjectionMatrix(projection);
    m_graphics->SetViewTransform(cMatrix4::Identity);
    cTextureStageDesc colour;
    colour.colorOp = colour.alphaOp = D3DTOP_SELECTARG1;
    colour.colorArg1 = colour.alphaArg1 = D3DTA_TFACTOR;

    m_graphics->SetCurrentColor(0, 1, 0, 1);
    m_graphics->ApplyTextureStage(0, colour);
    m_graphics->SetWorldTransform(cMatrix4::Identity);
    // With true the quad spans the full 1024 x 768, so an identity world matrix fills the image.
    cScreenQuad::Instance()->Draw(true);

    // The unit square scaled to 100 x 50 at (10, 20), y up.
    cMatrix4 world = cMatrix4::Identity;
    // The scale sits on the diagonal and the translation in the last row, so the unit square lands
    // on x 10 to 110 and y 20 to 70.
    world.m[0][0] = 100;
    world.m[1][1] = 50;
    world.m[3][0] = 10;
    world.m[3][1] = 20;
    m_graphics->SetWorldTransform(world);
    m_graphics->SetCurrentColor(0, 0, 1, 1);
    m_graphics->ApplyTextureStage(0, colour);
    cScreenQuad::Instance()->Draw(false);

    // Drawing the quads must leave the depth test on, as the frame's other drawing expects it.
    EXPECT_TRUE(m_graphics->GetDepthTest());
    EXPECT_EQ(cGraphicsBase::GetDrawCallCount(), 2u);
    // Two quads of two triangles each. The counters start at zero with the frame, so nothing from
    // earlier tests is included.
    EXPECT_EQ(cGraphicsBase::GetTriangleCount(), 4u);
    m_graphics->EndFrame();
    struct
    {
        uint32_t x, y;
        GfxColor color;
    } pixels[] = {{5, 5, 0x00FF00}, {1020, 760, 0x00FF00}, {12, 768 - 22, 0x0000FF}, {108, 768 - 68, 0x0000FF},
                  {112, 768 - 22, 0x00FF00}, {12, 768 - 72, 0x00FF00}};
    // World y goes up while pixel rows go down, so the blue square fills rows 698 to 747. Row 768
    // - 22 = 746 is inside it and row 768 - 72 = 696 is just above.
    for (const auto& p : pixels)
        EXPECT_EQ(BackBufferPixel(p.x, p.y), p.color) << p.x << "," << p.y;
}

TEST_F(DirectXGraphicsTest, ExtraDepthSurfaceSurvivesAReset)
{
    // Takes the back buffer's size when it is made and keeps it: the width is still 1024 after the
    // reset to 800.
    cDepthStencilSurface depth;
    ASSERT_NE(depth.GetSurface(), nullptr);
    EXPECT_EQ(depth.GetWidth(), 1024u);
    cGfxDevice* device = m_graphics->GetDevice();
    // Bound to the device on purpose, since the reset has to cope with a surface that is in use as
    // well as allocated.
    device->SetDepthStencilSurface(depth.GetSurface());
    // The reset is refused while default-pool memory is held, so this also shows it was let go.
    ASSERT_TRUE(m_graphics->Reset(VideoMode{0, 0, 800, 600, 32, true}));
    EXPECT_NE(depth.GetSurface(), nullptr);
    EXPECT_EQ(depth.GetWidth(), 1024u);
    cGfxSurface* current = nullptr;
    device->GetDepthStencilSurface(&current);
    // The reset puts the layer's own depth surface back in place of the extra one.
    EXPECT_EQ(current, m_graphics->GetDepthStencilSurface());
    // Asking the device for its surface adds a reference. Kept, it would hold the memory and make
    // the next reset fail.
    current->Release();
}

TEST_F(DirectXGraphicsTest, StoredSettingsReachTheInitialMode)
{
    cConfig* config = cConfig::Instance();
    config->SetValue("video.width", "1280");
    config->SetValue("video.height", "720");
    config->SetValue("video.window", "true");
    // The mode is worked out from the configuration when asked for, so the new values show without
    // a reset.
    EXPECT_EQ(m_graphics->GetInitialMode().width, 1280);
    EXPECT_EQ(m_graphics->GetInitialMode().height, 720);
    EXPECT_TRUE(m_graphics->GetInitialMode().windowed);
    // The configuration is shared by the whole process, so the test ends by storing the design
    // size again for whatever runs next.
    config->SetValue("video.width", "1024");
    config->SetValue("video.height", "768");
    config->SetValue("video.window", "false");
}

TEST_F(DirectXGraphicsTest, VsyncSettingReachesThePresentParameters)
{
    cConfig* config = cConfig::Instance();
    for (const bool vsync : {false, true}) {
        config->SetValue("video.vsync", vsync ? "true" : "false");
        // The setting is read when the device is reset; storing it alone does not change the
        // present parameters.
        ASSERT_TRUE(m_graphics->Reset(kWindowed));
        EXPECT_EQ(m_graphics->GetDevice()->GetPresentParameters().PresentationInterval,
                  vsync ? uint32_t(D3DPRESENT_INTERVAL_ONE) : uint32_t(D3DPRESENT_INTERVAL_IMMEDIATE));
        // A whole frame is presented under each interval, to show that the device also works with
        // it.
        ASSERT_TRUE(m_graphics->BeginFrame());
        EXPECT_TRUE(m_graphics->EndFrame());
    }
}

TEST_F(DirectXGraphicsTest, RegistersTextureAndPlaceholderTypesAndLeavesTheRestToData)
{
    std::vector<std::string> order;
    for (const sGraphicsResourceType& type : GraphicsPlaceholderTypes()) {
        std::string entry = type.typeName;
        // The extension array has a fixed size and unused slots are null. They add nothing to the
        // entry, so a type with one extension reads "glsl glsl".
        for (const char* extension : type.extensions)
            entry += extension ? std::string(" ") + extension : "";
        order.push_back(entry);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"fx fx fxo", "glsl glsl", "ps3shader ps3shader"}));

    struct
    {
        const char* extension;
        const char* type;
        bool placeholder;
    } cases[] = {
        {"fx", "fx", true},
        {"fxo", "fx", true},
        {"glsl", "glsl", true},
        {"ps3shader", "ps3shader", true},
        {"psys", "particle", false},
        {"emitter", "emitter", false},
        {"png", "texture", false},
        {"jpg", "jpg_texture", false},
        {"jimg", "jimg_texture", false},
        {"aimg", "alpha_texture", false},
        {"gscene", "gscene", false},
        // Types whose classes do not exist yet keep their bytes as data.
        {"fnt", "data", false},
    };
    for (const auto& c : cases) {
        // The manager hands over a new object that the caller owns, hence the unique_ptr.
        std::unique_ptr<cResource> resource(
            cResourceManager::Instance()->CreateResourceByExtension(c.extension, "name", cResourceSource()));
        EXPECT_STREQ(resource->TypeName(), c.type) << c.extension;
        // The type name cannot tell a placeholder from a real effect, as both may be called "fx",
        // so the class itself is checked.
        EXPECT_EQ(dynamic_cast<cPlaceholderResource*>(resource.get()) != nullptr, c.placeholder) << c.extension;
        if (c.placeholder) {
            // A placeholder has to load even from an empty source, so data that refers to such a
            // resource does not fail.
            EXPECT_TRUE(resource->Load()) << c.extension;
        }
    }
    // The font type can be made by name although its extension still leads to plain data, so the
    // two lookups are checked separately.
    std::unique_ptr<cResource> font(cResourceManager::Instance()->CreateResource("font", "name", cResourceSource()));
    EXPECT_STREQ(font->TypeName(), "font");
}

TEST_F(DirectXGraphicsTest, ShaderCheckComparesTheReportedVersions)
{
    struct
    {
        uint32_t vertex, pixel;
        bool sufficient;
    } cases[] = {
        // Failures first: a passing check registers the real "fx" type for good.
        {0xFFFE0200, 0xFFFF0104, false},
        {0xFFFE0101, 0xFFFF0300, false},
        {0xFFFE0200, 0xFFFF0200, true},
        {0xFFFE0300, 0xFFFF0300, true},
    };
    // The low half of a reported value holds the version, and both shaders must reach 0x200.
    // 0xFFFF0104 fails on 0x104 even though its vertex partner passes, and 0xFFFE0101 fails
    // although the pixel version is 0x300.
    for (const auto& c : cases) {
        m_graphics->SetReportedShaderVersions(sShaderVersions{c.vertex, c.pixel});
        cLogCapture log;
        EXPECT_EQ(m_graphics->InitShaders(0x200, 0x200), c.sufficient);
        EXPECT_EQ(m_graphics->AreShadersAvailable(), c.sufficient);
        // Both values print as eight hex digits, which makes 79 characters and a terminator, so 96
        // bytes hold the message uncut.
        char message[96];
        std::snprintf(message, sizeof(message), "Could not initialize shaders. Vertex shader = %x, Pixel shader = %x",
                      unsigned(c.vertex), unsigned(c.pixel));
        // A failed check must log the reported values once, and a passed one must stay silent.
        EXPECT_EQ(log.Count(message), c.sufficient ? 0 : 1) << message;
        // The check also decides what "fx" creates: the placeholder stays after a failure and
        // gives way to the real effect type after a pass.
        std::unique_ptr<cResource> effect(
            cResourceManager::Instance()->CreateResourceByExtension("fx", "water", cResourceSource()));
        EXPECT_EQ(dynamic_cast<cPlaceholderResource*>(effect.get()) != nullptr, !c.sufficient);
    }
    // What the layer reports passes.
    m_graphics->SetReportedShaderVersions(std::nullopt);
    EXPECT_TRUE(m_graphics->InitShaders(0x200, 0x200));
    // The object outlives this test, so shaders are switched off again for the tests after it.
    m_graphics->SetShadersAvailable(false);
}

}  // namespace

namespace {

[[noreturn]] void MakeTheDeviceFirstAndTearDown()
{
    // The graphics object is asked for before anything else, so the application is created on its
    // behalf. Teardown that simply followed the order of first use could then destroy the
    // application too early.
    cDirectXGraphics::Instance();
    DestroyAllSingletons();
    // Printed after teardown has returned, so the text proves that it ran to the end.
    std::fprintf(stderr, "torn down\n");
    // Leaves at once without running static destructors or exit handlers, so the exit code
    // reflects the teardown above and nothing later.
    std::_Exit(0);
}

} // namespace

// A fresh process, so the device is the first singleton asked for: the application it
// listens to must still outlive it.
TEST(DirectXGraphicsDeathTest, TeardownLeavesTheApplicationBeforeTheApplicationGoes)
{
    // Both conditions must hold: a crash during teardown changes the exit status, and an early
    // exit leaves the text out.
    EXPECT_EXIT(MakeTheDeviceFirstAndTearDown(), ::testing::ExitedWithCode(0), "torn down");
}
