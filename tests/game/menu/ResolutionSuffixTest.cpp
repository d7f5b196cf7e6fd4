/*
 * Checks how cResolutionSuffix builds a name suffix from a width and height, and how it uses that
 * suffix to choose between registered scenes. The scenes are compiled from short XML and
 * registered by hand, so a test decides exactly which names can be found. The suffix object is a
 * singleton: a test makes it with new and must end it with DestroySingleton before the next one is
 * made.
 */
#include "framework/SceneFixture.h"

#include "graphics/GraphicsSingleton.h"
#include "menu/ResolutionSuffix.h"
#include "support/SceneFixtures.h"

#include <memory>

namespace {

// Registers the scene but does not undo it: the caller has to call Unregister before letting the
// pointer go.
std::unique_ptr<cSceneResource> Scene(const std::string& name)
{
    auto scene = CompileSceneXml("<resource type=\"scene_resource\" name=\"" + name + "\"><object name=\"" + name +
                                 "\"/></resource>");
    scene->Register();
    return scene;
}

// The device runs at 1024 x 768.
class cResolutionSuffixTest : public cSceneFixture
{
protected:
    // Runs once, ahead of the suite's first test, because a new cResolutionSuffix takes its first
    // suffix from the device.
    static void SetUpTestSuite() { ASSERT_TRUE(EnsureGraphicsSingleton(VideoMode{0, 0, 1024, 768, 32, true})); }
};

TEST_F(cResolutionSuffixTest, NamesTheModeInDecimal)
{
    cResolutionSuffix* suffix = new cResolutionSuffix();
    for (const auto& [width, height, expected] :
         {std::tuple{1024, 768, "_1024x768"}, std::tuple{800, 600, "_800x600"}, std::tuple{1920, 1080, "_1920x1080"}}) {
        suffix->Set(width, height);
        EXPECT_EQ(suffix->GetSuffix(), expected);
    }
    DestroySingleton(suffix);
}

TEST_F(cResolutionSuffixTest, PrefersTheResolutionsSceneThenThePlainOne)
{
    // Made from the device's mode.
    cResolutionSuffix* suffix = new cResolutionSuffix();
    EXPECT_EQ(suffix->GetSuffix(), "_1024x768");
    {
        auto specific = Scene("mainmenu_1024x768");
        auto plain = Scene("mainmenu");
        auto other = Scene("mainmenu_800x600");
        cSceneResourceHandle found = suffix->LoadResource("mainmenu");
        ASSERT_TRUE(found);
        EXPECT_EQ(found->Name(), "mainmenu_1024x768");
        found.Release();
        // With the exact match gone, the same request falls back to the plain name, though the
        // 800x600 scene is still registered.
        specific->Unregister();
        found = suffix->LoadResource("mainmenu");
        ASSERT_TRUE(found);
        EXPECT_EQ(found->Name(), "mainmenu");
        found.Release();
        plain->Unregister();
        other->Unregister();
    }
    // Neither: an empty handle, and no nearest resolution is looked for.
    auto other = Scene("mainmenu_800x600");
    EXPECT_FALSE(suffix->LoadResource("mainmenu"));
    other->Unregister();
    DestroySingleton(suffix);
}

} // namespace
