// The title screen on the demo content's "mainmenu" scene, its windows and the shared
// message boxes, driven by keys and button events frame by frame, over a profile manager
// in a temporary per-user folder.
#include "../ContentScene.h"
#include "ScreenSetup.h"

#include "app/Win32Application.h"
#include "config/Config.h"
#include "config/UserDataFolder.h"
#include "framework/GameEditBox.h"
#include "framework/GameFocusGroup.h"
#include "framework/WidgetFixture.h"
#include "framework/GameText.h"
#include "framework/MessageBoxes.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "input/InputManager.h"
#include "io/CurrentFolder.h"
#include "menu/GameMainMenu.h"
#include "menu/RateController.h"
#include "platform/AudioDevice.h"
#include "profile/ProfileFixture.h"
#include "profile/ProfileManager.h"
#include "profile/ProfileTestKit.h"
#include "resource/ResourceHandle.h"
#include "resource/XmlResource.h"
#include "screens/MainMenu.h"
#include "sound/SoundManager.h"
#include "support/GoldenImage.h"
#include "support/LogCapture.h"
#include "support/SoundScope.h"
#include "support/TempFolder.h"
#include "text/TextManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace main_menu_test {

constexpr uint8_t kEnter = 0x1C;
constexpr uint8_t kEscape = 0x01;
constexpr uint8_t kTab = 0x0F, kShift = 0x2A, kUp = 200, kDown = 208, kRight = 205;
constexpr float kFrame = 0.05f;

void IgnoreCreatedProfile(const WideString*) {}

// What a text object shows, as UTF-8.
std::string Shown(cGameObject* text)
{
    return WideToUtf8(static_cast<cGameText*>(text)->Text().GetText());
}

// Counts how often an event fired.
struct sEventCount
{
    void On(cGameObject*) { ++count; }
    int count = 0;
};

class GameMainMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_content.Open());
        cWin32Application::Instance();
        m_input = cInputManager::Instance();
        cContentScene::AddGameFonts();
        SetUpDefaultCamera();
        ASSERT_NO_FATAL_FAILURE(cContentScene::LoadEnglishTexts());
        cConfig::Instance()->SetValue("short_name", "mm");
        ASSERT_TRUE(cConfig::Instance()->Load());
        Profiles()->Init(&CreateTestProfile, &m_global, 1, 1);
        Profiles()->SetProfileCreatedHandler(MakeDelegate(&IgnoreCreatedProfile));
        Profiles()->SetCheatMode(false);
        cRateController::Instance()->ResetState();
        cMessageBoxes::Create();
        cGameMainMenu::ForgetSoundCheck();
    }
    void TearDown() override
    {
        for (int code = 1; code < 256; ++code)
            if (m_input->GetKeyboard().IsDown(code))
                Key(uint8_t(code), false);
        for (int read = 0; read < 2; ++read)
            m_input->Update(0.0f);
        Profiles()->Shutdown();
        cRateController::Instance()->ResetState();
        m_content.Close();
        cResourceManager::Instance()->RemoveGroup("localization.en");
    }

    static cProfileManager* Profiles() { return cProfileManager::Instance(); }
    void Key(uint8_t code, bool down)
    {
        sInputEvent event;
        event.type = down ? eInputEventType::KeyDown : eInputEventType::KeyUp;
        event.scanCode = code;
        m_input->OnInputEvent(event);
    }
    // A frame as the game runs it: input read, input pass, update.
    void Step(float dt = kFrame)
    {
        m_input->Update(0.0f);
        m_content.scene->ProcessInput();
        m_content.scene->Update(dt);
    }
    void PressKey(uint8_t code)
    {
        Key(code, true);
        Step();
        Key(code, false);
        Step();
    }
    // Frames until the menu works (appearing takes half a second).
    void StepUntilWorking(cGameMainMenu* menu)
    {
        for (int frame = 0; frame < 40 && menu->GetState() != cGameForm::STATE_WORKING; ++frame)
            Step();
        ASSERT_EQ(menu->GetState(), cGameForm::STATE_WORKING);
        Step();
    }
    // The menu built as the loader builds it, attached, shown and working.
    cGameMainMenu* OpenMenu()
    {
        auto* menu = new cGameMainMenu("ignored");
        Step(0.0f);
        menu->Show();
        StepUntilWorking(menu);
        return menu;
    }
    // The button's click, as the button fires it.
    static void Click(cGameObject* root, const std::string& name)
    {
        cGameObject* button = root->FindDescendant(name);
        ASSERT_NE(button, nullptr) << name;
        button->FireEvent("on_click", button);
    }
    // Which box is up: "edit:<its text>", "ok:<its title>", "yesno:<its title>", or "".
    static std::string BoxUp()
    {
        if (cMessageBoxes::Edit()->IsUp())
            return "edit:" + WideToUtf8(cMessageBoxes::Edit()->GetText());
        if (cMessageBoxes::Ok()->IsUp())
            return "ok:" + Shown(cMessageBoxes::Ok()->FindByPath(cOkMessageBox::kTitle));
        if (cMessageBoxes::YesNo()->IsUp())
            return "yesno:" + Shown(cMessageBoxes::YesNo()->FindByPath(cOkMessageBox::kTitle));
        return "";
    }
    // No write into the per-user folder can finish while it holds a folder where the
    // temporary file goes, even for root.
    std::string BlockWrites() const
    {
        const std::string blocker = m_user.GameFolder("mm") + "/temp_file";
        std::filesystem::create_directory(blocker);
        return blocker;
    }
    static void TypeName(const std::string& text)
    {
        cMessageBoxes::Edit()->FindByPath(cEditMessageBox::kField)->SetPropertyByName("text", text);
    }

    cUserDataFolder m_user;
    cTestGlobalData m_global;
    cContentScene m_content;
    cInputManager* m_input = nullptr;
};

