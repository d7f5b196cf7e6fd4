// The story of the content, as the game runs it: every dialog of "strings" opened by a
// script, its speakers and the names its commands give found, read to its end with clicks
// and one callback; a line drawn as the golden image shows; and the two quests of the main
// script, the welcome and the assistant's, with their triggers and their progress in the
// player's record.
#include "ContentScene.h"
#include "ScreenSetup.h"

#include "framework/WidgetFixture.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "resource/ResourceHandle.h"
#include "screens/DialogForm.h"
#include "screens/DialogManager.h"
#include "screens/IslandMap.h"
#include "script/ScriptCheckLog.h"
#include "script/ScriptInterface.h"
#include "script/ScriptResource.h"
#include "script/ScriptServer.h"
#include "sim/BuildingCatalogue.h"
#include "sim/LevelScript.h"
#include "sim/MessageBubble.h"
#include "sim/PlayerProgress.h"
#include "sim/QuestManager.h"
#include "sound/SoundResource.h"
#include "support/GoldenImage.h"
#include "support/PlainScreenServices.h"
#include "text/TextManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace {

const std::set<std::string> kCommandWords = {"animation", "music", "sound", "wait", "wait_click"};

class DialogContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_content.OpenWithTexts());
        // Script files join a group only once the script server knows their kind.
        cScriptServer::Instance();
        cResourceManager::Instance()->RemoveGroup("data");
        cResourceManager::Instance()->AddGroup("data");
        SetUpDefaultCamera();
        cWin32Application::Instance();
        m_input = cInputManager::Instance();
        m_sounds = std::make_unique<cWidgetSounds>(std::vector<std::string>{});
        cScriptServer::Instance()->RegisterCommand("check", MakeDelegate(&m_checks, &cScriptCheckLog::Check));
        m_dialogs = new cDialogManager();
        m_script = cScriptServer::Instance()->NewInterface();
        Run("function done() check('done') end");
    }
    void TearDown() override
    {
        SetLeftMouseButton(*m_input, false);
        cScriptServer::DestroyInterface(m_script);
        DestroySingleton(m_dialogs);
        cScriptServer::Instance()->RegisterCommand("check", cDelegateRef());
        m_content.DestroyScene();
        m_sounds.reset();
        m_content.Close();
    }
    void Run(const std::string& chunk) { m_script->RunChunk(chunk.data(), chunk.size()); }
    void Step(float dt, bool click = false)
    {
        SetLeftMouseButton(*m_input, click);
        m_input->Update(0.0f);
        m_content.scene->ProcessInput();
        m_content.scene->Update(dt);
    }
    // The newest window a script opened, as a dialog.
    cDialogForm* Newest() const
    {
        return m_dialogs->OpenWindows().empty() ? nullptr : dynamic_cast<cDialogForm*>(m_dialogs->OpenWindows().back());
    }
    cDialogForm* Open(const std::string& dialog)
    {
        Run("show_dialog('" + dialog + "', 'done')");
        return Newest();
    }
    // Lines waited out and clicked on until the window has closed.
    void ReadThrough(cDialogForm& form)
    {
        for (int frame = 0; frame < 40 && form.GetState() != cGameForm::STATE_CLOSED; ++frame)
            Step(10.5f, frame % 2 == 0);
        EXPECT_EQ(form.GetState(), cGameForm::STATE_CLOSED);
    }

    cContentScene m_content;
    cInputManager* m_input = nullptr;
    std::unique_ptr<cWidgetSounds> m_sounds;
    cScriptCheckLog m_checks;
    cDialogManager* m_dialogs = nullptr;
    cScriptInterface* m_script = nullptr;
};

TEST_F(DialogContentTest, EveryDialogFindsWhatItNamesAndIsReadToItsEndWithOneCallback)
{
    ASSERT_GE(m_dialogs->Dialogs().size(), 2u);
    for (const auto& [name, entries] : m_dialogs->Dialogs()) {
        SCOPED_TRACE(name);
        m_checks.lines.clear();
        cDialogForm* form = Open(name);
        ASSERT_NE(form, nullptr);
        for (const DialogEntry& entry : *entries) {
            const std::string argument(entry.text);
            if (entry.name != "command") {
                EXPECT_NE(form->FindByPath(std::string(entry.name) + "/text"), nullptr) << entry.name;
                continue;
            }
            EXPECT_EQ(kCommandWords.count(std::string(entry.command)), 1u) << entry.command;
            if (entry.command == "animation") {
                EXPECT_GT(form->Motion().GetMaxNamedMotionLength(argument), 0.0f) << argument;
            }
            if (entry.command == "sound" || entry.command == "music") {
                EXPECT_NE(cSoundResource::TypeRegistry().Find(argument), nullptr) << argument;
            }
        }
        ReadThrough(*form);
        EXPECT_EQ(form->StepIndex(), entries->size());
        EXPECT_EQ(m_checks.lines, std::vector<std::string>{"done"});
    }
}

