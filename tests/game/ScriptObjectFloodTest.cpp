// A level script that makes game objects in a loop, on the real content: each command that
// makes something that stays makes at most its bound in a level, says so once, and the
// player can clear what was made and play on.
#include "LocationPlay.h"
#include "support/LocationDemo.h"

#include "resource/ResourceHandle.h"
#include "screens/DialogManager.h"
#include "script/ScriptInterface.h"
#include "script/ScriptResource.h"
#include "sim/Level.h"
#include "sim/QuestManager.h"
#include "sim/ScriptObjectAllowance.h"
#include "sim/ScriptedBuilding.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A loop of commands in one script call, and calls enough that the loops reach each bound
// however soon the call's budget stops them.
constexpr int kFlood = 5000;
constexpr int kCalls = 8;

size_t CountNamed(const cGameObject& object, const std::string& name)
{
    size_t count = object.GetName() == name ? 1 : 0;
    for (const cGameObject* child : object.GetChildren())
        count += CountNamed(*child, name);
    return count;
}

class ScriptObjectFloodTest : public cLocationPlayFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(cLocationPlayFixture::SetUp());
        // The story dialogs are read with the texts.
        ASSERT_NO_FATAL_FAILURE(cContentScene::LoadEnglishTexts());
        m_quests = cQuestManager::Instance();
        m_dialogs = new cDialogManager();
        m_demo = cLocationDemo::Start(*m_content.scene->GetRoot());
        ASSERT_NE(m_demo, nullptr);
        ASSERT_TRUE(m_script.SetByName("location1"));
        ASSERT_NE(m_script->GetInterface(), nullptr);
    }
    void TearDown() override
    {
        m_script.Release();
        DestroySingleton(m_dialogs);
        DestroySingleton(m_quests);
        cLocationPlayFixture::TearDown();
    }
    cLevel& Level() { return m_demo->Level(); }
    // Runs Lua text in the level script's state, as one call.
    // Held to its count alone: what the bounds let through takes a sanitized build longer
    // than a call's time. A flood the count stops switches the script off: each chunk here
    // stands for a call of a level that starts again.
    void Run(const std::string& chunk)
    {
        cScriptInterface* script = m_script->GetInterface();
        script->SwitchOn();
        script->SetBudget(sScriptBudget::kDefaultInstructions, sScriptBudget::kDefaultMemoryCeiling,
                          int64_t(3600) * 1'000'000'000);
        script->RunChunk(chunk.data(), chunk.size());
    }
    // The free cells of the field a building may stand on, as a Lua list.
    std::string FreeCells()
    {
        const cField& field = Level().GetField();
        std::string list;
        for (int32_t index = 0; field.IsCell(index); ++index) {
            const FieldCell& cell = field.Cell(index);
            if (cell.available && cell.kind == CellFree && !cell.water)
                list += (list.empty() ? "" : ", ") + std::to_string(index);
        }
        return "{" + list + "}";
    }
    // A frame of ten and a half seconds, with the button pressed when asked: a story's line
    // waited out, or clicked on.
    void ReadStep(bool press)
    {
        SetButton(press);
        m_input->Update(0.0f);
        m_content.scene->ProcessInput();
        m_content.scene->Update(10.5f);
        SetButton(false);
    }
    size_t Named(const std::string& name) const { return CountNamed(*m_content.scene->GetRoot(), name); }

    cQuestManager* m_quests = nullptr;
    cDialogManager* m_dialogs = nullptr;
    cLocationDemo* m_demo = nullptr;
    cResourceHandleOf<cScriptResource> m_script;
    cLogCapture m_log;
};

