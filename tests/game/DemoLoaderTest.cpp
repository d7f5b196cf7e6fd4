// The demo's loading screen: what its thread builds, when, and what becomes of it.
#include "DemoLoader.h"

#include "framework/EmbeddedVisual.h"
#include "framework/WidgetFixture.h"
#include "support/LogCapture.h"
#include "support/SceneFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A logo picture that fades in, shows and fades out for a fifth of a second each.
class cTimedPicture : public cGameObject
{
public:
    cTimedPicture(const std::string& name, cGameObject* parent)
        : cGameObject(name, parent),
          m_visual(*this, std::map<std::string, float>{{"appear", 0.2f}, {"working", 0.2f}, {"disappear", 0.2f}})
    {
    }

    const std::vector<std::string>& Played() const { return m_visual.Visual().played; }

private:
    cEmbeddedVisual<cScriptedVisual> m_visual;
};

class DemoLoaderTest : public cWidgetFixture
{
protected:
    void SetUp() override
    {
        cWidgetFixture::SetUp();
        Manager()->Factory().Register("picture", &CreateObjectOf<cTimedPicture>);
        AddScene(R"(<resource type="scene_resource" name="logo"><picture name="logo"/></resource>)");
        AddScene(R"(<resource type="scene_resource" name="island"><object name="beach" play="wave sway"><picture name="flag"/></object><picture name="kite"/></resource>)");
        AddScene(R"(<resource type="scene_resource" name="town"><object name="hut"/><object name="inn"/></resource>)");
    }
    void TearDown() override
    {
        for (auto& scene : m_scenes)
            scene->Unregister();
        cWidgetFixture::TearDown();
    }
    void AddScene(const std::string& xml)
    {
        m_scenes.push_back(CompileSceneXml(xml));
        m_scenes.back()->Register();
    }
    // Frames of a tenth of a second until the demo holder is under the root, at most frames times.
    cGameObject* UpdateUntilAttached(int frames)
    {
        for (int frame = 0; frame < frames && !Root()->FindChild("demo"); ++frame)
            Update(0.1f);
        return Root()->FindChild("demo");
    }

    std::vector<std::unique_ptr<cSceneResource>> m_scenes;
};

TEST_F(DemoLoaderTest, BuildsTheScenesOnceTheLogosAreGoneAndShowsAndStartsThemWhenFinished)
{
    // A description that is not there is said in the log and skipped.
    cLogCapture log;
    auto* loader = new cDemoLoader(Root(), {"island", "harbour", "town"});
    loader->Start(false, {{"logo", ""}});
    loader->Resume();
    // While the logo shows (0.6 s), nothing is built.
    for (int frame = 0; frame < 4; ++frame)
        Update(0.1f);
    EXPECT_EQ(loader->GetProgress(), 0.0f);
    EXPECT_FALSE(loader->IsFinished());

    cGameObject* demo = UpdateUntilAttached(300);
    ASSERT_NE(demo, nullptr);
    for (const char* path : {"beach", "kite", "hut", "inn"})
        EXPECT_NE(demo->FindByPath(path), nullptr) << path;
    EXPECT_EQ(log.Count("Scene harbour is missing or cannot be read"), 1);
    // Shown by the main thread once the loader has finished, then the form goes.
    for (int frame = 0; frame < 20 && Root()->FindChild("loading"); ++frame)
        Update(0.1f);
    EXPECT_TRUE(demo->IsVisible());
    EXPECT_EQ(Root()->FindChild("loading"), nullptr);
    // A top-level object's "play" names were started on its subtree alone.
    const auto* flag = static_cast<cTimedPicture*>(demo->FindByPath("beach/flag"));
    const auto* kite = static_cast<cTimedPicture*>(demo->FindByPath("kite"));
    ASSERT_NE(flag, nullptr);
    ASSERT_NE(kite, nullptr);
    EXPECT_EQ(flag->Played(), (std::vector<std::string>{"wave", "sway"}));
    EXPECT_TRUE(kite->Played().empty());
}

// Deleted at any point of its work (the window closed), the loader leaves nothing behind:
// a holder it had not handed over goes with it, one it had is the scene's.
TEST_F(DemoLoaderTest, ALoaderDeletedWhileBuildingFreesWhatItBuilt)
{
    for (int frames : {0, 1, 2, 5}) {
        SCOPED_TRACE(frames);
        auto* loader = new cDemoLoader(Root(), std::vector<std::string>(40, "town"));
        loader->Start(false, {});
        loader->Resume();
        for (int frame = 0; frame < frames; ++frame)
            Update(0.01f);
        // A loader that got to its end has deleted itself.
        if (Root()->FindChild("loading") == loader)
            delete loader;
        Update(0.0f);
        if (cGameObject* demo = Root()->FindChild("demo"))
            delete demo;
    }
}

} // namespace
