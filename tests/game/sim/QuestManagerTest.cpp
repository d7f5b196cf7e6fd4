// The quests: scripts of their own loaded between frames, their events and timer, their
// bubbles and forms, the click they wait for and the input they block. Quests and a
// runner script report through the test command "check".
#include "LevelFrameFixture.h"

#include "script/ScriptArgs.h"
#include "script/ScriptCheckLog.h"
#include "script/ScriptServer.h"
#include "sim/QuestManager.h"
#include "support/LogCapture.h"
#include "support/PlainMessageBubble.h"

#include <utility>

namespace {

// A quest that reports every event it gets; its level start answers with the body given.
std::string LoggingQuest(const std::string& name, const std::string& levelStart = "return false")
{
    // The name goes between single quotes in the Lua text, so it must not hold a quote itself. The
    // functions below reach it as the local "me", which gives each line its sender, as in "q_a
    // on_timer".
    std::string source = "local me = '" + name + "'\n";
    // The handlers that take no argument. The last three are no events of their own: tests pass
    // their names to check_click and quest_display_dlg as callbacks.
    for (const char* function : {"on_init", "begin", "on_timer", "OnSpot", "OnYes", "OnNo"})
        source += std::string("function ") + function + "() check(me .. ' " + function + "') end\n";
    // These join their argument to the line with "..", which raises a Lua error on nil, so a line
    // only appears when the quest really was given a value.
    for (const char* function : {"on_level_complete", "on_demand", "on_character_click"})
        source += std::string("function ") + function + "(arg) check(me .. ' " + function + " ' .. arg) end\n";
    // The report comes before the given body, so a quest whose body raises an error still leaves
    // its line. The body can use "level", and a return in it is valid Lua because only "end"
    // follows.
    return source + "function on_level_start(level) check(me .. ' on_level_start ' .. level) " + levelStart + " end\n";
}

// Stands for the watched object's own on_click handler, to tell whether a watched click also
// reaches the object and not just the quest.
struct cClickCounter
{
    // Counts up for the whole test, so a test compares it with the total number of clicks
    // expected.
    int clicks = 0;
    void OnClick(cGameObject*) { ++clicks; }
};

// Holds the quest manager, a runner script that belongs to no quest, and the scripts that stand
// for quests. Tests send commands as Lua text through Run, step the manager with Update, and
// compare what the scripts reported through "check".
class QuestManagerTest : public cLevelFrameFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, since the tests' scene manager, record and screen services come
        // from it.
        cLevelFrameFixture::SetUp();
        quests = cQuestManager::Instance();
        cScriptServer::Instance()->RegisterCommand("check", MakeDelegate(&checks, &cScriptCheckLog::Check));
        // The script is created before the handle asks for it by name. Its text is empty: it only
        // provides a Lua state in which Run can call commands from outside any quest.
        m_runnerScript = std::make_unique<cTestScript>("quest_runner", "");
        m_runner.SetByName("quest_runner");
    }
    void TearDown() override
    {
        // Undone in reverse: the manager goes while the quest scripts and the "check" command
        // still exist, and the runner's handle is released before the script it refers to.
        DestroySingleton(quests);
        m_runner.Release();
        m_quests.clear();
        m_runnerScript.reset();
        // The registered delegate points at the member "checks", which ends with this fixture, so
        // an empty one takes its place.
        cScriptServer::Instance()->RegisterCommand("check", cDelegateRef());
        cLevelFrameFixture::TearDown();
    }

    // Only makes a script available under the name. The quest becomes active through quest_add and
    // is loaded at the update after that. The script is kept until TearDown.
    void AddQuest(const std::string& name, const std::string& source)
    {
        m_quests.push_back(std::make_unique<cTestScript>(name, source));
    }
    // Runs Lua text in the runner's state, or in a loaded quest's; the lines checked since the last call.
    std::vector<std::string> Run(const std::string& chunk, const std::string& quest = "")
    {
        // Which state runs the text matters: commands such as check_click and quest_display_dlg
        // take function names, and these are called in the quest that gave them.
        cScriptInterface* script = quest.empty() ? m_runner->GetInterface() : quests->QuestScript(quest);
        EXPECT_NE(script, nullptr) << quest;
        // A quest that is not loaded has no script. The expectation above then fails the test, and
        // the chunk is skipped instead of being run through a null pointer.
        if (script)
            script->RunChunk(chunk.data(), chunk.size());
        return Lines();
    }
    // Takes the lines and leaves the list empty, so each comparison sees only what was reported
    // since the one before.
    std::vector<std::string> Lines() { return std::exchange(checks.lines, {}); }
    // The quests loaded: each added, then one update without time.
    void Load(const std::vector<std::string>& names)
    {
        // The quests are added from the runner, in the order given, which is also the order in
        // which they later get their events.
        for (const std::string& name : names)
            Run("quest_add('" + name + "')");
        // Zero time loads the quests without an on_timer call. The lines of their loading are then
        // thrown away, so a test starts with an empty list.
        quests->Update(0.0f);
        Lines();
    }
    // Puts an object under the scene root that commands can find by its marker and the mouse can
    // hit. It has a hit shape but no model object.
    cGameObject& Marked(const std::string& marker, const cVector3& at)
    {
        auto* object = new cGameObject("marked_" + marker, m_manager->GetRoot());
        object->SetPropertyByName("marker", marker);
        cMatrix4 local = cMatrix4::Identity;
        local.SetTranslation(at);
        object->Transform().SetLocalMatrix(local);
        // The shape is given by address, so it has to outlive its use by the object. The fixture's
        // own box does; a shape local to a test must be taken off again.
        object->Transform().CollisionShape().SetCustom(&m_hitBox);
        // The local matrix was set by hand. Updating the transforms here lets a click be aimed at
        // the object without running a frame first.
        m_manager->UpdateTransforms(object);
        return *object;
    }
    // The press reaches the quests' update in the frame it happens.
    void ClickForQuests(const cVector3& point)
    {
        // The manager is updated between the press and the release, while the press is still new.
        // The second input frame lets the button go, so that the next call makes a fresh press.
        MouseAt(point);
        SetButton(true);
        InputFrame();
        quests->Update(0.0f);
        SetButton(false);
        InputFrame();
    }
    size_t LogCount(const std::string& line) const
    {
        // Counts whole lines, arguments included, not parts of lines. The cast gives an unsigned
        // number to compare with values such as 1u.
        return size_t(std::count(services->log.begin(), services->log.end(), line));
    }

    // Valid from SetUp until TearDown destroys the singleton.
    cQuestManager* quests = nullptr;
    cScriptCheckLog checks;