TEST_F(GameMainMenuTest, ConsoleEntriesSwitchCheatModeOnlyForTheWordAndAreLoggedWithoutTheirFirstCharacter)
{
    struct sCase
    {
        const char* typed;
        bool cheat;
        const char* logged;
    };
    const sCase cases[] = {
        {"lanterns", true, "Word: anterns"},
        {"xlanterns", true, "Word: lanterns"},
        {"lanternsx", false, "Word: anternsx"},
        {"Lanterns", false, "Word: anterns"},
        {"", false, "Word: "},
        {"\xC3\xA9lanterns", true, "Word: lanterns"},
        {"x\xC3\xA9t\xC3\xA9", false, "Word: \xC3\xA9t\xC3\xA9"},
    };
    cGameMainMenu* menu = OpenMenu();
    cGameObject* console = menu->GetConsoleBox();
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->GetPropertyByName("max_length"), "16");
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.typed);
        Profiles()->SetCheatMode(false);
        console->SetVisible(true);
        console->SetPropertyByName("text", test.typed);
        cLogCapture log;
        console->FireEvent("on_enter", console);
        EXPECT_EQ(Profiles()->IsCheatMode(), test.cheat);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines().front().find(std::string(test.logged) + "\n"), std::string::npos) << log.Lines().front();
        EXPECT_FALSE(console->IsVisible());
    }
}

TEST_F(GameMainMenuTest, EachPressOfF1FlipsTheConsoleAndEmptiesIt)
{
    cGameMainMenu* menu = OpenMenu();
    cGameObject* console = menu->GetConsoleBox();
    ASSERT_FALSE(console->IsVisible());
    for (bool shown : {true, false, true}) {
        console->SetPropertyByName("text", "abc");
        Key(cGameMainMenu::kConsoleKey, true);
        Step();
        EXPECT_EQ(console->IsVisible(), shown);
        EXPECT_EQ(console->GetPropertyByName("text"), "");
        // Held down: nothing more.
        console->SetPropertyByName("text", "abc");
        Step();
        EXPECT_EQ(console->IsVisible(), shown);
        EXPECT_EQ(console->GetPropertyByName("text"), "abc");
        Key(cGameMainMenu::kConsoleKey, false);
        Step();
    }
}

TEST_F(GameMainMenuTest, AMissingSoundDeviceIsToldOnceAtTheFirstWorkingFrame)
{
    ASSERT_FALSE(cSoundManager::Exists()) << "an earlier test left its sound manager";
    const auto sound = MakeScopedSingleton(new cSoundManager(sSoundSetup{eAudioDeviceKind::None, {}, false}));
    Profiles()->CreateProfile(u"Ann");
    Profiles()->SelectProfile(u"Ann");
    auto* menu = new cGameMainMenu("ignored");
    Step(0.0f);
    menu->Show();
    // Not while appearing.
    Step();
    EXPECT_EQ(BoxUp(), "");
    StepUntilWorking(menu);
    EXPECT_EQ(BoxUp(), "ok:No sound");
    PressKey(kEnter);
    EXPECT_EQ(BoxUp(), "");
    // Neither a later Show nor another menu tells it again.
    menu->Hide();
    Step();
    menu->Show();
    StepUntilWorking(menu);
    EXPECT_EQ(BoxUp(), "");
    cGameMainMenu* second = OpenMenu();
    EXPECT_EQ(BoxUp(), "");
    second->DeleteLater();
}

