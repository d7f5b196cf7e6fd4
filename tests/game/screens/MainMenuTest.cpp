// The game's main menu on the real content, as the loader builds it: the website logo, the
// copyright line, and the way out and back through the transition shade, after which the
// main script's "main" runs and the quests reload.
#include "ApplicationFixture.h"

#include "app/Shell.h"
#include "framework/GameText.h"
#include "io/CurrentFolder.h"
#include "profile/ProfileManager.h"
#include "screens/GlobalPanel.h"
#include "script/ScriptInterface.h"
#include "script/ScriptResource.h"
#include "support/MouseButtonInput.h"
#include "support/TempFolder.h"

#include <lua.hpp>

#include <string>
#include <vector>

namespace {

class MainMenuTest : public cApplicationFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(cApplicationFixture::SetUp());
        ASSERT_TRUE(ReachMainMenu());
        m_menu = Application().MainMenu();
    }

    // The main script's "main" counts its calls in the global "main_calls".
    void CountMainCalls()
    {
        static const char kChunk[] = "main_calls = 0\n"
                                     "local inner = main\n"
                                     "function main() main_calls = main_calls + 1; inner() end\n";
        MainState().RunChunk(kChunk, sizeof(kChunk) - 1);
    }
    int MainCalls()
    {
        lua_State* state = MainState().GetState();
        lua_getglobal(state, "main_calls");
        const int calls = static_cast<int>(lua_tointeger(state, -1));
        lua_pop(state, 1);
        return calls;
    }
    cScriptInterface& MainState() { return *Application().MainScript()->GetInterface(); }

    // Held for two frames, so that a press counts once however long the button stays down.
    void PressAndRelease()
    {
        SetLeftMouseButton(*cInputManager::Instance(), true);
        Frame();
        Frame();
        SetLeftMouseButton(*cInputManager::Instance(), false);
        Frame();
    }

    cMainMenu* m_menu = nullptr;
};

// The links that reach the opener, with the desktop's opener put back at the end.
struct cRecordedLinks
{
    cRecordedLinks()
        : desktop(SetLinkOpener([this](const std::string& link) {
              links.push_back(link);
              return true;
          }))
    {
    }
    ~cRecordedLinks() { SetLinkOpener(desktop); }

    std::vector<std::string> links;
    tLinkOpener desktop;
};

// The link file is read from the folder the main thread works in.
struct cWorkingFolder
{
    explicit cWorkingFolder(const std::string& path) { PushCurrentFolder(path); }
    ~cWorkingFolder() { PopCurrentFolder(); }
};

TEST_F(MainMenuTest, TheWebsiteLogoLightsUnderTheMouseAndOpensOnlyAWebLinkOncePerPress)
{
    cGameObject* hover = m_menu->LogoHover();
    cGameObject* normal = m_menu->LogoNormal();
    ASSERT_NE(hover, nullptr);
    ASSERT_NE(normal, nullptr);
    EXPECT_FALSE(hover->IsVisible());
    EXPECT_TRUE(normal->IsVisible());

    const std::string site = "https://example.org/resort";
    const struct
    {
        const char* file;
        std::vector<std::string> opened;
    } cases[] = {
        {"[InternetShortcut]\r\nURL=https://example.org/resort\r\n", {site, site}},
        {"[InternetShortcut]\nURL=file:///etc/passwd\n", {}},
        {"URL=https://example.org/a b\n", {}},
        {nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no link file");
        cTempFolder folder;
        if (c.file)
            folder.WriteFile(cMainMenu::kLinkFile, c.file);
        cWorkingFolder inside(folder.Path());
        cRecordedLinks opener;
        AimAt(*hover);
        Frame();
        EXPECT_TRUE(hover->IsVisible());
        EXPECT_FALSE(normal->IsVisible());
        PressAndRelease();
        PressAndRelease();
        EXPECT_EQ(opener.links, c.opened);
    }

    // Away from the logo: the normal look again, and a press opens nothing.
    cTempFolder folder;
    folder.WriteFile(cMainMenu::kLinkFile, "URL=" + site);
    cWorkingFolder inside(folder.Path());
    cRecordedLinks opener;
    m_content.scene->SetMouseRay({-5000.0f, -5000.0f, -1000.0f}, {0.0f, 0.0f, 2000.0f});
    Frame();
    EXPECT_FALSE(hover->IsVisible());
    EXPECT_TRUE(normal->IsVisible());
    PressAndRelease();
    EXPECT_TRUE(opener.links.empty());
}

// The player's picture switches with a short motion over the whole menu, which replaces the
// logo's looping one: the menu works on until the player leaves it.
TEST_F(MainMenuTest, SwitchingFromABoyToAGirlAndBackLeavesTheMenuWorking)
{
    // A new player is a boy, and the menu has shown him: a girl comes next, then a boy again.
    for (const bool male : {false, true}) {
        SCOPED_TRACE(male ? "boy" : "girl");
        cPlayerProgress* record = cPlayerProgress::Current();
        ASSERT_NE(record, nullptr);
        record->male = male;
        Application().OnChangeProfile(m_menu);
        cGameObject* logo = m_menu->FindChild("logo");
        ASSERT_NE(logo, nullptr);
        EXPECT_TRUE(logo->Motion().IsMotionPlaying(male ? "show_male" : "show_female"));
        EXPECT_FALSE(FramesUntil(3.0f, [this] { return m_menu->GetState() != cGameForm::STATE_WORKING; }));
        EXPECT_TRUE(m_menu->IsVisible());
    }
}

// The player's picture and the name under it follow the current player, and go when the
// current player is deleted.
TEST_F(MainMenuTest, ThePictureAndNameFollowTheCurrentPlayerAndGoWithIt)
{
    cGameObject* logo = m_menu->FindChild("logo");
    auto* name = dynamic_cast<cGameText*>(m_menu->FindChild("name"));
    ASSERT_TRUE(logo && name);
    cProfileManager* profiles = cProfileManager::Instance();
    const WideString first = profiles->GetCurrentProfileName();
    const auto shown = [&] {
        Frame();
        return (logo->IsVisible() ? "picture " : "") + WideToUtf8(name->Text().GetText());
    };
    // The game makes a new player current.
    ASSERT_TRUE(profiles->CreateProfile(u"Zed"));
    EXPECT_EQ(shown(), "picture Zed");
    ASSERT_TRUE(profiles->DeleteProfile(u"Zed"));
    EXPECT_EQ(shown(), "");
    ASSERT_TRUE(profiles->SelectProfile(first));
    EXPECT_EQ(shown(), "picture " + WideToUtf8(first));
}

TEST_F(MainMenuTest, TheCopyrightLineShowsTheLocalisedText)
{
    auto* line = dynamic_cast<cGameText*>(m_menu->FindDescendant("copyright_kzt"));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->IsVisible());
    EXPECT_EQ(line->Text().GetText(), u"(c) 2026 Quillmoor Games. All rights reserved.");
}