private:
    // Declared apart from the quests' scripts because the runner is never a quest: it does not
    // show up in LoadedQuests and gets no events.
    std::unique_ptr<cTestScript> m_runnerScript;
    cResourceHandleOf<cScriptResource> m_runner;
    // Held by pointer, so a script stays at its address when the vector grows.
    std::vector<std::unique_ptr<cTestScript>> m_quests;
    cBoxHitShape m_hitBox;
};

// Follows the timer by exact values: it counts down from 1, ticks when time brings it to the end,
// and starts again at 1 whatever was left over.
TEST_F(QuestManagerTest, AddedQuestsLoadAtTheNextUpdateWithTheirStartupAndTickEachSecondWithoutCarry)
{
    AddQuest("q_a", LoggingQuest("q_a"));
    AddQuest("q_b", LoggingQuest("q_b"));
    // Three cases in one chunk: q_b has a startup function, which is called instead of on_init,
    // q_a is added twice, and q_none has no script behind it.
    Run("quest_startup('q_b', 'begin') quest_add('q_a') quest_add('q_b') quest_add('q_a') quest_add('q_none')");
    // The record changes at once, in the order of adding and with q_a only once. Even q_none is
    // entered, as its script is not looked for before the update.
    EXPECT_EQ(record.activeQuests, (std::vector<std::string>{"q_a", "q_b", "q_none"}));
    EXPECT_TRUE(quests->LoadedQuests().empty()) << "not before the update";

    quests->Update(0.0f);
    EXPECT_EQ(quests->LoadedQuests(), (std::vector<std::string>{"q_a", "q_b"}))
        << "a quest without a script is dropped";
    EXPECT_EQ(Lines(), (std::vector<std::string>{"q_a on_init", "q_b begin"}));
    EXPECT_EQ(quests->Timer(), 0.0f) << "no time passed, no tick";

    // The timer stands at 0, so the first passing time ticks and sets it to 1. Then 0.95 leaves
    // 0.05 without a tick. The next 0.1 passes the end by 0.05, and the timer returns to a full 1,
    // not to 0.95. No time leaves it at 1.
    const struct
    {
        float dt;
        float timerAfter;
        bool ticks;
    } steps[] = {{0.5f, 1.0f, true}, {0.95f, 1.0f - 0.95f, false}, {0.1f, 1.0f, true}, {0.0f, 1.0f, false}};
    const std::vector<std::string> ticked{"q_a on_timer", "q_b on_timer"};
    for (const auto& step : steps) {
        quests->Update(step.dt);
        EXPECT_FLOAT_EQ(quests->Timer(), step.timerAfter) << step.dt;
        EXPECT_EQ(Lines(), step.ticks ? ticked : std::vector<std::string>{}) << step.dt;
    }
    EXPECT_EQ(quests->Timer(), 1.0f) << "exactly one second after a tick";

    // The timer is at 1 here, so the reset to 0 is visible. The update that follows passes no time
    // and therefore does not tick.
    Run("quest_add('q_a')");
    EXPECT_EQ(quests->Timer(), 0.0f) << "an active quest added again only resets the timer";
    quests->Update(0.0f);
    EXPECT_TRUE(Lines().empty()) << "neither loaded again nor ticked";
}