TEST_F(GameMainMenuTest, TheNamePromptWaitsForTheLogosAndTheBoxesAndOnlyComesWithoutACurrentProfile)
{
    struct sCase
    {
        const char* label;
        const char* profiles; // "", "Ann" (made, none current) or "Ann*" (current)
        bool logoEnd;
        bool boxUp;
        std::string shown;
        bool profileMenuShown;
    };
    const sCase cases[] = {
        {"no profile", "", true, false, "edit:", false},
        {"the logos still run", "", false, false, "", false},
        {"a box is up", "", true, true, "ok:Name taken", false},
        {"a current profile", "Ann*", true, false, "", false},
        {"profiles without a current one", "Ann", true, false, "", true},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.label);
        const std::string profiles = test.profiles;
        if (!profiles.empty())
            Profiles()->CreateProfile(u"Ann");
        if (profiles == "Ann*")
            Profiles()->SelectProfile(u"Ann");
        auto* menu = new cGameMainMenu("ignored");
        Step(0.0f);
        menu->SetPropertyByName("logo_end", test.logoEnd ? "true" : "false");
        menu->Show();
        if (test.boxUp)
            cMessageBoxes::ShowOkByTextIds("name_conflict_title", "name_conflict_text");
        StepUntilWorking(menu);
        EXPECT_EQ(BoxUp(), test.shown);
        const bool waiting = !test.logoEnd || test.boxUp;
        EXPECT_EQ(menu->IsEnabled(), !waiting);
        EXPECT_EQ(menu->IsNamePromptPending(), waiting);
        EXPECT_EQ(menu->ProfileMenuHolder().GetForm()->GetState() != cGameForm::STATE_HIDDEN, test.profileMenuShown);
        // Once nothing holds it back, the prompt comes.
        if (waiting) {
            cMessageBoxes::HideAll();
            menu->SetPropertyByName("logo_end", "true");
            for (int frame = 0; frame < 20 && BoxUp().empty(); ++frame)
                Step();
            EXPECT_EQ(BoxUp(), "edit:");
            EXPECT_TRUE(menu->IsEnabled());
        }
        cMessageBoxes::HideAll();
        Step();
        menu->DeleteLater();
        Step();
        Profiles()->Shutdown();
        std::filesystem::remove_all(m_user.GameFolder("mm"));
        Profiles()->Init(&CreateTestProfile, &m_global, 1, 1);
    }
}

TEST_F(GameMainMenuTest, TheNamePromptOnlyEndsWithACurrentProfileOrTheQuitQuestion)
{
    cGameMainMenu* menu = OpenMenu();
    ASSERT_EQ(BoxUp(), "edit:");
    // Cancel asks whether to quit; "no" asks for the name again.
    PressKey(kEscape);
    EXPECT_EQ(BoxUp(), "yesno:Leave the island");
    PressKey(kEscape);
    EXPECT_EQ(BoxUp(), "edit:");
    // A name the manager refuses: the conflict box, then the prompt with the typed text.
    TypeName("A\tB");
    PressKey(kEnter);
    EXPECT_EQ(BoxUp(), "ok:Name taken");
    EXPECT_TRUE(Profiles()->GetCurrentProfileName().empty());
    PressKey(kEnter);
    EXPECT_EQ(BoxUp(), "edit:A\tB");
    // A name refused for want of room to set its left-over file aside is no conflict: the
    // manager tells why, and Start asks again.
    const std::string blocker = BlockWrites();
    std::ofstream(m_user.GameFolder("mm") + "/" + ProfileFileName(u"Ann", true)) << "left over";
    TypeName("Ann");
    PressKey(kEnter);
    EXPECT_EQ(BoxUp(), "");
    EXPECT_TRUE(Profiles()->GetCurrentProfileName().empty());
    std::filesystem::remove(blocker);
    Click(menu, "start");
    Step();
    EXPECT_EQ(BoxUp(), "edit:");
    // A good name becomes the current profile and the welcome line greets it.
    sEventCount changed;
    menu->SetEventHandler("on_change_profile", MakeDelegate(&changed, &sEventCount::On));
    TypeName("Ann");
    PressKey(kEnter);
    EXPECT_EQ(BoxUp(), "");
    EXPECT_EQ(WideToUtf8(Profiles()->GetCurrentProfileName()), "Ann");
    Step();
    EXPECT_EQ(Shown(menu->GetWelcomeText()), "Welcome, Ann!");
    EXPECT_EQ(changed.count, 1);
}