// Palm Bay's opening shows every kind of step a dialog knows.
TEST_F(DialogContentTest, TheFirstLocationsStoryUsesEveryCommandWord)
{
    std::set<std::string> words;
    for (const DialogEntry& entry : *m_dialogs->Dialogs().at("dlg_palm_bay"))
        if (entry.name == "command")
            words.emplace(entry.command);
    EXPECT_EQ(words, kCommandWords);
}

TEST_F(DialogContentTest, TheWelcomesFirstLineDraws)
{
    cDialogForm* form = Open("dlg_welcome");
    ASSERT_NE(form, nullptr);
    for (int frame = 0; frame < 10 && !form->Speaker(); ++frame)
        Step(0.2f);
    ASSERT_NE(form->Speaker(), nullptr);
    EXPECT_EQ(form->Speaker()->GetName(), "assistant");
    Step(0.5f);
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(0, 468, 1024, 300), "dialog_welcome_line"));
}

// Every text key the story's scripts give their bubbles (with the assistant's word after each
// of the six locations, and the words its tables hold), and every character they name with a
// portrait that takes clicks.
TEST_F(DialogContentTest, EveryLineAndCharacterTheStoryScriptsNameIsInTheContent)
{
    const std::regex line(R"re(quest_display_dlg\(\s*[^,]+,\s*[^,]+,\s*"([a-z_0-9]+)"\s*[,)])re");
    const std::regex assistantWord(R"re("(assistant_[a-z_0-9]*[a-z0-9])")re");
    const std::regex character(R"re((quest_display_dlg|char_enable|char_quest)\(\s*"([a-z_0-9]+)")re");
    std::set<std::string> keys;
    std::set<std::string> characters;
    for (const char* script : {"main", "q_welcome", "q_assistant", "q_guide"}) {
        std::ifstream file(std::string(RESORT_SOURCE_DIR "/content/data/scripts/") + script + ".lua");
        std::stringstream text;
        text << file.rdbuf();
        const std::string source = text.str();
        EXPECT_FALSE(source.empty()) << script;
        for (const std::regex* pattern : {&line, &assistantWord})
            for (auto match = std::sregex_iterator(source.begin(), source.end(), *pattern);
                 match != std::sregex_iterator(); ++match)
                keys.insert((*match)[1]);
        for (auto match = std::sregex_iterator(source.begin(), source.end(), character);
             match != std::sregex_iterator(); ++match)
            characters.insert((*match)[2]);
    }
    // The patterns find the scripts' lines.
    for (const char* key : {"assistant_first_steps", "guide_hello", "guide_thanks", "assistant_next_location5_open"})
        EXPECT_EQ(keys.count(key), 1u) << key;
    for (int location = 1; location <= 6; ++location)
        keys.insert("assistant_next_location" + std::to_string(location));
    for (const std::string& key : keys)
        EXPECT_FALSE(TextManager::Instance()->GetText(key).empty()) << key;

    EXPECT_EQ(characters, (std::set<std::string>{"assistant", "guide"}));
    cGameObject* portraits = m_content.Show("characters");
    ASSERT_NE(portraits, nullptr);
    for (const std::string& name : characters) {
        const cGameObject* portrait = portraits->FindChild(name);
        ASSERT_NE(portrait, nullptr) << name;
        EXPECT_FALSE(portrait->Transform().CollisionShape().IsEmpty()) << name;
    }
}