// The record decides what can be removed: a quest not among the active ones is passed over, even
// while its script is still loaded.
TEST_F(QuestManagerTest, RemovedQuestsUnloadAtTheNextUpdateAndOnlyWhenActive)
{
    AddQuest("q_a", LoggingQuest("q_a"));
    AddQuest("q_b", LoggingQuest("q_b"));
    AddQuest("q_c", LoggingQuest("q_c"));
    Load({"q_a", "q_b", "q_c"});
    // Taken out behind the manager's back, so q_a is loaded but not active when quest_remove is
    // called for it.
    record.activeQuests.erase(record.activeQuests.begin()); // q_a no longer active

    // Only q_b is both known and active. q_a stays loaded because of the line above, and q_unknown
    // changes nothing.
    Run("quest_remove('q_a') quest_remove('q_b') quest_remove('q_unknown')");
    EXPECT_EQ(record.activeQuests, std::vector<std::string>{"q_c"});
    EXPECT_EQ(quests->LoadedQuests().size(), 3u) << "not before the update";
    quests->Update(0.0f);
    EXPECT_EQ(quests->LoadedQuests(), (std::vector<std::string>{"q_a", "q_c"}));
    EXPECT_EQ(quests->QuestScript("q_b"), nullptr);
    // The line holds q_c twice: once as the quest's own name and once as the argument that
    // on_demand was given.
    EXPECT_EQ(Run("quest_check('q_b') quest_check('q_c')"), std::vector<std::string>{"q_c on_demand q_c"})
        << "an unloaded quest is not asked";
}

// The quests are asked in loading order until one returns true. An error counts as a refusal and
// the next quest is asked.
TEST_F(QuestManagerTest, TheFirstQuestTakingTheLevelStartWinsAndAFailingOneTakesNothing)
{
    EXPECT_FALSE(quests->CallOnLevelStart("bay")) << "no quest loaded";
    AddQuest("q_err", LoggingQuest("q_err", "error('broken')"));
    AddQuest("q_yes", LoggingQuest("q_yes", "return level == 'bay'"));
    AddQuest("q_late", LoggingQuest("q_late", "return true"));
    // In the second case q_err fails, q_yes accepts "bay" and q_late is never asked, though it
    // would accept as well. In the third, q_yes compares "cove" with "bay" and declines.
    const struct
    {
        std::vector<std::string> loaded;
        const char* level;
        bool takenOver;
        std::vector<std::string> asked;
    } cases[] = {
        {{"q_err"}, "bay", false, {"q_err on_level_start bay"}},
        {{"q_err", "q_yes", "q_late"}, "bay", true, {"q_err on_level_start bay", "q_yes on_level_start bay"}},
        {{"q_yes"}, "cove", false, {"q_yes on_level_start cove"}},
    };
    for (const auto& c : cases) {
        // Writes the record directly and lets ReloadQuests build the loaded set from it, so
        // nothing stays over from the case before.
        record.activeQuests = c.loaded;
        quests->ReloadQuests();
        quests->Update(0.0f);
        Lines();
        cLogCapture captured;
        EXPECT_EQ(quests->CallOnLevelStart(c.level), c.takenOver) << c.loaded.size();
        EXPECT_EQ(Lines(), c.asked) << c.loaded.size();
        // In these cases q_err is first whenever it is loaded, so looking at the front is enough
        // to know whether its error must be logged, and then exactly once.
        EXPECT_EQ(captured.Count("broken"), c.loaded.front() == "q_err" ? 1 : 0);
    }
}