// Deleting the current player leaves nobody to greet: the line empties and the owner is
// told, so that it clears the player's picture and name too.
TEST_F(GameMainMenuTest, WithTheCurrentPlayerDeletedTheWelcomeLineEmptiesAndTheOwnerIsTold)
{
    Profiles()->CreateProfile(u"Ann");
    Profiles()->SelectProfile(u"Ann");
    Profiles()->CreateProfile(u"Bob");
    cGameMainMenu* menu = OpenMenu();
    EXPECT_EQ(Shown(menu->GetWelcomeText()), "Welcome, Ann!");
    sEventCount changed;
    menu->SetEventHandler("on_change_profile", MakeDelegate(&changed, &sEventCount::On));
    Profiles()->DeleteProfile(u"Ann");
    Step();
    EXPECT_EQ(Shown(menu->GetWelcomeText()), "");
    EXPECT_EQ(changed.count, 1);
    Profiles()->SelectProfile(u"Bob");
    Step();
    EXPECT_EQ(Shown(menu->GetWelcomeText()), "Welcome, Bob!");
    EXPECT_EQ(changed.count, 2);
}

// A damaged player started afresh keeps its name: the owner is told once more, so that
// the player's picture and name come back under the logo.
TEST_F(GameMainMenuTest, APlayerStartedAfreshAfterDamageIsShownAgain)
{
    Profiles()->CreateProfile(u"Ann");
    Profiles()->CreateProfile(u"Bob");
    Profiles()->SelectProfile(u"Ann");
    cGameMainMenu* menu = OpenMenu();
    sEventCount changed;
    menu->SetEventHandler("on_change_profile", MakeDelegate(&changed, &sEventCount::On));
    ASSERT_TRUE(Profiles()->SelectProfile(u"Bob"));
    Step();
    EXPECT_EQ(changed.count, 1);
    // Ann's file is damaged while Bob plays: choosing Ann finds it so.
    std::ofstream(m_user.GameFolder("mm") + "/" + ProfileFileName(u"Ann", true), std::ios::binary | std::ios::trunc)
        << "damaged";
    ASSERT_TRUE(Profiles()->SelectProfile(u"Ann"));
    ASSERT_FALSE(GetCurrentProfile()->IsLoaded());
    Step();
    EXPECT_EQ(changed.count, 2);
    EXPECT_FALSE(Profiles()->CheckCurrentProfile());
    ASSERT_TRUE(GetCurrentProfile()->IsLoaded());
    Step();
    EXPECT_EQ(Shown(menu->GetWelcomeText()), "Welcome, Ann!");
    EXPECT_EQ(changed.count, 3);
}

TEST_F(GameMainMenuTest, StartWithoutACurrentProfileAsksForTheName)
{
    cGameMainMenu* menu = OpenMenu();
    cMessageBoxes::HideAll();
    Step();
    sEventCount game;
    menu->SetEventHandler("on_game", MakeDelegate(&game, &sEventCount::On));
    Click(menu, "start");
    EXPECT_FALSE(menu->IsGameStartPending());
    for (int frame = 0; frame < 30; ++frame)
        Step();
    EXPECT_EQ(BoxUp(), "edit:");
    EXPECT_EQ(game.count, 0);
}

TEST_F(GameMainMenuTest, OnGameFiresOnlyOnceTheGameStartMotionEnded)
{
    Profiles()->CreateProfile(u"Ann");
    Profiles()->SelectProfile(u"Ann");
    for (bool withMotion : {true, false}) {
        SCOPED_TRACE(withMotion);
        cGameMainMenu* menu = OpenMenu();
        if (!withMotion)
            menu->FindDescendant("buttons")->Motion().SetPlayer(nullptr);
        sEventCount game;
        menu->SetEventHandler("on_game", MakeDelegate(&game, &sEventCount::On));
        Click(menu, "start");
        EXPECT_FALSE(menu->IsEnabled());
        int frames = 0;
        while (game.count == 0 && frames < 40) {
            Step(0.1f);
            ++frames;
        }
        EXPECT_EQ(game.count, 1);
        // The motion lasts 0.6 s; without it the next frame fires.
        if (withMotion)
            EXPECT_GE(frames, 6);
        else
            EXPECT_EQ(frames, 1);
        EXPECT_TRUE(menu->IsEnabled());
        Step();
        EXPECT_EQ(game.count, 1);
        menu->DeleteLater();
        Step();
    }
}

