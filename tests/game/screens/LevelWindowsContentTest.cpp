// The content's goals and pause windows: every part the windows look up is there, every
// text they name exists in English, and the keyboard reaches the pause window's buttons.
#include "config/UserDataFolder.h"
#include "game/ContentScene.h"

#include "app/Win32Application.h"
#include "framework/GameButton.h"
#include "framework/GameFocusGroup.h"
#include "framework/MessageBoxes.h"
#include "input/InputManager.h"
#include "menu/OptionsMenu.h"
#include "profile/ProfileManager.h"
#include "screens/GoalsWindow.h"
#include "screens/InGameOptions.h"
#include "support/DrawnParts.h"
#include "support/LogCapture.h"
#include "text/TextManager.h"

#include "CurrentPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

class LevelWindowsContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_content.OpenWithTexts());
        ASSERT_NO_FATAL_FAILURE(StartCurrentPlayer("lw", record));
    }
    void TearDown() override
    {
        cProfileManager::Instance()->Shutdown();
        m_content.DestroyScene();
        m_content.Close();
    }

    cContentScene m_content;
    cPlayerProgress* record = nullptr;

private:
    cUserDataFolder m_user;
};

// The world boxes of the object's drawn parts, of those that take clicks only when asked.
std::vector<cBoundingBox> WorldBoxes(cGameObject& object, bool buttonsOnly)
{
    std::vector<cBoundingBox> boxes;
    for (cGameObject* part : DrawnParts(object))
        if (!buttonsOnly || dynamic_cast<cGameButton*>(part))
            boxes.push_back(WorldBox(*part));
    return boxes;
}

// The guide's bubble shows where its scene puts it and waits for its own button: a level
// window opened meanwhile (the goals at a restart, the pause, the results) keeps every
// button of its own in sight.
TEST_F(LevelWindowsContentTest, TheGuidesBubbleCoversNoButtonOfTheLevelsWindows)
{
    cGameObject* bubble = m_content.Show("guide_bubble");
    ASSERT_NE(bubble, nullptr);
    for (const char* name : {"window_goals", "in_game_options", "level_done"}) {
        cGameObject* window = m_content.Show(name);
        ASSERT_NE(window, nullptr) << name;
        m_content.scene->Update(0.0f);
        const std::vector<cBoundingBox> buttons = WorldBoxes(*window, true);
        EXPECT_FALSE(buttons.empty()) << name;
        for (const cBoundingBox& part : WorldBoxes(*bubble, false))
            for (const cBoundingBox& button : buttons)
                EXPECT_FALSE(part.OverlapsXY(button))
                    << name << ": the bubble's part at " << part.min.x << "," << part.min.y << " .. " << part.max.x
                    << "," << part.max.y << " covers a button at " << button.min.x << "," << button.min.y;
    }
}

// The goals, pause and options windows each draw every part of theirs after every part of
// the guide's bubble: shown together, the windows' texts and buttons stay in sight.
TEST_F(LevelWindowsContentTest, TheLevelsWindowsCoverTheGuidesBubble)
{
    cGameObject* bubble = m_content.Show("guide_bubble");
    ASSERT_NE(bubble, nullptr);
    cGameObject* goals = m_content.Show("window_goals");
    ASSERT_NE(goals, nullptr);
    auto* screen = new cGameObject("game_panel", m_content.scene->GetDefaultCamera());
    auto* pause = new cInGameOptions("in_game_options", screen);
    ASSERT_NE(pause->GetOptionsWindow(), nullptr);
    pause->GetOptionsWindow()->Show();
    m_content.scene->Update(0.0f);

    // Drawn later: the higher sort key, or at the same key the nearer world z.
    const auto drawnAfter = [](const cGameObject& a, float az, const cGameObject& b, float bz) {
        return a.GetSortKey() != b.GetSortKey() ? a.GetSortKey() > b.GetSortKey() : az < bz;
    };
    const std::vector<std::pair<const char*, cGameObject*>> windows{
        {"goals", goals}, {"pause", pause}, {"options", pause->GetOptionsWindow()}};
    for (const auto& [name, window] : windows) {
        const std::vector<cGameObject*> parts = DrawnParts(*window);
        ASSERT_FALSE(parts.empty()) << name;
        for (cGameObject* part : parts)
            for (cGameObject* mark : DrawnParts(*bubble))
                EXPECT_TRUE(drawnAfter(*part, part->Transform().GetWorldZ(), *mark, mark->Transform().GetWorldZ()))
                    << name << ": \"" << part->GetName() << "\" is drawn before the bubble's \"" << mark->GetName()
                    << "\"";
    }
}