TEST_F(QuestManagerTest, LevelEndsCharacterClicksAndReloadsReachTheLoadedQuests)
{
    // The added statement runs while the script is loaded, so "count" is 1 after the first load.
    AddQuest("q_a", LoggingQuest("q_a") + "count = (count or 0) + 1\n");
    AddQuest("q_b", LoggingQuest("q_b"));
    Load({"q_a", "q_b"});
    // Marks this Lua state. If the reload below kept it, the script would count on from 5 to 6; a
    // new state gives 1 again.
    Run("count = 5", "q_a");

    // The finished level's name waits in the record until an update, which passes it to every
    // loaded quest and then clears it, so the next update sends nothing.
    record.finishedLevel = "bay";
    quests->Update(0.0f);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"q_a on_level_complete bay", "q_b on_level_complete bay"}));
    EXPECT_TRUE(record.finishedLevel.empty());
    quests->Update(0.0f);
    EXPECT_TRUE(Lines().empty()) << "once per level left";

    // The list takes q_none although no such quest is loaded, and q_b only once. The click then
    // reaches just the loaded one.
    Run("char_quest('guide', 'q_b') char_quest('guide', 'q_none') char_quest('guide', 'q_b')");
    EXPECT_EQ(record.characterQuests["guide"], (std::vector<std::string>{"q_b", "q_none"}));
    quests->OnCharacterClick("guide");
    quests->OnCharacterClick("stranger");
    EXPECT_EQ(Lines(), std::vector<std::string>{"q_b on_character_click guide"});
    EXPECT_TRUE(record.characterQuests.count("stranger")) << "an empty list for an unknown character";

    // The reload empties the loaded set at once but fills it only at the next update. A second
    // reload before that must not queue the quests twice.
    quests->ReloadQuests();
    EXPECT_TRUE(quests->LoadedQuests().empty());
    quests->ReloadQuests();
    quests->Update(0.0f);
    EXPECT_EQ(quests->LoadedQuests(), (std::vector<std::string>{"q_a", "q_b"})) << "each once";
    EXPECT_EQ(Lines(), (std::vector<std::string>{"q_a on_init", "q_b on_init"}));
    EXPECT_EQ(Run("check(count)", "q_a"), std::vector<std::string>{"1"}) << "a fresh state";
}

// These commands only read and write the progress record and call the screen services, so no quest
// needs to be loaded.
TEST_F(QuestManagerTest, RecordCommandsKeepProgressCharactersAndCountBlueprints)
{
    record.unlockFlags = {{"hotel_2", true}, {"kiosk", false}, {"pier", true}};
    // Two of the three flags are true, so "blueprints" gives 2. With a name it gives 1 for the
    // unlocked pier and 0 for both the locked kiosk and the unknown lodge. An unknown parameter,
    // or none, returns no value at all, which select("#") shows as 0. The double space in the
    // first result is the empty progress of q_b.
    EXPECT_EQ(Run(R"(
        quest_progress("q_a", "step 2") quest_progress("q_b")
        check(quest_get_progress("q_a"), quest_get_progress("q_b"), quest_get_progress("q_c") == "")
        check(quest_get_param("blueprints"), quest_get_param("blueprints", "pier"),
              quest_get_param("blueprints", "kiosk"), quest_get_param("blueprints", "lodge"))
        check(select("#", quest_get_param("money")), select("#", quest_get_param()))
    )"),
              (std::vector<std::string>{"step 2  true", "2 1 0 0", "0 0"}));
    EXPECT_TRUE(record.questProgress.count("q_c")) << "read progress is created empty";

    services->log.clear();
    // Every char_enable has the characters arranged again, whatever its second argument, and
    // release_build cancels what the tool cursor holds. The guide is named twice and listed once.
    Run("char_enable('guide', false) char_enable('diver', true) char_enable('guide', true) release_build()");
    EXPECT_EQ(record.enabledCharacters, (std::vector<std::string>{"guide", "diver"}));
    EXPECT_EQ(services->log, (std::vector<std::string>{"quests.ArrangeCharacters", "quests.ArrangeCharacters",
                                                       "quests.ArrangeCharacters", "cursor.Cancel"}));
}