TEST_F(GameMainMenuTest, AHebrewNameIsGreetedInDisplayOrder)
{
    Profiles()->CreateProfile(u"\u05D0\u05D1\u05D2");
    Profiles()->SelectProfile(u"\u05D0\u05D1\u05D2");
    cGameMainMenu* menu = OpenMenu();
    EXPECT_EQ(Shown(menu->GetWelcomeText()), "Welcome, \u05D2\u05D1\u05D0!");
}

TEST_F(GameMainMenuTest, TheRatingButtonFollowsEachAnswerAndStaysHiddenOnceRated)
{
    Profiles()->CreateProfile(u"Ann");
    Profiles()->SelectProfile(u"Ann");
    cGameMainMenu* menu = OpenMenu();
    cGameObject* button = menu->GetRatingButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsVisible());
    cGameForm* window = menu->RatingHolder().GetForm();
    ASSERT_NE(window, nullptr);

    Click(menu, "rating");
    EXPECT_NE(window->GetState(), cGameForm::STATE_HIDDEN);
    Click(window, "cancel");
    EXPECT_TRUE(button->IsVisible());
    menu->OnRatingResult(cRateController::kAnsweredWithoutWindow);
    EXPECT_FALSE(button->IsVisible());
    menu->OnRatingResult(cRateController::kCancel);
    EXPECT_TRUE(button->IsVisible());
    Click(menu, "rating");
    Click(window, "rate_now");
    EXPECT_FALSE(button->IsVisible());
    EXPECT_TRUE(cRateController::Instance()->IsRated());

    for (int show = 0; show < 2; ++show) {
        menu->Hide();
        Step();
        button->SetVisible(true);
        menu->Show();
        StepUntilWorking(menu);
        EXPECT_FALSE(button->IsVisible());
    }
}

// Each button reaches its window or event; "quit" asks first. The content offers no help
// or high score button (nothing answers them), whose handlers only fire their events.
TEST_F(GameMainMenuTest, TheButtonsOpenTheirWindowsAndFireTheirEvents)
{
    Profiles()->CreateProfile(u"Ann");
    Profiles()->SelectProfile(u"Ann");
    cGameMainMenu* menu = OpenMenu();
    cEventLog events;
    events.Listen(menu, {"on_options", "on_high_score", "on_help", "on_profile"});
    struct sCase
    {
        const char* button;
        cFormHolder* window;
        std::vector<std::string> fired;
        const char* box;
    };
    const sCase cases[] = {
        {"options", &menu->OptionsHolder(), {"Main Menu:on_options"}, ""},
        {"text_profile_select", &menu->ProfileMenuHolder(), {"Main Menu:on_profile"}, ""},
        {"quit", nullptr, {}, "yesno:Leave the island"},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.button);
        events.lines.clear();
        Click(menu, test.button);
        EXPECT_EQ(events.lines, test.fired);
        EXPECT_EQ(BoxUp(), test.box);
        if (test.window) {
            cGameForm* window = test.window->GetForm();
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->GetState(), cGameForm::STATE_APPEARING);
            EXPECT_EQ(window->GetParent()->GetChildren().back(), window);
            window->Hide();
        }
        cMessageBoxes::HideAll();
        Step();
    }
    events.lines.clear();
    menu->OnHighScore(nullptr);
    menu->OnHelp(nullptr);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"Main Menu:on_high_score", "Main Menu:on_help"}));
}