TEST_F(ScriptObjectFloodTest, EachCommandMakesAtMostItsBoundInALevelAndSaysSoOnce)
{
    const std::string cells = "local cells = " + FreeCells() + " ";
    const std::string stand = cells + "local stand = build_custom(cells[1], 'kiosk') ";
    const struct
    {
        const char* command;
        std::string prologue;
        const char* call;
        eScriptObject kind;
        std::function<size_t()> made;
        // Each object taken is made: else a taken cell may refuse a building.
        bool exact = true;
    } cases[] = {
        {"show_dialog", "", "show_dialog('dlg_palm_bay', '')", eScriptObject::Window,
         [&] { return m_dialogs->OpenWindows().size(); }},
        {"show_document", "", "show_document('doc_postcard', '')", eScriptObject::Window,
         [&] { return m_dialogs->OpenWindows().size(); }},
        {"show_ispy", "", "show_ispy('ispy_beach', '')", eScriptObject::Window,
         [&] { return m_dialogs->OpenWindows().size(); }},
        {"show_game", "", "show_game('cards_shells', '')", eScriptObject::Window,
         [&] { return m_dialogs->OpenWindows().size(); }},
        {"display_dlg", "", "display_dlg('build_button_arrow', '')", eScriptObject::Window,
         [&] { return Level().Dialogs().size(); }},
        {"add_dialog_form", "", "add_dialog_form('common')", eScriptObject::Form,
         [&] { return Named("common"); }},
        {"add_scene", "", "add_scene('guide_flag_request')", eScriptObject::Form,
         [&] { return Named("guide_flag_request"); }},
        {"quest_add", "", "quest_add('q_flood_' .. i)", eScriptObject::Quest,
         [&] { return m_record.activeQuests.size(); }},
        {"load_xml", "", "load_xml('nowhere')", eScriptObject::Description,
         [&] { return size_t(m_log.Count("has no description \"nowhere\"")); }},
        {"custom_command", stand, "custom_command(stand, 'add_button', 'b' .. i, 'F', 'C', '')",
         eScriptObject::Button, [&] {
             const auto& buildings = ScriptedBuildingRegistry::Buildings();
             return buildings.empty() ? 0 : buildings.back()->Buttons().size();
         }},
        {"set_sound_effect", "", "set_sound_effect('helicopter', false, 5)", eScriptObject::Sound,
         [&] { return Level().Ambience().Sounds().size(); }},
        {"build_custom", cells, "build_custom(cells[i % #cells + 1], 'kiosk')", eScriptObject::Building,
         [&] { return ScriptedBuildingRegistry::Buildings().size(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // Each as in a level of its own.
        cScriptObjectAllowance::Restart();
        const size_t before = c.made();
        const int refusalsBefore = m_log.Count("a level may make at most");
        for (int call = 0; call < kCalls; ++call) {
            Run(c.prologue + "for i = 1, " + std::to_string(kFlood) + " do " + c.call + " end");
            Frame();
        }
        const size_t bound = size_t(cScriptObjectAllowance::Bound(c.kind));
        if (c.exact)
            EXPECT_EQ(c.made() - before, bound);
        else
            EXPECT_LE(c.made() - before, bound);
        const std::string refusal = std::string(c.command) + ": a level may make at most " + std::to_string(bound);
        EXPECT_EQ(m_log.Count(refusal), 1);
        EXPECT_EQ(m_log.Count("a level may make at most") - refusalsBefore, 1);
    }
}

// A script that shows a story dialog in a loop: the few shown are read through, and the
// player plays on; the level run again shows its story afresh.
TEST_F(ScriptObjectFloodTest, TheFewStoriesShownAreReadThroughAndTheLevelPlaysOn)
{
    for (int call = 0; call < kCalls; ++call)
        Run("for i = 1, " + std::to_string(kFlood) + " do show_dialog('dlg_palm_bay', 'OnStoryRead') end");
    const size_t shown = m_dialogs->OpenWindows().size();
    ASSERT_EQ(shown, size_t(cScriptObjectAllowance::Bound(eScriptObject::Window)));

    // The newest story on top is read through: its lines waited out and clicked on.
    const int storyRead = m_log.Count("location1: the story is read");
    for (int frame = 0; frame < 40 * int(shown) && m_dialogs->IsDialogOnScreen(); ++frame)
        ReadStep(frame % 2 == 0);
    EXPECT_FALSE(m_dialogs->IsDialogOnScreen());
    EXPECT_EQ(m_log.Count("location1: the story is read") - storyRead, int(shown));
    // The opening plays and the player picks a building.
    EXPECT_TRUE(FramesUntil(30.0f, [&] { return Level().IsStarted(); }));
    EXPECT_TRUE(m_demo->Services().PickTool("hotel_button_0"));

    // Refused for the rest of this run, shown again once the level runs afresh.
    Run("show_dialog('dlg_palm_bay', '')");
    EXPECT_FALSE(m_dialogs->IsDialogOnScreen());
    Level().OnRestart();
    Run("show_dialog('dlg_palm_bay', '')");
    EXPECT_TRUE(m_dialogs->IsDialogOnScreen());
}

// A level built is charged as the work it is: a loop of them stops after a few.
TEST_F(ScriptObjectFloodTest, ALoopOfLevelsBuiltStopsAfterAFew)
{
    const size_t levels = Named("location1");
    Run("for i = 1, " + std::to_string(kFlood) + " do load_level('location1') end");
    Frame();
    EXPECT_GT(Named("location1"), levels);
    // A call's 20 million instructions buy ten.
    EXPECT_LE(Named("location1") - levels, 11u);
}

} // namespace
