/*
 * Draws small scenes on the process's graphics object and checks the pixels, the device state left
 * behind and the values the effects compute. SetUp resets the device, opens a frame and creates
 * the scene; a test then sets properties, updates, renders and reads the back buffer before
 * TearDown undoes this in reverse. As the graphics object outlives each test, render target depth,
 * scissor, lighting and enabled lights must return to where they were. The motion blur test draws
 * nothing and steps its object by hand.
 */
#include "graphics/GraphicsSingleton.h"

#include "graphics/SurfacePixels.h"

#include "framework/EmbeddedVisual.h"
#include "framework/GameCamera.h"
#include "framework/GameLight.h"
#include "framework/GameRenderTarget.h"
#include "framework/GameScreenCamera.h"
#include "graphics/camera/Camera.h"
#include "framework/GamePostEffect.h"
#include "framework/SceneManager.h"

#include <memory>

namespace {

const VideoMode kMode{0, 0, 1024, 768, 32, true};

// A scene on the process's graphics object.
class SceneEffectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(EnsureGraphicsSingleton(kMode));
        m_graphics = cDirectXGraphics::Instance();
        ASSERT_TRUE(m_graphics->Reset(kMode));
        m_graphics->BeginFrame();
        m_scene = new cSceneManager(sSceneSetup{false});
    }
    void TearDown() override
    {
        // The scene goes while the graphics object still has its frame open, the reverse of SetUp.
        DestroySingleton(m_scene);
        m_graphics->EndFrame();
    }
    GfxColor BackBufferPixel(uint32_t x, uint32_t y)
    {
        cGfxSurface* surface = nullptr;
        m_graphics->GetDevice()->GetBackBuffer(0, 0, &surface);
        const std::vector<GfxColor> pixels = SurfacePixels(m_graphics->GetDevice(), surface);
        // GetBackBuffer added a reference, which has to be given back.
        surface->Release();
        // Rows run from the top: pixel (500, 50) is entry 50 * 1024 + 500 = 51700.
        return pixels[y * m_graphics->GetBackBufferWidth() + x];
    }
    void Frame()
    {
        // The update comes first because it brings transforms up to date for drawing; a step of 0
        // lets no time pass.
        m_scene->Update(0);
        m_scene->Render();
    }

    cDirectXGraphics* m_graphics = nullptr;
    cSceneManager* m_scene = nullptr;
};

// The design rectangle, y up, seen from the front.
cCamera DesignCamera()
{
    cCamera camera;
    camera.SetOrthoOffCenter(0, 0, 1024, 768, 1, 2000);
    cMatrix4 eye = cMatrix4::Identity;
    // From z = -1000, objects at z = 0 are 1000 away, well within the depth range of 1 to 2000.
    eye.SetTranslation({0, 0, -1000});
    camera.SetTransform(eye);
    return camera;
}

