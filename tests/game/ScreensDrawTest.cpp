// The game's screens drawn headless from the real content, under the default camera as
// the game sets it up, against golden images.
#include "ScreenSetup.h"

#include "framework/SceneLoading.h"
#include "framework/SceneManager.h"
#include "graphics/GraphicsSingleton.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "io/CurrentFolder.h"
#include "resource/ResourceManager.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

namespace {

const VideoMode kWindowed{0, 0, 1024, 768, 32, true};

class ScreensDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(EnsureGraphicsSingleton(kWindowed));
        m_graphics = cDirectXGraphics::Instance();
        ASSERT_TRUE(m_graphics->InitShaders(0x200, 0x200));
        m_scene = new cSceneManager(sSceneSetup{true});
        ASSERT_TRUE(PushCurrentFolder(RESORT_SOURCE_DIR "/content"));
        m_folderPushed = true;
        cResourceManager::Instance()->AddGroup("data");
        cDirectXGraphicsText* text = cDirectXGraphicsText::Instance();
        text->AddFont(0, "font_body");
        text->AddFont(1, "font_heading");
        SetUpDefaultCamera();
    }
    void TearDown() override
    {
        DestroySingleton(m_scene);
        cResourceManager::Instance()->RemoveGroup("data");
        if (m_folderPushed)
            PopCurrentFolder();
    }
    // The screen's scene on a page under the given parent, updated once.
    cGameObject* Show(const std::string& scene, cGameObject* parent)
    {
        auto* page = new cGameObject(scene, parent);
        LoadSceneInto(*page, scene);
        return page;
    }
    // One frame of the scene: its picture in the rectangle (left, top, width, height).
    TestImage Draw(uint32_t left, uint32_t top, uint32_t width, uint32_t height)
    {
        m_scene->Update(0.0f);
        EXPECT_TRUE(m_graphics->BeginFrame());
        m_graphics->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        m_scene->Render();
        TestImage image = ReadBackBuffer(m_graphics->GetDevice(), left, top, width, height);
        m_graphics->EndFrame();
        return image;
    }

    cDirectXGraphics* m_graphics = nullptr;
    cSceneManager* m_scene = nullptr;
    bool m_folderPushed = false;
};

// The loading screen with its progress bar held half way: backdrop, texts and bar.
TEST_F(ScreensDrawTest, TheLoadingScreenShowsItsProgressBarHalfWay)
{
    cGameObject* screen = Show("game_loading", m_scene->GetRoot());
    screen->Motion().PlayMotion("loading");
    screen->Motion().StopMotion();
    screen->Motion().SetMotionTime("loading", 1.0f);
    EXPECT_TRUE(MatchesGoldenImage(Draw(192, 560, 640, 120), "screen_loading_bar", 24, 0.01));
}

// The studio logo as its window places it: 1000 behind, under the default camera.
TEST_F(ScreensDrawTest, TheStudioLogoShowsItsEmblemAndName)
{
    cGameObject* logo = Show("logo_studio", m_scene->GetDefaultCamera());
    cMatrix4 place = cMatrix4::Identity;
    place.SetTranslation({0.0f, 0.0f, -1000.0f});
    logo->Transform().SetLocalMatrix(place);
    EXPECT_TRUE(MatchesGoldenImage(Draw(352, 160, 320, 400), "screen_logo_studio", 24, 0.01));
}

} // namespace
