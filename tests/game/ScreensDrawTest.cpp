// The game's screens drawn headless from the real content, under the default camera as
// the game sets it up, against golden images.
#include "ContentScene.h"
#include "ScreenSetup.h"

#include "framework/SceneLoading.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

namespace {

class ScreensDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_content.Open());
        m_scene = m_content.scene;
        cDirectXGraphicsText* text = cDirectXGraphicsText::Instance();
        text->AddFont(0, "font_body");
        text->AddFont(1, "font_heading");
        SetUpDefaultCamera();
    }
    void TearDown() override { m_content.Close(); }
    // The screen's scene on a page under the given parent.
    cGameObject* Show(const std::string& scene, cGameObject* parent)
    {
        auto* page = new cGameObject(scene, parent);
        LoadSceneInto(*page, scene);
        return page;
    }

    cContentScene m_content;
    cSceneManager* m_scene = nullptr;
};

// The loading screen with its progress bar held half way: backdrop, texts and bar.
TEST_F(ScreensDrawTest, TheLoadingScreenShowsItsProgressBarHalfWay)
{
    cGameObject* screen = Show("game_loading", m_scene->GetRoot());
    screen->Motion().PlayMotion("loading");
    screen->Motion().StopMotion();
    screen->Motion().SetMotionTime("loading", 1.0f);
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(192, 560, 640, 120), "screen_loading_bar"));
}

// The logos as their window places them: 1000 behind, under the default camera.
TEST_F(ScreensDrawTest, EachLogoShowsItsEmblemAndName)
{
    const struct
    {
        const char* scene;
        const char* golden;
    } logos[] = {{"quillmoors_logo", "screen_logo_studio"}, {"tessaly_logo_splash", "screen_logo_publisher"}};
    for (const auto& logo : logos) {
        SCOPED_TRACE(logo.scene);
        cGameObject* page = Show(logo.scene, m_scene->GetDefaultCamera());
        cMatrix4 place = cMatrix4::Identity;
        place.SetTranslation({0.0f, 0.0f, -1000.0f});
        page->Transform().SetLocalMatrix(place);
        EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(352, 150, 320, 430), logo.golden));
        delete page;
    }
}

} // namespace