// Goes through the three causes of blocked input one at a time, each switched off before the next,
// and then through the watch combined with the other two.
TEST_F(QuestManagerTest, ControlTheStoryDialogAndAWatchBlockInput)
{
    EXPECT_FALSE(quests->IsInputBlocked());
    services->log.clear();
    Run("allow_control(false)");
    EXPECT_TRUE(quests->IsInputBlocked());
    EXPECT_EQ(services->log, std::vector<std::string>{"quests.HideHoverHint"});
    Run("allow_control(true)");
    EXPECT_FALSE(quests->IsInputBlocked());
    services->Plain().SetStoryDialogOpen(true);
    EXPECT_TRUE(quests->IsInputBlocked());
    services->Plain().SetStoryDialogOpen(false);

    Marked("spot", {100, 100, 0});
    cLogCapture captured;
    // No object has this marker, so the command logs a message and starts no watch.
    Run("check_click('nowhere', 'OnSpot')");
    EXPECT_EQ(captured.Count("Check object ['nowhere'] not found"), 1);
    EXPECT_FALSE(quests->IsInputBlocked());
    // The marked object has a hit shape but no model object. That is logged too, yet the watch
    // begins.
    Run("check_click('spot', 'OnSpot')");
    EXPECT_EQ(captured.Count("Check object ['spot'] hasn't model object"), 1);
    EXPECT_TRUE(quests->IsInputBlocked()) << "watched all the same";
    // The watch alone leaves the player the menu; control taken or a story dialog do not.
    EXPECT_TRUE(quests->IsOnlyWaitingForClick());
    Run("allow_control(false)");
    EXPECT_FALSE(quests->IsOnlyWaitingForClick());
    Run("allow_control(true)");
    services->Plain().SetStoryDialogOpen(true);
    EXPECT_FALSE(quests->IsOnlyWaitingForClick());
    services->Plain().SetStoryDialogOpen(false);
    // Hiding the forms also ends the watch, so the player is not left waiting for a click that
    // nothing asks for any more.
    quests->HideAllForms();
    EXPECT_FALSE(quests->IsInputBlocked());
    EXPECT_FALSE(quests->IsOnlyWaitingForClick());
}

// The watched click has two effects, the object's own on_click and the quest's function, and ends
// the watch.
TEST_F(QuestManagerTest, AClickOnTheWatchedObjectFiresItAndCallsTheWaitingQuestOnce)
{
    AddQuest("q_a", LoggingQuest("q_a"));
    Load({"q_a"});
    cGameObject& spot = Marked("spot", {100, 100, 0});
    cClickCounter counter;
    spot.SetEventHandler("on_click", MakeDelegate(&counter, &cClickCounter::OnClick));
    // Sent from q_a's own state, which makes q_a the quest whose OnSpot is called later.
    Run("check_click('spot', 'OnSpot')", "q_a");
    EXPECT_EQ(quests->WatchedObject(), &spot);

    // The press is 30 units beside the object and misses it. The watch goes on, so input stays
    // blocked.
    ClickForQuests({130, 100, 0});
    EXPECT_TRUE(Lines().empty()) << "a click beside it";
    EXPECT_TRUE(quests->IsInputBlocked());
    // The mouse rests on the object without a press, to show that the position alone does not set
    // off the watch.
    MouseAt({100, 100, 0});
    InputFrame();
    quests->Update(0.0f);
    EXPECT_TRUE(Lines().empty()) << "hovering is no click";

    ClickForQuests({100, 100, 0});
    EXPECT_EQ(Lines(), std::vector<std::string>{"q_a OnSpot"});
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_FALSE(quests->IsInputBlocked());
    ClickForQuests({100, 100, 0});
    EXPECT_TRUE(Lines().empty()) << "watched until clicked once";
}

