// The in-game options window over small scenes of its own: restart without a question,
// the map and the main menu after the Yes/No box in their own orders, the options window
// it builds, and the cursor box it fills from the configuration.
#include "framework/WidgetFixture.h"

#include "config/Config.h"
#include "framework/MessageBoxes.h"
#include "menu/OptionsMenu.h"
#include "screens/InGameOptions.h"
#include "support/LogCapture.h"
#include "support/SceneFixtures.h"

#include <memory>
#include <vector>

namespace {

const char* const kWindowXml = R"(<resource type="scene_resource" name="in_game_options">
    <object name="window_options"><button name="restart"/><button name="map"/><button name="to_main_menu"/>
    <button name="options"/><button name="close"/></object></resource>)";
const char* const kOptionsXml = R"(<resource type="scene_resource" name="options">
    <object name="window_options"><checkbox name="system_cursor"/><button name="close"/></object></resource>)";

// Notes every event with the window's state when it fires.
struct cStateLog
{
    cInGameOptions* window = nullptr;
    std::vector<std::string> lines;
    void Note(const char* event) { lines.push_back(event + std::string(":") + std::to_string(window->GetState())); }
    void OnRestart(cGameObject*) { Note("restart"); }
    void OnMap(cGameObject*) { Note("map"); }
    void OnMainMenu(cGameObject*) { Note("main_menu"); }
};

class InGameOptionsTest : public cWidgetFixture
{
protected:
    void SetUp() override
    {
        cWidgetFixture::SetUp();
        m_savedCursor = cConfig::Instance()->GetValue("system_cursor");
        cMessageBoxes::Create();
    }
    void TearDown() override
    {
        cConfig::Instance()->SetValue("system_cursor", m_savedCursor);
        cWidgetFixture::TearDown();
        for (auto& scene : m_scenes)
            scene->Unregister();
    }
    void AddScene(const char* xml)
    {
        m_scenes.push_back(CompileSceneXml(xml));
        m_scenes.back()->Register();
    }
    // Built as the screen builds it, under the root, shown and working; the options
    // window and the message boxes joined.
    cInGameOptions* Open()
    {
        auto* window = new cInGameOptions("in_game_options", Root());
        m_log.window = window;
        window->SetEventHandler("on_restart", MakeDelegate(&m_log, &cStateLog::OnRestart));
        window->SetEventHandler("on_map", MakeDelegate(&m_log, &cStateLog::OnMap));
        window->SetEventHandler("on_main_menu", MakeDelegate(&m_log, &cStateLog::OnMainMenu));
        Update(0.0f);
        window->Show();
        Update(0.1f);
        EXPECT_EQ(window->GetState(), cGameForm::STATE_WORKING);
        return window;
    }
    static void Click(cGameObject* window, const std::string& path)
    {
        cGameObject* button = window->FindByPath(path);
        ASSERT_NE(button, nullptr) << path;
        button->FireEvent("on_click", button);
    }

    cStateLog m_log;

private:
    std::string m_savedCursor;
    std::vector<std::unique_ptr<cSceneResource>> m_scenes;
};

TEST_F(InGameOptionsTest, RestartFiresWhileTheWindowIsUpThenHidesItWithoutAQuestion)
{
    AddScene(kWindowXml);
    AddScene(kOptionsXml);
    cInGameOptions* window = Open();
    Click(window, "window_options/restart");
    EXPECT_EQ(m_log.lines, std::vector<std::string>{"restart:2"});
    EXPECT_EQ(window->GetState(), cGameForm::STATE_DISAPPEARING);
    EXPECT_FALSE(cMessageBoxes::YesNo()->IsUp());
}

TEST_F(InGameOptionsTest, MapAndMainMenuAskFirstAndLeaveInTheirOwnOrder)
{
    struct Case
    {
        const char* button;
        bool yes;
        std::vector<std::string> events;
        int32_t stateAfter;
    };
    // The map hears of it while the window is still up; the main menu once it is going.
    const Case cases[] = {
        {"map", false, {}, cGameForm::STATE_WORKING},
        {"map", true, {"map:2"}, cGameForm::STATE_DISAPPEARING},
        {"to_main_menu", false, {}, cGameForm::STATE_WORKING},
        {"to_main_menu", true, {"main_menu:3"}, cGameForm::STATE_DISAPPEARING},
    };
    AddScene(kWindowXml);
    AddScene(kOptionsXml);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.yes ? " yes" : " no"));
        m_log.lines.clear();
        cInGameOptions* window = Open();
        Click(window, std::string("window_options/") + c.button);
        EXPECT_TRUE(m_log.lines.empty());
        EXPECT_EQ(window->GetState(), cGameForm::STATE_WORKING);
        ASSERT_TRUE(cMessageBoxes::YesNo()->IsUp());
        if (c.yes)
            cMessageBoxes::YesNo()->OnYesClick(nullptr);
        else
            cMessageBoxes::YesNo()->OnNoClick(nullptr);
        EXPECT_EQ(m_log.lines, c.events);
        EXPECT_EQ(window->GetState(), c.stateAfter);
        delete window;
        Update(1.0f);
    }
}

TEST_F(InGameOptionsTest, ShowTakesTheStoredCursorFlagAndTheButtonsOpenTheOptionsAndClose)
{
    AddScene(kWindowXml);
    AddScene(kOptionsXml);
    cConfig::Instance()->SetValue("system_cursor", "true");
    cInGameOptions* window = Open();
    cOptionsMenu* options = window->GetOptionsWindow();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetName(), "options");
    EXPECT_EQ(options->GetParent(), Manager()->GetDefaultCamera());
    cGameObject* box = options->FindByPath(cInGameOptions::kSystemCursorBox);
    EXPECT_EQ(box->GetPropertyByName("checked"), "true");

    // The options window changes the flag: the next show follows the configuration.
    cConfig::Instance()->SetValue("system_cursor", "false");
    window->Show();
    EXPECT_EQ(box->GetPropertyByName("checked"), "false");

    Click(window, "window_options/options");
    EXPECT_EQ(options->GetState(), cGameForm::STATE_APPEARING);
    Click(window, "window_options/close");
    EXPECT_EQ(window->GetState(), cGameForm::STATE_DISAPPEARING);
    EXPECT_TRUE(m_log.lines.empty());

    // The scene deletes the options window first: the window forgets it.
    delete options;
    EXPECT_EQ(window->GetOptionsWindow(), nullptr);
    window->Show();
}

TEST_F(InGameOptionsTest, WithoutItsSceneTheWindowIsEmptyAndShowsWithoutAnOptionsWindow)
{
    cLogCapture log;
    cInGameOptions* window = Open();
    EXPECT_EQ(window->GetOptionsWindow(), nullptr);
    EXPECT_TRUE(window->GetChildren().empty());
    EXPECT_EQ(log.Count("no scene \"in_game_options\""), 1);
}

} // namespace