// The main script, the quests and their bubbles over a record of the player's own, as the
// game's start-up and screens set them up.
class StoryQuestTest : public DialogContentTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DialogContentTest::SetUp());
        // "is_level_completed" comes with the level registry.
        cLevelScript::Instance();
        m_services = std::make_unique<cPlainScreenServices>(*m_content.scene->GetRoot());
        m_installed.emplace(m_services.get());
        m_record.MakeCurrent();
        m_quests = cQuestManager::Instance();
        ASSERT_TRUE(m_main.SetByName("main"));
        ASSERT_NE(m_main->GetInterface(), nullptr);
    }
    void TearDown() override
    {
        DestroySingleton(m_quests);
        m_main.Release();
        m_installed.reset();
        m_services.reset();
        DialogContentTest::TearDown();
    }
    // The next frame of the game's quest update, the scene's frame after it.
    void QuestFrame()
    {
        m_quests->Update(0.0f);
        Step(0.0f);
    }
    cMessageBubble* Common() const { return m_quests->DialogForm("common"); }

    std::unique_ptr<cPlainScreenServices> m_services;
    std::optional<cScopedScreenServices> m_installed;
    cPlayerProgress m_record;
    cQuestManager* m_quests = nullptr;
    cResourceHandleOf<cScriptResource> m_main;
};

TEST_F(StoryQuestTest, ANewPlayerIsWelcomedOnceThenTheAssistantsQuestTakesOver)
{
    // The main script's forms: the bubbles, and the lab's pointer built from its scene.
    ASSERT_NE(Common(), nullptr);
    cGameForm* arrow = m_quests->SceneForm("build_button_arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->GetChildren().empty());

    m_main->GetInterface()->CallFunction("on_start");
    EXPECT_EQ(m_record.activeQuests, std::vector<std::string>{"q_welcome"});
    EXPECT_TRUE(m_record.enabledCharacters.empty()) << "the assistant comes on the island";

    // On the island: the assistant joins the panel and the welcome is told.
    m_quests->ReloadQuests();
    QuestFrame();
    EXPECT_EQ(m_quests->LoadedQuests(), std::vector<std::string>{"q_welcome"});
    EXPECT_EQ(m_record.enabledCharacters, std::vector<std::string>{"assistant"});
    cDialogForm* welcome = Newest();
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->GetName(), "dlg_welcome");
    ReadThrough(*welcome);

    EXPECT_EQ(m_record.questProgress["q_welcome"], "read");
    EXPECT_EQ(Common()->TextKey(), "assistant_first_steps");
    EXPECT_EQ(m_record.activeQuests, std::vector<std::string>{"q_assistant"});
    QuestFrame();
    EXPECT_EQ(m_quests->LoadedQuests(), std::vector<std::string>{"q_assistant"});
    EXPECT_EQ(m_record.characterQuests["assistant"], std::vector<std::string>{"q_assistant"});

    // The next visit tells nothing again.
    m_quests->ReloadQuests();
    QuestFrame();
    EXPECT_EQ(m_quests->LoadedQuests(), std::vector<std::string>{"q_assistant"});
    EXPECT_EQ(m_dialogs->OpenWindows().size(), 1u);
}

// Each location left, in turn: the assistant speaks after a first win only, and the portrait
// repeats the latest word.
TEST_F(StoryQuestTest, TheAssistantCongratulatesEachFirstWinAndAClickOnThePortraitRepeatsIt)
{
    m_record.activeQuests = {"q_assistant"};
    m_quests->ReloadQuests();
    QuestFrame();
    m_quests->OnCharacterClick("assistant");
    EXPECT_EQ(Common()->TextKey(), "assistant_first_steps");

    struct sLeft
    {
        const char* location;
        int32_t medal; // the record's: 0 not won
        const char* said; // "" for nothing
        const char* progress;
    };
    const sLeft table[] = {
        {"location1", 0, "", ""},
        {"location1", 4, "assistant_next_location1", "[location1]"},
        {"location1", 4, "", "[location1]"},
        {"location2", 2, "assistant_next_location2", "[location1][location2]"},
        {"map", 0, "", "[location1][location2]"},
    };
    for (const sLeft& left : table) {
        SCOPED_TRACE(std::string(left.location) + " medal " + std::to_string(left.medal));
        Common()->SetVisible(false);
        Common()->SetMessage("", nullptr);
        if (left.medal)
            m_record.completedLocations[left.location].medal = left.medal;
        m_record.finishedLevel = left.location;
        QuestFrame();
        EXPECT_EQ(Common()->IsVisible(), *left.said != '\0');
        EXPECT_EQ(Common()->TextKey(), left.said);
        EXPECT_EQ(m_record.questProgress["q_assistant"], left.progress);
    }
    m_quests->OnCharacterClick("assistant");
    EXPECT_TRUE(Common()->IsVisible());
    EXPECT_EQ(Common()->TextKey(), "assistant_next_location2");
}