// Draws only a flag's cloth, right of its pole at x 0; its box holds the whole figure.
class cClothOnlyShape : public cCustomShape
{
public:
    // Eight units wide and twenty high around the object's origin; the watch goes by this box, not
    // by HitTest.
    cBoundingBox GetBounds() const override { return {{-4, -4, -10}, {4, 4, 10}}; }
    // The ray is in the object's own space, so x 0 is the pole. Anything at or left of it is
    // refused, even inside the box.
    bool HitTest(const cRay& ray) const override { return ray.origin.x > 0.0f && GetBounds().IntersectsSegment(ray); }
    bool Intersect(const cRay&, cVector3&) const override { return false; }
};

// A thin part of the figure counts as the rest does; a press a window over the level holds
// (the menu's, opened meanwhile) is not the quest's.
TEST_F(QuestManagerTest, TheWholeFigureOfTheWatchedObjectTakesTheClickUnlessAWindowHoldsIt)
{
    AddQuest("q_a", LoggingQuest("q_a"));
    Load({"q_a"});
    cGameObject& flag = Marked("flag", {100, 100, 0});
    cClothOnlyShape cloth;
    flag.Transform().CollisionShape().SetCustom(&cloth);
    Run("check_click('flag', 'OnSpot')", "q_a");
    // Two units left of the object at 100, so at x -2 in its own space: inside the box, which
    // reaches to -4, but off the cloth.
    const cVector3 besideThePole{98, 100, 0};
    MouseAt(besideThePole);
    // Makes sure of the premise: if the cloth itself were hit, the test would pass without showing
    // anything about the box.
    ASSERT_FALSE(cloth.HitTest(flag.GetLocalMouseRay())) << "off what it draws";

    // A capturing window in front takes the press. The watch must outlast it, since the same click
    // has to work once the window is deleted.
    auto* window = new cGameObject("window", m_manager->GetRoot());
    window->SetInputCapture(true);
    ClickForQuests(besideThePole);
    EXPECT_TRUE(Lines().empty()) << "the window's press";
    delete window;
    ClickForQuests(besideThePole);
    EXPECT_EQ(Lines(), std::vector<std::string>{"q_a OnSpot"});
    // The shape is local to this test while the object stays in the scene, so it is taken off
    // before it goes out of scope.
    flag.Transform().CollisionShape().SetCustom(nullptr);
}

// Neither the watched object nor the waiting quest is reached once it is gone (ASan).
TEST_F(QuestManagerTest, AWatchEndsWithItsObjectOrWithTheQuestThatWaits)
{
    AddQuest("q_a", LoggingQuest("q_a"));
    // Both rounds end in the same checks: input is free again, a click at the old place calls
    // nothing, and no object is watched.
    for (const bool questGoes : {true, false}) {
        SCOPED_TRACE(questGoes ? "the quest goes" : "the object goes");
        Load({"q_a"});
        cGameObject* spot = &Marked("spot", {100, 100, 0});
        Run("check_click('spot', 'OnSpot')", "q_a");
        ASSERT_TRUE(quests->IsInputBlocked());
        if (questGoes) {
            Run("quest_remove('q_a')");
            // The removal only takes effect here, so the watch is still on until this update.
            quests->Update(0.0f);
            ASSERT_TRUE(quests->LoadedQuests().empty());
        } else {
            delete spot;
            // Null makes the delete at the end of the round do nothing. In the other round the
            // object is still there and is deleted by it.
            spot = nullptr;
        }
        EXPECT_FALSE(quests->IsInputBlocked());
        ClickForQuests({100, 100, 0});
        EXPECT_TRUE(Lines().empty());
        EXPECT_EQ(quests->WatchedObject(), nullptr);
        delete spot;
        // Leaves no quest active or loaded, however the round ended. Load relies on this, because
        // adding a quest that is still active would only reset the timer.
        record.activeQuests.clear();
        quests->ReloadQuests();
    }
}