// Fills the top 100 rows of whatever it draws into with opaque red.
class cTopBandVisual : public cVisual
{
public:
    void Render() override
    {
        cDirectXGraphics* graphics = cDirectXGraphics::Instance();
        // Clear fills only the current viewport, so a viewport 100 rows high makes the band
        // without any geometry. It belongs to the current render target, and the previous one is
        // put back for whatever is drawn next.
        const sGfxViewport previous = graphics->GetLastViewport();
        sGfxViewport band;
        band.Width = 1024;
        band.Height = 100;
        graphics->SetViewport(band);
        graphics->Clear(D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
        graphics->SetViewport(previous);
    }
};

class cTopBand : public cGameObject
{
public:
    cTopBand(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {}

private:
    cEmbeddedVisual<cTopBandVisual> m_visual{*this};
};

TEST_F(SceneEffectsTest, ARenderTargetShowsItsSubtreeAsOneTintedPictureTheRightWayUp)
{
    const cCamera camera = DesignCamera();
    // Expected colours at row 50, inside the band, and at row 700, below it. A picture drawn
    // upside down would put the band on rows 668 to 767 and so change both.
    const struct
    {
        const char* force;
        const char* fill;
        GfxColor band;
        GfxColor below;
    } cases[] = {
        // Drawn directly: the tint of the render target does not reach the band.
        {"false", "0", 0xFFFF0000u, 0xFFFFFFFFu},
        // Through the picture: red x cyan is black; a transparent fill keeps the white.
        {"true", "0", 0xFF000000u, 0xFFFFFFFFu},
        {"true", "ff000000", 0xFF000000u, 0xFF000000u},
    };
    // The scene's own camera would govern the drawing instead.
    m_scene->GetDefaultCamera()->SetVisible(false);
    auto* target = new cGameRenderTarget("picture", m_scene->GetRoot());
    new cTopBand("band", target);
    for (const auto& c : cases) {
        const std::string name = std::string(c.force) + "/" + c.fill;
        // Set every frame, as a motion does: the update hands the colour to the picture.
        target->Transform().SetLocalColor({0, 1, 1, 1});
        target->SetPropertyByName("force", c.force);
        target->SetPropertyByName("fill_color", c.fill);
        // White marks the pixels that nothing has drawn on.
        m_graphics->Clear(D3DCLEAR_TARGET, 0xFFFFFFFFu, 1.0f, 0);
        camera.Apply();
        m_scene->Update(0);
        m_scene->Render();
        // Every target pushed while drawing must have been popped again.
        EXPECT_EQ(m_graphics->GetRenderTargetDepth(), 0u) << name;
        EXPECT_EQ(BackBufferPixel(500, 50), c.band) << name;
        EXPECT_EQ(BackBufferPixel(500, 700), c.below) << name;
    }
    // Reads back the fill of the last case, alpha first: opaque black.
    EXPECT_EQ(target->GetPropertyByName("fill_color"), "ff000000");
    // Unreadable text keeps the colour.
    target->SetPropertyByName("fill_color", "none");
    EXPECT_EQ(target->GetPropertyByName("fill_color"), "ff000000");
}

TEST_F(SceneEffectsTest, AScreenCameraDrawsItsSubtreeOnlyItselfThroughAPictureOrDirectly)
{
    const cCamera camera = DesignCamera();
    m_scene->GetDefaultCamera()->SetVisible(false);
    auto* screen = new cGameScreenCamera("window", m_scene->GetRoot());
    new cTopBand("band", screen);
    screen->OnLoaded();
    // There is no camera among the children, so OnLoaded finds none.
    EXPECT_EQ(screen->GetScreenCamera(), nullptr);
    // Both ways of drawing must give the same pixels.
    for (const char* useTarget : {"true", "false"}) {
        screen->SetPropertyByName("use_rt", useTarget);
        m_graphics->Clear(D3DCLEAR_TARGET, 0xFFFFFFFFu, 1.0f, 0);
        camera.Apply();
        m_scene->Update(0);
        m_scene->Render();
        // Only the screen camera itself is in the scene's list.
        EXPECT_EQ(m_scene->Renderer().Items().size(), 1u) << useTarget;
        EXPECT_EQ(m_graphics->GetRenderTargetDepth(), 0u) << useTarget;
        EXPECT_EQ(BackBufferPixel(500, 50), 0xFFFF0000u) << useTarget;
        EXPECT_EQ(BackBufferPixel(500, 700), 0xFFFFFFFFu) << useTarget;
    }
}

TEST_F(SceneEffectsTest, DrawnDirectlyTheSubSceneStaysInsideTheBoxsRectangle)
{
    const cCamera camera = DesignCamera();
    m_scene->GetDefaultCamera()->SetVisible(false);
    auto* screen = new cGameScreenCamera("window", m_scene->GetRoot());
    screen->SetPropertyByName("use_rt", "false");
    // The top left quarter of the screen (y up).
    cBoundingBox box;
    // With y up, 384 to 768 is the upper half, which is rows 0 to 383 on the screen.
    box.min = {0, 384, 0};
    box.max = {512, 768, 0};
    screen->Transform().SetLocalBounds(box);
    auto* inner = new cGameCameraEx("camera", screen);
    new cTopBand("band", screen);
    // Must follow the creation of the inner camera, which is found here and has its mouse ray
    // switched off.
    screen->OnLoaded();
    ASSERT_EQ(screen->GetScreenCamera(), inner);
    EXPECT_FALSE(inner->mouseRayEnabled);

    m_graphics->Clear(D3DCLEAR_TARGET, 0xFFFFFFFFu, 1.0f, 0);
    camera.Apply();
    m_scene->Update(0);
    m_scene->Render();
    EXPECT_EQ(BackBufferPixel(300, 50), 0xFFFF0000u);
    // Inside the band's rows but right of the box's edge at 512. The band sets a viewport of its
    // own 1024 wide, so limiting the viewport alone would not keep it out.
    EXPECT_EQ(BackBufferPixel(800, 50), 0xFFFFFFFFu);
    EXPECT_EQ(inner->GetPropertyByName("aspect"), "");
    EXPECT_FALSE(m_graphics->GetScissorTest());
}

TEST_F(SceneEffectsTest, ALightShinesOnlyWhileCollected)
{
    auto* light = new cGameLight("sun", m_scene->GetRoot());
    // A reference into the light object, not to be used after the delete below. Index -1 means
    // that the device light is not enabled.
    const cLight& device = light->Entry()->light;
    EXPECT_EQ(device.GetIndex(), -1);
    light->SetPropertyByName("diffuse", "0.5 0.5 0.5");
    const sGfxLight& record = device.GetRecord();
    // Only three numbers were given, so alpha is filled in as 1.
    EXPECT_EQ(cColor(record.Diffuse.r, record.Diffuse.g, record.Diffuse.b, record.Diffuse.a), cColor(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FLOAT_EQ(record.Range, 1000.0f);

    cMatrix4 m = cMatrix4::Identity;
    m.SetTranslation({10, 20, 30});
    light->Transform().SetLocalMatrix(m);
    // The frame collects the light, enables it and carries the object's translation into the
    // device record.
    Frame();
    EXPECT_GE(device.GetIndex(), 0);
    EXPECT_FLOAT_EQ(device.GetRecord().Position.x, 10.0f);
    EXPECT_FLOAT_EQ(device.GetRecord().Position.z, 30.0f);

    light->SetVisible(false);
    // Hiding takes effect at the next frame, which no longer collects the light and frees its
    // index.
    Frame();
    EXPECT_EQ(device.GetIndex(), -1);
    delete light;
    // The device reference is gone with the light, so the check uses the static count.
    EXPECT_EQ(cLight::GetEnabledCount(), 0);
}

// Notes whether lighting was on when it was drawn.
class cLightingProbe : public cVisual
{
public:
    void Render() override { lit.push_back(GetGraphics()->GetLighting()); }
    std::vector<bool> lit;
};

TEST_F(SceneEffectsTest, TheSceneIsDrawnLitWhileALightShinesAndLightingIsRestoredAfterwards)
{
    cLightingProbe probe;
    auto* model = new cGameObject("model", m_scene->GetRoot());
    model->SetVisual(&probe);
    auto* light = new cGameLight("lamp", m_scene->GetRoot());
    // The scene is drawn lit if a light shines or lighting was already on: only the row with both
    // false is unlit.
    const struct
    {
        bool shining;
        bool before;
        bool drawnLit;
    } cases[] = {{true, false, true}, {false, false, false}, {false, true, true}, {true, true, true}};
    for (const auto& c : cases) {
        light->SetVisible(c.shining);
        m_graphics->SetLighting(c.before);
        probe.lit.clear();
        Frame();
        // Comparing with a list of one entry also checks that the model was drawn exactly once.
        EXPECT_EQ(probe.lit, std::vector<bool>{c.drawnLit}) << c.shining << c.before;
        EXPECT_EQ(m_graphics->GetLighting(), c.before) << c.shining << c.before;
    }
    // The probe is a local, but the model lives until the scene is destroyed, so it must let go of
    // the probe here.
    model->SetVisual(nullptr);
    m_graphics->SetLighting(false);
}

TEST_F(SceneEffectsTest, APostEffectWithoutEffectsLeavesTheTargetStackAsItWas)
{
    auto* effect = new cGamePostEffect("post", m_scene->GetRoot());
    effect->SetPropertyByName("effect", "");
    const size_t depth = m_graphics->GetRenderTargetDepth();
    for (int frame = 0; frame < 5; ++frame) {
        // A push without its pop would already show after the first frame as a depth one too high.
        Frame();
        ASSERT_EQ(m_graphics->GetRenderTargetDepth(), depth) << frame;
    }
}

TEST_F(SceneEffectsTest, MotionBlurMeasuresItsVelocityEverySampleWhileItsMotionPlays)
{
    // The blur's own motion keeps it in place; its parent carries it.
    auto* carrier = new cGameObject("carrier", m_scene->GetRoot());
    auto* blur = new cGameMotionBlur("blur", carrier);
    static const float kTimes[] = {0.0f, 1.0f};
    sMotionTrack track;
    track.times = kTimes;
    track.timeCount = 2;
    auto player = std::make_unique<cMotionPlayer>(blur->Transform(), &track);
    player->AddMotion("move", {0.0f, 1.0f, 100.0f, false});
    blur->Motion().SetPlayer(std::move(player));
    // Moves the parent and passes the change down at once, since the blur is updated here without
    // a scene update.
    const auto moveTo = [&](float x) {
        cMatrix4 m = cMatrix4::Identity;
        m.SetTranslation({x, 0, 0});
        carrier->Transform().SetLocalMatrix(m);
        m_scene->UpdateTransforms(carrier);
    };

    // At rest, and before its motion plays, nothing is measured.
    blur->Update(0.04f);
    moveTo(5);
    blur->Update(0.04f);
    // The carrier moved by 5, yet no motion was playing, so the move is not counted.
    EXPECT_EQ(blur->GetVelocity().x, 0.0f);
    EXPECT_FALSE(blur->Blender().IsEnabled());

    blur->Motion().PlayMotion("move");
    blur->Update(0.04f);
    blur->Update(0.01f);
    // The timer counts down from 0.03: the first update took a sample and restarted it, and the
    // second took off 0.01.
    EXPECT_FLOAT_EQ(blur->GetSampleTimer(), 0.02f);
    moveTo(8);
    // 0.02 - 0.05 leaves the timer 0.03 overdue, so the sample spans 0.03 + 0.03 = 0.06 s. Moving
    // from 5 to 8 counts as old minus new, -3, which gives -50.
    blur->Update(0.05f);
    // The sample came 0.03 s late: -3 over 0.06 s.
    EXPECT_FLOAT_EQ(blur->GetVelocity().x, -50.0f);
    // Smoothing averages the last smoothed value with the new one: (0 - 50) / 2 = -25, and (-25 +
    // 0) / 2 = -12.5 after the next sample.
    EXPECT_FLOAT_EQ(blur->GetSmoothedVelocity().x, -25.0f);
    EXPECT_FALSE(blur->Blender().IsEnabled());

    blur->Update(0.04f);
    // The blender lags behind the measurement: still off in the update that measured -50, on in
    // this one although the new velocity is 0, and off again in the next.
    EXPECT_TRUE(blur->Blender().IsEnabled());
    EXPECT_FLOAT_EQ(blur->GetVelocity().x, 0.0f);
    EXPECT_FLOAT_EQ(blur->GetSmoothedVelocity().x, -12.5f);
    blur->Update(0.04f);
    EXPECT_FALSE(blur->Blender().IsEnabled());
}

} // namespace