TEST_F(MainMenuTest, BackFromTheGameTheMenuStaysTransparentUntilTheShadeHasAppeared)
{
    // From the start the menu shows opaque.
    EXPECT_EQ(m_menu->Transform().GetLocalColor().a, 1.0f);
    m_menu->FireEvent("on_game");
    ASSERT_TRUE(FramesUntil(5.0f, [&] { return !m_menu->IsVisible(); }));
    cGameForm* shade = Application().TransitionForm();
    ASSERT_TRUE(FramesUntil(5.0f, [&] { return !shade->IsVisible(); }));

    Application().OnMainMenu(nullptr);
    int transparentFrames = 0;
    for (int frame = 0; frame < 300 && m_menu->GetState() != cGameForm::STATE_WORKING; ++frame) {
        Frame();
        const float alpha = m_menu->Transform().GetLocalColor().a;
        if (shade->GetState() == cGameForm::STATE_APPEARING) {
            ++transparentFrames;
            EXPECT_EQ(alpha, 0.0f) << frame;
            EXPECT_NE(m_menu->GetState(), cGameForm::STATE_WORKING) << frame;
        }
    }
    ASSERT_EQ(m_menu->GetState(), cGameForm::STATE_WORKING);
    EXPECT_GT(transparentFrames, 0);
    EXPECT_EQ(m_menu->Transform().GetLocalColor().a, 1.0f);
    // The menu sent the shade away once it had appeared.
    EXPECT_NE(shade->GetState(), cGameForm::STATE_APPEARING);
    EXPECT_NE(shade->GetState(), cGameForm::STATE_WORKING);
}

TEST_F(MainMenuTest, EachTimeTheMenuHasGoneMainRunsOnceAndTheQuestsReload)
{
    CountMainCalls();
    cQuestManager* quests = cQuestManager::Instance();
    // The record is changed behind the quest manager's back: only a reload shows it.
    const std::vector<std::string> active[] = {{"q_guide"}, {}};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        m_record->activeQuests = active[round];
        m_menu->FireEvent("on_game");
        for (int frame = 0; frame < 150 && m_menu->IsVisible(); ++frame) {
            EXPECT_EQ(MainCalls(), round) << "before the menu has gone, frame " << frame;
            Frame();
        }
        ASSERT_FALSE(m_menu->IsVisible());
        EXPECT_EQ(MainCalls(), round + 1);
        EXPECT_TRUE(FramesUntil(5.0f, [&] { return quests->LoadedQuests() == active[round]; }));
        EXPECT_EQ(MainCalls(), round + 1);

        Application().OnMainMenu(nullptr);
        ASSERT_TRUE(ReachMainMenu());
        EXPECT_EQ(MainCalls(), round + 1);
    }
}

TEST_F(MainMenuTest, BackFromTheMapTheGlobalPanelGoesWithIt)
{
    cGlobalPanel* panel = Application().GlobalPanel();
    ASSERT_NE(panel, nullptr);
    m_menu->FireEvent("on_game");
    ASSERT_TRUE(FramesUntil(10.0f, [&] { return !m_menu->IsVisible() && panel->IsVisible(); }));
    Application().OnMainMenu(nullptr);
    ASSERT_TRUE(ReachMainMenu());
    EXPECT_FALSE(panel->IsVisible());
}

} // namespace