// Covers which bubble is chosen, whether a button press closes it, and which script the button
// calls.
TEST_F(QuestManagerTest, DialogLinesShowTheirBubbleAndItsButtonsCallTheSpeakingQuest)
{
    AddQuest("q_a", LoggingQuest("q_a"));
    Load({"q_a"});
    services->log.clear();
    // The second name is the first with the side suffix "_r", which is how the bubble beside a
    // portrait is found.
    Run("add_dialog_form('talk') add_dialog_form('talk_r')");
    EXPECT_EQ(services->log,
              (std::vector<std::string>{"quests.MakeMessageBubble talk", "quests.MakeMessageBubble talk_r"}));
    Frame(0.0f);
    auto* talk = dynamic_cast<cPlainMessageBubble*>(quests->DialogForm("talk"));
    auto* talkRight = dynamic_cast<cPlainMessageBubble*>(quests->DialogForm("talk_r"));
    ASSERT_NE(talk, nullptr);
    ASSERT_NE(talkRight, nullptr);
    EXPECT_EQ(talk->GetParent(), m_manager->GetDefaultCamera());
    // With this suffix, a line for "talk" is shown in "talk_r" as soon as the map or the panel is
    // visible.
    services->Plain().SetCharacterSide("guide", "_r");

    // The first two cases differ only in the map, which moves the line to talk_r. The third sets
    // the manual stop after the line is shown, so the press calls OnYes but the bubble does not
    // begin to disappear.
    const struct
    {
        const char* label;
        bool mapVisible;
        const char* extra;
        cPlainMessageBubble* shown;
        std::vector<std::string> pressed;
        int stateAfter;
    } cases[] = {
        {"plain", false, "", talk, {"q_a OnYes"}, cGameForm::STATE_DISAPPEARING},
        {"beside the portrait", true, "", talkRight, {"q_a OnYes"}, cGameForm::STATE_DISAPPEARING},
        {"kept open", false, "dlg_manual_stop(true)", talk, {"q_a OnYes"}, cGameForm::STATE_APPEARING},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        services->Plain().SetMapVisible(c.mapVisible);
        services->log.clear();
        // The manual stop set in front is there to be undone: showing a line clears it, or the
        // bubbles of the first two cases would stay open as in the third.
        Run(std::string("dlg_manual_stop(true) quest_display_dlg('guide', 'talk', 'hello', 'OnYes', 'OnNo') ") +
                c.extra,
            "q_a");
        EXPECT_EQ(c.shown->GetState(), cGameForm::STATE_APPEARING);
        EXPECT_EQ(LogCount("quests.ShowHelperBubble talk_r guide"), c.shown == talkRight ? 1u : 0u);
        EXPECT_EQ(c.shown->TextKey(), "hello");
        // The first button calls the first function given, OnYes; OnNo is not called.
        EXPECT_TRUE(c.shown->Press("b_1"));
        EXPECT_EQ(Lines(), c.pressed);
        EXPECT_EQ(c.shown->GetState(), c.stateAfter);
        // Needed for the bubble kept open, and it gives each case a hidden bubble to start with.
        c.shown->Hide();
    }
    EXPECT_FALSE(talk->Press("b_9"));

    // The stop would be cleared if a line were shown. That it is still set proves the command gave
    // up before changing anything.
    Run("dlg_manual_stop(true) quest_display_dlg('guide', 'missing', 'hello', 'OnYes')", "q_a");
    EXPECT_TRUE(quests->IsManualStop()) << "no bubble of that name: nothing changes";
    services->Plain().SetMapVisible(false);
    services->Plain().SetPanelVisible(true);
    // Called directly, not from a script, so there is no speaking quest and the bubble gets no
    // callbacks. The press is still accepted.
    quests->ShowDialogLine("guide", "talk", "map_text");
    EXPECT_EQ(talkRight->TextKey(), "map_text") << "beside the portrait while the panel shows";
    EXPECT_TRUE(talkRight->Callbacks().empty());
    EXPECT_TRUE(talkRight->Press("b_1"));
    EXPECT_TRUE(Lines().empty()) << "a line of the map calls nothing";

    talk->Show();
    // This lets the bubble play its disappearing state, while HideAllForms below makes both
    // bubbles invisible at once.
    Run("dlg_close()");
    EXPECT_EQ(talk->GetState(), cGameForm::STATE_DISAPPEARING);
    quests->HideAllForms();
    EXPECT_FALSE(talk->IsVisible());
    EXPECT_FALSE(talkRight->IsVisible());
}

