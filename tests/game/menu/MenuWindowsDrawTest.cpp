// The menu windows built by their own classes from the real content, shown and settled,
// then drawn headless under the game's default camera against golden images.
#include "game/ContentScene.h"
#include "ScreenSetup.h"

#include "app/Win32Application.h"
#include "config/Config.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "input/InputManager.h"
#include "menu/OptionsMenu.h"
#include "menu/PagedForm.h"
#include "menu/ProfileMenu.h"
#include "menu/RatingForm.h"
#include "menu/SaveSlotsMenu.h"
#include "profile/ProfileFixture.h"
#include "profile/ProfileManager.h"
#include "resource/ResourceHandle.h"
#include "resource/XmlResource.h"
#include "sim/PlayerProgress.h"
#include "sim/ProductInfoData.h"
#include "support/GoldenImage.h"
#include "support/TempFolder.h"
#include "text/TextManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

namespace {

class MenuWindowsDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cWin32Application::Instance();
        m_input = cInputManager::Instance();
        ASSERT_NO_FATAL_FAILURE(m_content.OpenWithTexts());
        SetUpDefaultCamera();
        // Profiles of the game's own class in a per-user folder of the test's own; the
        // save slots in the working folder's "SaveSlots", as the manager looks for them.
        cProfileManager::Instance()->Shutdown();
        cConfig::Instance()->SetValue("engine_directory", m_user.Path());
        std::filesystem::create_directories(m_user / "SaveSlots");
    }
    void TearDown() override
    {
        cProfileManager::Instance()->Shutdown();
        cProfileManager::Instance()->SetCheatMode(false);
        m_content.Close();
        cResourceManager::Instance()->RemoveGroup("localization.en");
    }
    // Starts the manager with the profiles, the first current; reads the slots in cheat mode.
    void StartProfiles(std::initializer_list<const char16_t*> names, bool cheatMode)
    {
        cProfileManager* manager = cProfileManager::Instance();
        manager->SetCheatMode(cheatMode);
        ASSERT_TRUE(PushCurrentFolder(m_user.Path()));
        manager->Init(&CreateProgressRecord, &ProductInfoData(), 1, 1);
        PopCurrentFolder();
        for (const char16_t* name : names)
            ASSERT_TRUE(manager->CreateProfile(name));
        ASSERT_TRUE(manager->SelectProfile(*names.begin()));
    }
    // The window joins the scene, shows and finishes its appearing motion.
    void ShowSettled(cGameForm* window)
    {
        m_content.scene->Update(0.0f);
        window->Show();
        for (int step = 0; step < 20; ++step)
            m_content.scene->Update(0.25f);
    }
    void TapKey(uint8_t scanCode)
    {
        for (const bool down : {true, false}) {
            sInputEvent event;
            event.type = down ? eInputEventType::KeyDown : eInputEventType::KeyUp;
            event.scanCode = scanCode;
            m_input->OnInputEvent(event);
            m_input->Update(0.0f);
            m_content.scene->ProcessInput();
        }
    }

    cTempFolder m_user;
    cInputManager* m_input = nullptr;
    cContentScene m_content;
};

TEST_F(MenuWindowsDrawTest, TheOptionsWindowShowsItsSlidersAndBoxes)
{
    // Every setting the window shows: windowed, the full-size mode, the colour cursor.
    const std::pair<const char*, const char*> settings[] = {
        {"sound_volume", "0.75"}, {"music_volume", "0.25"}, {"video.window", "true"}, {"video.width", "1024"},
        {"video.height", "768"}, {"hardware_cursor", "false"}, {"system_cursor", "false"},
    };
    for (const auto& [key, value] : settings)
        cConfig::Instance()->SetValue(key, value);
    auto* options = new cOptionsMenu("options", m_content.scene->GetRoot());
    ShowSettled(options);
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "menu_options"));
}

// A Hebrew name the fonts cannot draw still takes its row, its letters replaced.
TEST_F(MenuWindowsDrawTest, TheProfileMenuListsAHebrewNameInItsRow)
{
    ASSERT_NO_FATAL_FAILURE(StartProfiles({u"Ann", u"\u05E9\u05E8\u05D4", u"Bob"}, false));
    auto* menu = new cProfileMenu("profile_menu", nullptr);
    ShowSettled(menu);
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "menu_profiles_hebrew"));
}

TEST_F(MenuWindowsDrawTest, TheRatingWindowOffersRateNowAndCancel)
{
    auto* rating = new cRatingForm("rating", m_content.scene->GetRoot());
    ShowSettled(rating);
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "menu_rating"));
}

// Nine slots on pages of five rows: the right arrow turns to the second page, the last four.
// The window is titled for the saved games and offers no "New".
TEST_F(MenuWindowsDrawTest, TheSaveSlotWindowTurnsToItsSecondPage)
{
    WriteSaveSlots(m_user / "SaveSlots", 1,
                   {u"Beach", u"Cove", u"Dunes", u"Harbour", u"Lagoon", u"Palms", u"Reef", u"Sands", u"Tide"});
    ASSERT_NO_FATAL_FAILURE(StartProfiles({u"Ann"}, true));
    auto* slots = new cSaveSlotsMenu("save_slots_menu", nullptr);
    ShowSettled(slots);
    ASSERT_GE(slots->GetPages().size(), 2u);
    TapKey(cPagedForm::kKeyRight);
    for (int step = 0; step < 8; ++step)
        m_content.scene->Update(0.25f);
    ASSERT_EQ(slots->GetCurrentPage(), 1u);
    EXPECT_FALSE(slots->GetCreateButton()->IsVisible()) << "no slot is made here";
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "menu_save_slots_page_2"));
}

} // namespace
