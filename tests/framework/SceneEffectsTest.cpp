#include "graphics/GraphicsSingleton.h"

#include "framework/GameLight.h"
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
        m_scene = new cSceneManager(sSceneSetup{false});
    }
    void TearDown() override { DestroySingleton(m_scene); }
    void Frame()
    {
        m_scene->Update(0);
        m_scene->Render();
    }

    cDirectXGraphics* m_graphics = nullptr;
    cSceneManager* m_scene = nullptr;
};

TEST_F(SceneEffectsTest, ALightShinesOnlyWhileCollected)
{
    auto* light = new cGameLight("sun", m_scene->GetRoot());
    const cLight& device = light->Entry()->light;
    EXPECT_EQ(device.GetIndex(), -1);
    light->SetPropertyByName("diffuse", "0.5 0.5 0.5");
    const sGfxLight& record = device.GetRecord();
    EXPECT_EQ(cColor(record.Diffuse.r, record.Diffuse.g, record.Diffuse.b, record.Diffuse.a), cColor(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FLOAT_EQ(record.Range, 1000.0f);

    cMatrix4 m = cMatrix4::Identity;
    m.SetTranslation({10, 20, 30});
    light->Transform().SetLocalMatrix(m);
    Frame();
    EXPECT_GE(device.GetIndex(), 0);
    EXPECT_FLOAT_EQ(device.GetRecord().Position.x, 10.0f);
    EXPECT_FLOAT_EQ(device.GetRecord().Position.z, 30.0f);

    light->SetVisible(false);
    Frame();
    EXPECT_EQ(device.GetIndex(), -1);
    delete light;
    EXPECT_EQ(cLight::GetEnabledCount(), 0);
}

TEST_F(SceneEffectsTest, APostEffectWithoutEffectsLeavesTheTargetStackAsItWas)
{
    auto* effect = new cGamePostEffect("post", m_scene->GetRoot());
    effect->SetPropertyByName("effect", "");
    const size_t depth = m_graphics->GetRenderTargetDepth();
    for (int frame = 0; frame < 5; ++frame) {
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
    EXPECT_EQ(blur->GetVelocity().x, 0.0f);
    EXPECT_FALSE(blur->Blender().IsEnabled());

    blur->Motion().PlayMotion("move");
    blur->Update(0.04f);
    blur->Update(0.01f);
    EXPECT_FLOAT_EQ(blur->GetSampleTimer(), 0.02f);
    moveTo(8);
    blur->Update(0.05f);
    // The sample came 0.03 s late: -3 over 0.06 s.
    EXPECT_FLOAT_EQ(blur->GetVelocity().x, -50.0f);
    EXPECT_FLOAT_EQ(blur->GetSmoothedVelocity().x, -25.0f);
    EXPECT_FALSE(blur->Blender().IsEnabled());

    blur->Update(0.04f);
    EXPECT_TRUE(blur->Blender().IsEnabled());
    EXPECT_FLOAT_EQ(blur->GetVelocity().x, 0.0f);
    EXPECT_FLOAT_EQ(blur->GetSmoothedVelocity().x, -12.5f);
    blur->Update(0.04f);
    EXPECT_FALSE(blur->Blender().IsEnabled());
}

} // namespace