TEST_F(LevelWindowsContentTest, TheWindowsFindEveryPartTheyLookUp)
{
    cLogCapture log;
    cGameObject* camera = m_content.scene->GetDefaultCamera();
    auto* screen = new cGameObject("game_panel", camera);
    for (const char* name : {"goal_1", "goal_2", "goal_3", "goals"})
        new cGameObject(name, screen);
    cGoalsWindow goals;
    goals.Attach(*screen);
    auto* options = new cInGameOptions("in_game_options", screen);
    m_content.scene->Update(0.0f);
    EXPECT_EQ(log.Count("Goals window:"), 0);
    EXPECT_EQ(log.Count("In-game options:"), 0);
    EXPECT_EQ(log.Count("Options menu:"), 0);
    ASSERT_NE(options->GetOptionsWindow(), nullptr);
    EXPECT_NE(options->GetOptionsWindow()->FindByPath(cInGameOptions::kSystemCursorBox), nullptr);

    // Every icon key the demo levels name has its picture, in the panels and the window.
    goals.Reset();
    goals.SetTask("a", "buildings", 250, 3, "goal_hotels");
    goals.SetTask("b", "tourists", 8, 2, "goal_guests");
    goals.SetTask("c", "money", 5, 1, "goal_hotels");
    for (const char* icon : {"goal_1/goals/buildings", "goal_2/goals/tourists", "goal_3/goals/money"})
        EXPECT_TRUE(screen->FindByPath(icon)->IsVisible()) << icon;
    EXPECT_TRUE(goals.Form()->FindByPath("window_goal/task_1/goal_icon/long_cur")->IsVisible());

    for (const std::string& id : cContentScene::TextIdsOf("data/scenes/level_windows.resource"))
        EXPECT_FALSE(TextManager::Instance()->GetText(id).empty()) << id;
    for (const char* id : {"warning_title", "warning_message", "goal_hotels", "goal_guests"})
        EXPECT_FALSE(TextManager::Instance()->GetText(id).empty()) << id;
}

// The pause window: the arrows and Tab pick each of its five buttons in turn, Enter on
// "options" opens the options window, whose own pick is its close button, and Enter there
// gives the keys back to the pause window, which Enter on "close" hides.
TEST_F(LevelWindowsContentTest, TheKeyboardReachesEveryButtonOfThePauseWindowAndItsOptions)
{
    constexpr uint8_t kEnter = 0x1C, kTab = 0x0F, kDown = 208;
    cWin32Application::Instance();
    cInputManager* input = cInputManager::Instance();
    const auto step = [this, input] {
        input->Update(0.0f);
        m_content.scene->ProcessInput();
        m_content.scene->Update(0.05f);
    };
    const auto press = [input, &step](uint8_t code) {
        for (bool down : {true, false}) {
            sInputEvent event;
            event.type = down ? eInputEventType::KeyDown : eInputEventType::KeyUp;
            event.scanCode = code;
            input->OnInputEvent(event);
            step();
        }
    };
    const auto focused = [](cGameObject* object) {
        auto* group = dynamic_cast<cGameFocusGroup*>(object);
        cGameObject* focus = group ? group->GetFocus() : nullptr;
        return group ? (focus ? focus->GetName() : std::string("-")) : std::string("no group");
    };
    auto* window = new cInGameOptions("in_game_options", m_content.scene->GetDefaultCamera());
    step();
    window->Show();
    for (int frame = 0; frame < 20 && window->GetState() != cGameForm::STATE_WORKING; ++frame)
        step();
    ASSERT_EQ(window->GetState(), cGameForm::STATE_WORKING);
    cGameObject* buttons = window->FindChild("window_options");
    std::vector<std::string> reached;
    for (uint8_t key : {kDown, kDown, kTab, kDown, kTab, kDown}) {
        press(key);
        reached.push_back(focused(buttons));
    }
    EXPECT_EQ(reached, (std::vector<std::string>{"restart", "map", "to_main_menu", "options", "close", "restart"}));

    for (int back = 0; back < 3; ++back)
        press(kDown);
    ASSERT_EQ(focused(buttons), "options");
    press(kEnter);
    cOptionsMenu* options = window->GetOptionsWindow();
    ASSERT_NE(options, nullptr);
    for (int frame = 0; frame < 20 && options->GetState() != cGameForm::STATE_WORKING; ++frame)
        step();
    ASSERT_EQ(options->GetState(), cGameForm::STATE_WORKING);
    press(kTab);
    EXPECT_EQ(focused(options->FindChild("window_options")), "close");
    EXPECT_EQ(focused(buttons), "options") << "the pause window behind keeps its pick";
    press(kEnter);
    for (int frame = 0; frame < 20 && options->GetState() != cGameForm::STATE_CLOSED; ++frame)
        step();
    EXPECT_EQ(options->GetState(), cGameForm::STATE_CLOSED);

    press(kDown);
    ASSERT_EQ(focused(buttons), "close");
    press(kEnter);
    for (int frame = 0; frame < 20 && window->GetState() != cGameForm::STATE_CLOSED; ++frame)
        step();
    EXPECT_EQ(window->GetState(), cGameForm::STATE_CLOSED);
}

// A button shows its states by moving its picture over half the sheet; a model drawing one
// cell of an icon sheet would show its neighbour under the mouse. Such pictures click as
// anim_buttons.
TEST(ContentButtonsTest, EveryButtonDrawsASheetOfItsStates)
{
    const std::regex button("<button [^>]*model=\"([^\"]+)\"");
    for (const auto& entry : std::filesystem::directory_iterator(RESORT_SOURCE_DIR "/content/data/scenes")) {
        std::ifstream file(entry.path());
        std::stringstream scenes;
        scenes << file.rdbuf();
        const std::string text = scenes.str();
        for (auto match = std::sregex_iterator(text.begin(), text.end(), button); match != std::sregex_iterator();
             ++match) {
            const std::string model = (*match)[1];
            EXPECT_TRUE(model == "menu.button" || model == "menu.button_small")
                << entry.path().filename().string() << ": a button drawn with " << model;
        }
    }
}

} // namespace