// The progress is written before the quit question: when it cannot be, the question says
// so, No keeps the game running for the player to free some space, and Yes still quits.
TEST_F(GameMainMenuTest, AQuitThatCannotSaveTheProgressSaysSoAndLetsThePlayerChoose)
{
    Profiles()->CreateProfile(u"Ann");
    Profiles()->SelectProfile(u"Ann");
    cGameMainMenu* menu = OpenMenu();
    const std::string blocker = BlockWrites();
    Click(menu, "quit");
    EXPECT_EQ(BoxUp(), "yesno:Progress not saved");
    PressKey(kEscape);
    Step();
    EXPECT_EQ(BoxUp(), "");
    EXPECT_FALSE(cWin32Application::Instance()->IsQuitting());
    std::filesystem::remove(blocker);
    Click(menu, "quit");
    EXPECT_EQ(BoxUp(), "yesno:Leave the island");
    cMessageBoxes::HideAll();
    Step();
    BlockWrites();
    EXPECT_EXIT(
        {
            Click(menu, "quit");
            PressKey(kEnter);
            std::exit(cWin32Application::Instance()->IsQuitting() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The app-store button is offered only where the configuration says so.
TEST_F(GameMainMenuTest, TheAppStoreButtonFollowsItsTwoConfigurationKeys)
{
    struct sCase
    {
        const char* visible;
        const char* enabled;
        bool shown;
        bool usable;
    };
    const sCase cases[] = {{"", "", false, false}, {"true", "", true, false}, {"1", "true", true, true},
                           {"false", "1", false, true}};
    for (const sCase& test : cases) {
        SCOPED_TRACE(std::string(test.visible) + "/" + test.enabled);
        cConfig::Instance()->SetValue("app_visible", test.visible);
        cConfig::Instance()->SetValue("app_enabled", test.enabled);
        auto* menu = new cGameMainMenu("ignored");
        cGameObject* appstore = menu->FindDescendant("appstore");
        ASSERT_NE(appstore, nullptr);
        EXPECT_EQ(appstore->IsVisible(), test.shown);
        EXPECT_EQ(appstore->IsEnabled(), test.usable);
        Step(0.0f);
        menu->DeleteLater();
        Step(0.0f);
    }
    cConfig::Instance()->SetValue("app_visible", "");
    cConfig::Instance()->SetValue("app_enabled", "");
}

// The title screen with its welcome line, then the name prompt over it and the box that
// turns a name down.
TEST_F(GameMainMenuTest, TheMenuThePromptAndTheConflictBoxAreDrawnFromTheContent)
{
    Profiles()->CreateProfile(u"Ann");
    Profiles()->SelectProfile(u"Ann");
    cGameMainMenu* menu = OpenMenu();
    // The title's fade lasts longer than the appearing.
    for (int frame = 0; frame < 20; ++frame)
        Step();
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "menu_main"));

    Profiles()->DeleteProfile(u"Ann");
    menu->PromptForName();
    for (int frame = 0; frame < 20; ++frame)
        Step();
    ASSERT_EQ(BoxUp(), "edit:");
    TypeName("Bo");
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "menu_name_prompt"));

    TypeName("A\tB");
    PressKey(kEnter);
    for (int frame = 0; frame < 20; ++frame)
        Step();
    ASSERT_EQ(BoxUp(), "ok:Name taken");
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "menu_name_conflict"));
}

// The game's own menu on the same scene, in cheat mode: the player's picture and name (as
// the application shows them), the copyright line and the credits button.
TEST_F(GameMainMenuTest, TheGamesMenuShowsThePlayerTheCopyrightAndItsCornerButtons)
{
    Profiles()->CreateProfile(u"Ann");
    Profiles()->SelectProfile(u"Ann");
    Profiles()->SetCheatMode(true);
    TextManager::Instance()->SetText("default", "default", "copyright_kzt",
                                     u"Copyright (c) Quillmoor's games. All rights reserved.");
    auto* menu = new cMainMenu();
    Step(0.0f);
    menu->FindChild("name")->SetPropertyByName("text", "Ann");
    menu->Show();
    StepUntilWorking(menu);
    for (int frame = 0; frame < 20; ++frame)
        Step();
    for (const char* path : {"logo", "name", "copyright_kzt", "logo_na", "buttons/credits"})
        EXPECT_TRUE(menu->FindByPath(path)->IsVisible()) << path;
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "screen_main_menu"));
}

