// The demo's loading screen: what its thread builds, when, and what becomes of it.
#include "DemoLoader.h"

#include "framework/EmbeddedVisual.h"
#include "framework/WidgetFixture.h"
#include "support/LogCapture.h"
#include "support/SceneFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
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

// Counts the live objects of its type. One of them can be made to wait, on the loading
// thread, until its loader is asked to stop, so that a test stops the loader mid-build.
class cCounted : public cGameObject
{
public:
    cCounted(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
    {
        if (++s_live != s_holdAt)
            return;
        s_held = true;
        while (!s_holder.load()->IsStopRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~cCounted() override { --s_live; }

    static inline std::atomic<int> s_live{0};
    // The count at which the object being made waits for its loader's stop; 0 for none.
    static inline std::atomic<int> s_holdAt{0};
    static inline std::atomic<cThread*> s_holder{nullptr};
    static inline std::atomic<bool> s_held{false};
};

// Polls on the main thread for up to ten seconds.
template <class Condition>
bool WaitFor(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return condition();
}

class DemoLoaderTest : public cWidgetFixture
{
protected:
    void SetUp() override
    {
        cWidgetFixture::SetUp();
        Manager()->Factory().Register("picture", &CreateObjectOf<cTimedPicture>);
        Manager()->Factory().Register("counted", &CreateObjectOf<cCounted>);
        AddScene(R"(<resource type="scene_resource" name="logo"><picture name="logo"/></resource>)");
        AddScene(R"(<resource type="scene_resource" name="island"><object name="beach" play="wave sway"><picture name="flag"/></object><picture name="kite"/></resource>)");
        AddScene(R"(<resource type="scene_resource" name="town"><object name="hut"/><object name="inn"/></resource>)");
        AddScene(R"(<resource type="scene_resource" name="crowd"><counted name="a"/><counted name="b"/></resource>)");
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
    // Stopped inside its third scene: the two built before and the one under way go.
    auto* loader = new cDemoLoader(Root(), std::vector<std::string>(40, "crowd"));
    cCounted::s_holder = loader;
    cCounted::s_held = false;
    cCounted::s_holdAt = 5;
    loader->Start(false, {});
    loader->Resume();
    ASSERT_TRUE(WaitFor([] { return cCounted::s_held.load(); }));
    EXPECT_FALSE(loader->IsFinished());
    delete loader;
    cCounted::s_holdAt = 0;
    EXPECT_EQ(cCounted::s_live, 0);
    Update(0.0f);
    EXPECT_EQ(Root()->FindChild("demo"), nullptr);

    // Finished but not yet gone: the holder was handed over and outlives the loader.
    loader = new cDemoLoader(Root(), std::vector<std::string>(3, "crowd"));
    loader->Start(false, {});
    loader->Resume();
    ASSERT_TRUE(WaitFor([loader] { return loader->IsFinished(); }));
    delete loader;
    EXPECT_EQ(cCounted::s_live, 6);
    Update(0.0f);
    cGameObject* demo = Root()->FindChild("demo");
    ASSERT_NE(demo, nullptr);
    delete demo;
    EXPECT_EQ(cCounted::s_live, 0);

    // And at whatever point the frames happen to reach.
    for (int frames : {0, 1, 2, 5}) {
        SCOPED_TRACE(frames);
        loader = new cDemoLoader(Root(), std::vector<std::string>(40, "crowd"));
        loader->Start(false, {});
        loader->Resume();
        for (int frame = 0; frame < frames; ++frame)
            Update(0.01f);
        // A loader that got to its end has deleted itself.
        if (Root()->FindChild("loading") == loader)
            delete loader;
        Update(0.0f);
        if (cGameObject* handedOver = Root()->FindChild("demo"))
            delete handedOver;
        EXPECT_EQ(cCounted::s_live, 0);
    }
}

} // namespace