// The assistant's word after a win agrees with what the player has opened by then: a sea route
// bought or a building improved in the lab before the win is not asked for again, and the
// portrait's repeat follows the player's later progress.
TEST_F(StoryQuestTest, TheAssistantsWordAfterAWinAgreesWithTheWayOnThePlayerHasOpened)
{
    m_record.activeQuests = {"q_assistant"};
    m_quests->ReloadQuests();
    QuestFrame();
    const struct
    {
        const char* won;
        const char* wayOn; // its unlock flag
        bool opened;       // before the win
        const char* said;
    } cases[] = {
        {"location5", "hotel_button_0#2", false, "assistant_next_location5"},
        {"location5", "hotel_button_0#2", true, "assistant_next_location5_open"},
        {"location4", "route_2", false, "assistant_next_location4"},
        {"location4", "route_2", true, "assistant_next_location4_open"},
        {"location2", "route_1", true, "assistant_next_location2_open"},
        // Nothing to open after the first: the flag does not matter.
        {"location1", "route_1", true, "assistant_next_location1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.won) + (c.opened ? " opened" : " locked"));
        m_record.questProgress["q_assistant"] = "";
        m_record.completedLocations.clear();
        m_record.unlockFlags = {{"route_1", false}, {"route_2", false}, {"hotel_button_0#2", false}};
        m_record.unlockFlags[c.wayOn] = c.opened;
        m_record.completedLocations[c.won].medal = 2;
        m_record.finishedLevel = c.won;
        Common()->SetMessage("", nullptr);
        QuestFrame();
        EXPECT_EQ(Common()->TextKey(), c.said);
        m_quests->OnCharacterClick("assistant");
        EXPECT_EQ(Common()->TextKey(), c.said) << "the portrait repeats it";
    }
    // The lab improves the guest house after the win: the portrait points on.
    m_record.unlockFlags["hotel_button_0#2"] = false;
    m_record.questProgress["q_assistant"] = "[location5]";
    m_quests->OnCharacterClick("assistant");
    EXPECT_EQ(Common()->TextKey(), "assistant_next_location5");
    m_record.unlockFlags["hotel_button_0#2"] = true;
    m_quests->OnCharacterClick("assistant");
    EXPECT_EQ(Common()->TextKey(), "assistant_next_location5_open");
}

// A click on a location that cannot be played yet: the assistant names what it lacks, and
// points at the lab only when the lab can give it.
TEST_F(StoryQuestTest, TheAssistantNamesWhatALockedLocationLacks)
{
    cBuildingCatalogue::Instance();
    // The panel's research button marks where the arrow to the lab points.
    ASSERT_NE(m_content.Show("global_panel"), nullptr);
    for (const char* route : {"route_1", "route_2"})
        m_record.unlockFlags[route] = true;
    auto* map = new cIslandMap(cIslandMap::kScene, m_content.scene->GetDefaultCamera());
    Step(0.0f);
    const struct
    {
        const char* label;
        const char* location;
        int32_t wealth;
        int32_t peoplePerWin; // on each of the first five locations, all passed
        const char* said;
        bool arrow;
    } cases[] = {
        {"money short", "location3", 999, 10, "level_inaccesible\\money", false},
        {"tourists short", "location3", 1000, 1, "level_inaccesible\\tourists", false},
        {"the lab's building", "location6", 4000, 10, "level_inaccesible\\research", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        for (int won = 1; won <= 5; ++won)
            m_record.completedLocations["location" + std::to_string(won)] = {1, c.peoplePerWin};
        m_record.wealth = c.wealth;
        map->Show();
        Step(0.0f);
        m_quests->HideAllForms();
        Common()->SetMessage("", nullptr);
        cGameObject* catcher = map->FindByPath("zoom_parent/zoom_parent_scale/shadow/" + std::string(c.location));
        ASSERT_NE(catcher, nullptr);
        ASSERT_TRUE(catcher->IsVisible() && catcher->IsEnabled());
        const cVector3 at = catcher->Transform().GetWorldMatrix().GetTranslation();
        m_content.scene->SetMouseRay({at.x, at.y, -1000.0f}, {0.0f, 0.0f, 2000.0f});
        SetLeftMouseButton(*m_input, true);
        m_input->Update(0.0f);
        map->HandleInput();
        SetLeftMouseButton(*m_input, false);
        m_input->Update(0.0f);
        EXPECT_EQ(Common()->TextKey(), c.said);
        EXPECT_EQ(m_quests->SceneForm("build_button_arrow")->IsVisible(), c.arrow);
    }
    map->DeleteLater();
    Step(0.0f);
}

} // namespace