// The saved-games button opens the list of prepared slots: as the game starts (the list
// left unread) and with a list that is read but empty there is nothing to open, so the
// button stays hidden; with slots it shows and opens them. Deleting the last slot hides it
// at the menu's next showing.
TEST_F(GameMainMenuTest, TheSavedGamesButtonShowsOnlyWhileThereAreSlots)
{
    const struct
    {
        const char* label;
        bool listRead;
        std::initializer_list<const char16_t*> slots;
        bool shown;
    } cases[] = {
        {"list unread, as the game starts", false, {u"Beach"}, false},
        {"list read, no slot", true, {}, false},
        {"list read, two slots", true, {u"Beach", u"Cove"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        cTempFolder work;
        std::filesystem::create_directories(work / "SaveSlots");
        WriteSaveSlots(work / "SaveSlots", 1, c.slots);
        Profiles()->Shutdown();
        Profiles()->SetCheatMode(c.listRead);
        ASSERT_TRUE(PushCurrentFolder(work.Path()));
        Profiles()->Init(&CreateTestProfile, &m_global, 1, 1);
        PopCurrentFolder();
        Profiles()->SetCheatMode(true);
        ASSERT_TRUE(Profiles()->CreateProfile(u"Ann"));
        ASSERT_TRUE(Profiles()->SelectProfile(u"Ann"));

        cGameMainMenu* menu = OpenMenu();
        cGameObject* jump = menu->FindDescendant("jump");
        ASSERT_NE(jump, nullptr);
        EXPECT_EQ(jump->IsVisible(), c.shown);
        if (c.shown) {
            Click(menu, "jump");
            EXPECT_TRUE(menu->SaveSlotsHolder().GetForm()->IsVisible());
            for (const char16_t* slot : c.slots)
                ASSERT_TRUE(Profiles()->DeleteSaveSlot(slot));
            menu->Hide();
            menu->Show();
            EXPECT_FALSE(jump->IsVisible()) << "the last slot deleted";
        }
        menu->DeleteLater();
        Step();
        Profiles()->Shutdown();
        std::filesystem::remove_all(m_user.GameFolder("mm"));
    }
    Profiles()->Init(&CreateTestProfile, &m_global, 1, 1);
}

// What the keyboard has picked in the group, "-" for nothing, "no group" for another object.
std::string Focused(cGameObject* object)
{
    auto* group = dynamic_cast<cGameFocusGroup*>(object);
    if (!group)
        return "no group";
    cGameObject* focus = group->GetFocus();
    return focus ? focus->GetName() : "-";
}

// Tab and the arrows reach every button the title screen shows, the picked one stands out,
// and Enter presses it as a click would; the mouse neither moves the pick nor loses its own
// light. In a box, Enter presses the picked button instead of giving the default answer.
TEST_F(GameMainMenuTest, TheKeyboardReachesEveryButtonAndEnterPressesThePickedOne)
{
    Profiles()->CreateProfile(u"Ann");
    Profiles()->SelectProfile(u"Ann");
    cGameMainMenu* menu = OpenMenu();
    cGameObject* buttons = menu->FindChild("buttons");
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(Focused(buttons), "-") << "nothing is picked before a key is pressed";
    std::vector<std::string> reached;
    for (int step = 0; step < 8; ++step) {
        PressKey(kDown);
        reached.push_back(Focused(buttons));
    }
    // The save slots and the shop link are hidden here.
    EXPECT_EQ(reached, (std::vector<std::string>{"text_profile_select", "start", "options", "quit", "more_games",
                                                 "credits", "rating", "text_profile_select"}));
    PressKey(kTab);
    EXPECT_EQ(Focused(buttons), "start");
    Key(kShift, true);
    PressKey(kTab);
    Key(kShift, false);
    EXPECT_EQ(Focused(buttons), "text_profile_select");
    PressKey(kUp);
    EXPECT_EQ(Focused(buttons), "rating");
    for (int step = 0; step < 4; ++step)
        PressKey(kDown);
    EXPECT_EQ(Focused(buttons), "quit");
    for (int frame = 0; frame < 5; ++frame)
        Step();
    const auto scale = [menu](const char* name) {
        return menu->FindDescendant(name)->Transform().GetWorldMatrix().m[0][0];
    };
    EXPECT_GT(scale("quit"), scale("options") * 1.08f) << "the picked button is drawn larger";

    sInputEvent motion;
    motion.type = eInputEventType::MouseMotion;
    motion.dx = 40;
    motion.dy = 40;
    for (int frame = 0; frame < 15; ++frame) {
        m_input->OnInputEvent(motion);
        Step();
    }
    EXPECT_EQ(Focused(buttons), "quit") << "the mouse does not move the pick";

    PressKey(kEnter);
    ASSERT_EQ(BoxUp(), "yesno:Leave the island");
    cGameObject* box = cMessageBoxes::YesNo()->FindChild("window_profile_small");
    EXPECT_EQ(Focused(box), "-");
    PressKey(kRight);
    PressKey(kRight);
    EXPECT_EQ(Focused(box), "no");
    PressKey(kEnter);
    EXPECT_EQ(BoxUp(), "") << "no: the game goes on";
    EXPECT_EQ(menu->GetState(), cGameForm::STATE_WORKING);

    // The box shows again with nothing picked; Escape still answers no.
    PressKey(kEnter);
    ASSERT_EQ(BoxUp(), "yesno:Leave the island");
    EXPECT_EQ(Focused(box), "-");
    PressKey(kEscape);
    EXPECT_EQ(BoxUp(), "");
    menu->DeleteLater();
}

// The options window over the title screen: Enter on the picked options button opens it,
// where Tab and the arrows pick only the close button (Enter turns no box and moves no
// slider), and Enter closes it again, back to the menu's own pick.
TEST_F(GameMainMenuTest, TheKeyboardOpensTheOptionsAndClosesThemAgain)
{
    Profiles()->CreateProfile(u"Ann");
    Profiles()->SelectProfile(u"Ann");
    cGameMainMenu* menu = OpenMenu();
    cGameObject* buttons = menu->FindChild("buttons");
    for (int step = 0; step < 3; ++step)
        PressKey(kDown);
    ASSERT_EQ(Focused(buttons), "options");
    PressKey(kEnter);
    cGameForm* options = menu->OptionsHolder().GetForm();
    ASSERT_NE(options, nullptr);
    for (int frame = 0; frame < 20 && options->GetState() != cGameForm::STATE_WORKING; ++frame)
        Step();
    ASSERT_EQ(options->GetState(), cGameForm::STATE_WORKING);
    cGameObject* window = options->FindChild("window_options");
    EXPECT_EQ(Focused(window), "-");
    cGameObject* close = window->FindChild("close");
    const float unpicked = close->Transform().GetWorldMatrix().m[0][0];
    const std::string sound = cConfig::Instance()->GetValue("sound_volume");
    const std::string checked = window->FindChild("fullscreen")->GetPropertyByName("checked");
    std::vector<std::string> reached;
    for (uint8_t key : {kTab, kDown, kUp, kTab}) {
        PressKey(key);
        reached.push_back(Focused(window));
    }
    EXPECT_EQ(reached, (std::vector<std::string>(4, "close")));
    EXPECT_EQ(Focused(buttons), "options") << "the menu behind keeps its pick";
    for (int frame = 0; frame < 5; ++frame)
        Step();
    EXPECT_GT(close->Transform().GetWorldMatrix().m[0][0], unpicked * 1.08f) << "the picked button is drawn larger";
    PressKey(kEnter);
    for (int frame = 0; frame < 20 && options->GetState() != cGameForm::STATE_CLOSED; ++frame)
        Step();
    EXPECT_EQ(options->GetState(), cGameForm::STATE_CLOSED);
    EXPECT_EQ(cConfig::Instance()->GetValue("sound_volume"), sound);
    EXPECT_EQ(window->FindChild("fullscreen")->GetPropertyByName("checked"), checked);
    PressKey(kDown);
    EXPECT_EQ(Focused(buttons), "quit") << "the menu takes the keys again";
    menu->DeleteLater();
}

// The name prompt: Tab picks Cancel past OK, and Enter then cancels even with a name typed.
TEST_F(GameMainMenuTest, EnterInTheNamePromptPressesTheButtonTheKeyboardPicked)
{
    cGameMainMenu* menu = OpenMenu();
    ASSERT_EQ(BoxUp(), "edit:");
    TypeName("Ann");
    Step();
    cGameObject* window = cMessageBoxes::Edit()->FindChild("window_profile_small_q");
    PressKey(kTab);
    EXPECT_EQ(Focused(window), "ok");
    PressKey(kTab);
    EXPECT_EQ(Focused(window), "cancel");
    PressKey(kEnter);
    EXPECT_EQ(BoxUp(), "yesno:Leave the island") << "cancelled: the quit question";
    EXPECT_TRUE(Profiles()->GetCurrentProfileName().empty());
    PressKey(kEscape);
    ASSERT_EQ(BoxUp(), "edit:Ann");
    EXPECT_EQ(Focused(window), "-");
    PressKey(kEnter);
    EXPECT_EQ(WideToUtf8(Profiles()->GetCurrentProfileName()), "Ann");
    menu->DeleteLater();
}

} // namespace main_menu_test
