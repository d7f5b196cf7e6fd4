#include "ContentScene.h"
#include "sound/SoundTestSupport.h"

#include "graphics/GraphicsSingleton.h"

#include "framework/GameEmitter.h"
#include "framework/GameLight.h"
#include "framework/GameParticleSystem.h"
#include "framework/GameSoundControl.h"
#include "framework/GameTargetObject.h"
#include "framework/GameWater2D.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "graphics/DirectXGraphics.h"
#include "graphics/effect/DirectXShaderEffect.h"
#include "graphics/model/MeshInstance.h"
#include "graphics/particles/EmitterInstance.h"
#include "graphics/particles/ParticleSystem.h"

#include <sstream>

namespace {

// Loaded objects stand still until their clips, effects and motions are started by name:
// the island lists them in its "play" property.
void PlayListedNames(cGameObject& object)
{
    std::istringstream names(object.GetPropertyByName("play"));
    for (std::string name; names >> name;) {
        object.VisualTree().PlayAnimation(name);
        object.Motion().PlayMotion(name);
    }
}

// The demo island kept beside the tests, built on the real device with shaders and
// the loopback sound device, its effects started by the names it lists under "play".
class DemoSceneTest : public SoundManagerFixture
{
protected:
    void SetUp() override
    {
        SoundManagerFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(m_content.Open());
        ASSERT_NO_FATAL_FAILURE(cContentScene::AddDemoScenes());
        m_graphics = m_content.graphics;
        m_scene = m_content.scene;
        ASSERT_TRUE(m_graphics->BeginFrame());
    }
    void TearDown() override
    {
        if (m_graphics)
            m_graphics->EndFrame();
        // The playing sounds, like the scene, let go of the content before the content goes.
        m_content.DestroyScene();
        Player()->ClearSounds();
        m_content.Close();
        SoundManagerFixture::TearDown();
    }
    cGameObject* ShowIsland()
    {
        cSceneResourceHandle description;
        if (!description.SetByName("demo_scene"))
            return nullptr;
        cGameObject* shown = m_scene->CreateObject(description->Root(), m_scene->GetRoot());
        cGameObject* island = shown ? shown->FindChild("island") : nullptr;
        if (!island)
            return nullptr;
        PlayListedNames(*island);
        return island;
    }
    template <class T>
    T* Find(cGameObject* island, const char* name)
    {
        T* object = dynamic_cast<T*>(island->FindDescendant(name));
        EXPECT_NE(object, nullptr) << name;
        return object;
    }

    cContentScene m_content;
    cDirectXGraphics* m_graphics = nullptr;
    cSceneManager* m_scene = nullptr;
};

TEST_F(DemoSceneTest, EveryEffectOfTheIslandIsBuiltAndRuns)
{
    cGameObject* island = ShowIsland();
    ASSERT_NE(island, nullptr);
    auto* sea = Find<cGameWater2D>(island, "sea");
    auto* ground = Find<cGameTargetObject>(island, "ground");
    auto* lamp = Find<cGameLight>(island, "lamp");
    auto* fountain = Find<cGameParticleSystem>(island, "fountain");
    auto* music = Find<cGameSoundControl>(island, "ambience");
    ASSERT_TRUE(sea && ground && lamp && fountain && music);
    EXPECT_STREQ(island->FindDescendant("beacon")->TypeName(), "flash");
    EXPECT_STREQ(island->FindDescendant("haze")->TypeName(), "posteffect");
    for (const char* name : {"ambience", "palm_sway"})
        for (const SoundCue& cue : Find<cGameSoundControl>(island, name)->Cues())
            EXPECT_NE(cue.sound.Get(), nullptr) << name;

    for (int frame = 0; frame < 25; ++frame) {
        m_scene->Update(0.1f);
        m_scene->Render();
        ASSERT_EQ(m_graphics->GetRenderTargetDepth(), 0u) << frame;
    }

    // The sea's shader takes the frame of the moving water.
    const cDirectXShaderEffect* water = sea->GetVisual()->GetMeshInstance()->GetEffectParameters();
    ASSERT_NE(water, nullptr);
    EXPECT_TRUE(water->GetParameter("g_BumpMatrix").IsValid());
    // All 41 tiles merged, in a batch of sand and one of grass.
    EXPECT_EQ(ground->Geometry().GetVertexCount(), 41u * 4u);
    EXPECT_EQ(ground->Geometry().Batches().size(), 2u);
    EXPECT_GE(lamp->Entry()->light.GetIndex(), 0);
    EXPECT_FALSE(fountain->Particles().GetParticleSystem()->particles.empty());
    for (const char* name : {"smoke", "sparkles", "firework"}) {
        auto* emitter = Find<cGameEmitter>(island, name);
        ASSERT_NE(emitter, nullptr);
        EXPECT_TRUE(emitter->Emitter().IsPlaying()) << name;
    }
    // The music from 1.5 s on, the palm's rustle at the end of its first swing at 2 s.
    EXPECT_TRUE(Player()->IsPlaying(music->Cues()[0].sound.Get()));
    EXPECT_EQ(Player()->EffectCount(), 2u);
}

} // namespace