// A bubble outliving the quest that spoke calls nothing (ASan).
TEST_F(QuestManagerTest, ABubbleOfAnUnloadedQuestCallsNothing)
{
    AddQuest("q_a", LoggingQuest("q_a"));
    Load({"q_a"});
    Run("add_dialog_form('talk')");
    Frame(0.0f);
    auto* talk = dynamic_cast<cPlainMessageBubble*>(quests->DialogForm("talk"));
    ASSERT_NE(talk, nullptr);
    // The line is shown and its speaker removed in one chunk, so the bubble is already up with
    // OnYes when the update unloads the quest.
    Run("quest_display_dlg('guide', 'talk', 'hello', 'OnYes') quest_remove('q_a')", "q_a");
    quests->Update(0.0f);
    ASSERT_TRUE(quests->LoadedQuests().empty());
    EXPECT_TRUE(talk->Press("b_1"));
    EXPECT_TRUE(Lines().empty());

    delete talk;
    EXPECT_EQ(quests->DialogForm("talk"), nullptr) << "a form deleted with the scene is let go";
    // Both commands name or search a form that no longer exists; they have to pass without
    // touching it.
    Run("quest_display_dlg('guide', 'talk', 'hello') dlg_close()");
}

TEST_F(QuestManagerTest, SceneFormsShowAtTheirMarkerOnTheGroundAndHide)
{
    // Only "note" has a scene. The form "blank" is still made, just without children.
    AddScene(R"(<resource type="scene_resource" name="note"><object name="paper"/></resource>)");
    // The marker is 25 above the ground, to show below that the form takes over x and y but is
    // placed at height 0.
    Marked("spot", {40, 30, 25});
    Run("add_scene('note') add_scene('blank')");
    Frame(0.0f);
    cGameForm* note = quests->SceneForm("note");
    ASSERT_NE(note, nullptr);
    EXPECT_NE(note->FindChild("paper"), nullptr) << "built from its scene";
    ASSERT_NE(quests->SceneForm("blank"), nullptr) << "empty without one";

    // An unknown marker leaves the form hidden, and an unknown form is passed over. Neither stops
    // the chunk.
    Run("show_form('note', 'nowhere') show_form('absent', 'spot')");
    EXPECT_EQ(note->GetState(), cGameForm::STATE_HIDDEN);
    Run("show_form('note', 'spot')");
    EXPECT_EQ(note->GetState(), cGameForm::STATE_APPEARING);
    EXPECT_EQ(note->Transform().GetWorldMatrix().GetTranslation(), (cVector3{40, 30, 0}));
    Run("hide_form('note') hide_form('absent')");
    EXPECT_EQ(note->GetState(), cGameForm::STATE_DISAPPEARING);
}

// Two objects share the marker "b". The deeper one is found because the first child's whole branch
// is searched before the second child.
TEST_F(QuestManagerTest, MarkersAreFoundDepthFirstBelowTheObject)
{
    cGameObject& top = Marked("a", {});
    auto* first = new cGameObject("first", &top);
    auto* deep = new cGameObject("deep", first);
    deep->SetPropertyByName("marker", "b");
    auto* second = new cGameObject("second", &top);
    second->SetPropertyByName("marker", "b");
    EXPECT_EQ(cQuestManager::FindMarker(top, "b"), deep);
    EXPECT_EQ(cQuestManager::FindMarker(top, "a"), nullptr) << "the object itself is not tested";
    EXPECT_EQ(cQuestManager::FindMarker(*m_manager->GetRoot(), "a"), &top);
}

// The level asks the quests whether the player may act, and hides their forms as it goes.
TEST_F(QuestManagerTest, TheLevelRefusesClicksWhileTheQuestsBlockAndHidesTheirFormsOnLeaving)
{
    cLevel& bay = StartLevel();
    cGameObject& figure = Drown();
    // Taken before the clicks, so that both are aimed at the same point and only the control
    // setting differs.
    const cVector3 swimmer = figure.Transform().GetWorldMatrix().GetTranslation();
    Run("allow_control(false)");
    Click(swimmer);
    EXPECT_EQ(bay.Rescue().State(), 0);
    // The level reports the input as handled while the quests block it, although the swimmer's
    // state stayed at 0.
    EXPECT_TRUE(bay.HandleInput());
    Run("allow_control(true)");
    Click(swimmer);
    EXPECT_EQ(bay.Rescue().State(), 1);

    Run("add_scene('note')");
    Frame(0.0f);
    ASSERT_NE(quests->SceneForm("note"), nullptr);
    // Shown directly, without a marker, as only the hiding matters here.
    quests->SceneForm("note")->Show();
    bay.Hide();
    EXPECT_FALSE(quests->SceneForm("note")->IsVisible());
}

} // namespace
