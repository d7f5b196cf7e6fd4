// The level's script commands, driven by Lua in the level's own script: every result
// a script needs to see goes through the test command "check".
#include "RecordingScreenServices.h"
#include "framework/WidgetFixture.h"
#include "script/ScriptCheckLog.h"
#include "script/TestScript.h"
#include "support/LogCapture.h"
#include "support/SceneFixtures.h"
#include "support/TempFolder.h"

#include "core/Singleton.h"
#include "framework/MessageBoxes.h"
#include "framework/ModalForm.h"
#include "framework/SceneManager.h"
#include "resource/XmlResource.h"
#include "script/ScriptArgs.h"
#include "script/ScriptInterface.h"
#include "script/ScriptObjectTable.h"
#include "script/ScriptServer.h"
#include "sim/BuildingCatalogue.h"
#include "sim/LevelEvent.h"
#include "sim/LevelScript.h"
#include "sim/LevelSession.h"
#include "sim/PlayerProgress.h"
#include "sim/QuestManager.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The scene's "field": 8 x 5 cells of 10 units.
class cCommandsTestField : public cGameObject
{
public:
    cCommandsTestField(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
    {
        Transform().SetLocalBounds(cBoundingBox({0, 0, 0}, {80, 50, 0}));
    }
};

// A hotel meets "upgrade" n from upgrade level n on, and no other requirement.
class cCommandsHotel : public cBuilding
{
public:
    cCommandsHotel(const std::string& typeName, cGameObject* parent) : cBuilding(typeName, parent)
    {
        // Binding the member as a property lets SetPropertyByName and the script command "upgrade"
        // write the same number that MeetsRequirement compares.
        Properties().BindInt("upgrade", &m_upgrade);
    }
    bool MeetsRequirement(const std::string& name, int32_t value) const override
    {
        return name == "upgrade" && m_upgrade >= value;
    }

private:
    int32_t m_upgrade = 0;
};

cBuilding* CreateCommandsHotel(const std::string& typeName, cGameObject* parent)
{
    return new cCommandsHotel(typeName, parent);
}

// The hotel's building time of 5 keeps one that is placed unbuilt under construction while a test
// looks at it. The kiosk has no creator registered in SetUp, so it stands for a building without
// the hotel's own requirement check.
const char* const kCommandsCatalogueXml = R"(<catalogue><building_config>
  <building name="hotel" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"
            building_time="5" demolish_time="5"/>
  <building name="kiosk" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
</building_config></catalogue>)";

// The callbacks report through "check", so a test sees in checks.lines whether and when the level
// called them.
const char* const kCommandsLevelScript = R"(
function OnLevelComplete() check("OnLevelComplete") end
function OnTipClosed() check("OnTipClosed") end
)";

// A one-shot event that notes its name when it fires.
class cCommandsTimedEvent : public cLevelEvent
{
public:
    // The target is the time as whole seconds, so 20 is noted as "20". The list is held by
    // reference and must outlive the event; Condition always agrees, which leaves the clock as the
    // one thing that decides when it fires.
    cCommandsTimedEvent(cLevel& level, float time, std::vector<std::string>& fired) : cLevelEvent(level), m_fired(fired)
    {
        period = time;
        targets.push_back(std::to_string(int(time)));
    }
    bool Condition(const std::string&) override { return true; }
    void Apply(const std::string& target) override { m_fired.push_back(target); }

private:
    std::vector<std::string>& m_fired;
};

// Builds the surroundings a level needs: scene manager, progress record, screen services, sounds,
// catalogue and a script named like the level. A test calls MakeLevel, drives the level with Run,
// and then reads the level itself, the record, the lines in checks or the calls noted in
// services->log.
class LevelCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_manager = new cSceneManager(sSceneSetup{false});
        m_manager->Factory().Register("commands_test_field", &CreateObjectOf<cCommandsTestField>);
        record.MakeCurrent();
        services = std::make_unique<cRecordingScreenServices>(*m_manager->GetRoot());
        sounds = std::make_unique<cWidgetSounds>(std::vector<std::string>{"level_complete", "surf", "theme"});
        AddScene(R"(<resource type="scene_resource" name="bay">
          <commands_test_field name="field" width="8" height="5"/></resource>)");
        AddScene(R"(<resource type="scene_resource" name="tip">
          <object name="back"><object name="close"/></object></resource>)");
        m_folder.WriteFile("building_config.xml", kCommandsCatalogueXml);
        // The catalogue's text is registered before the catalogue singleton is first asked for
        // below, and TearDown withdraws it only after that singleton is destroyed.
        m_catalogueText = std::make_unique<cXmlResource>(
            "building_config", cResourceSource(cCountedRef<cStream>(), m_folder / "building_config.xml", "", false));
        m_catalogueText->Register();
        cBuildingCatalogue::Instance()->Factory().Register("hotel", &CreateCommandsHotel);
        cScriptServer::Instance()->RegisterCommand("check", MakeDelegate(&checks, &cScriptCheckLog::Check));
        // The script bears the level's name, "bay", and Run executes its chunks in this script's
        // state, so they share globals with the callbacks defined here.
        m_script = std::make_unique<cTestScript>("bay", kCommandsLevelScript);
    }
    void TearDown() override
    {
        // The level goes first because it uses the script, the catalogue, the sounds and the
        // services taken down after it. The scene manager, under whose root the services were
        // made, goes last.
        level.reset();
        m_script.reset();
        // The command is bound to a member of this fixture, so an empty delegate replaces it
        // before that member is destroyed.
        cScriptServer::Instance()->RegisterCommand("check", cDelegateRef());
        DestroySingleton(cBuildingCatalogue::Instance());
        m_catalogueText->Unregister();
        sounds.reset();
        services.reset();
        for (auto& scene : m_scenes)
            scene->Unregister();
        DestroySingleton(m_manager);
    }

    void AddScene(const std::string& xml)
    {
        m_scenes.push_back(CompileSceneXml(xml));
        m_scenes.back()->Register();
    }
    // A level past its opening: its commands act at once.
    cLevel& MakeLevel(const cLevelInfo& info = {})
    {
        // The old level is destroyed before the new one is constructed. Assignment alone would
        // build the new level while the old one still lived, and the old one's destructor would
        // then run after the new one had set itself up.
        level.reset();
        level = std::make_unique<cLevel>("bay", info);
        level->Opening().SetStarted(true);
        return *level;
    }
    cBuilding& Place(int32_t cell, const char* type, bool own = true, bool built = true)
    {
        auto* building = dynamic_cast<cBuilding*>(level->GetField().PlaceBuilding(cell, type, built));
        EXPECT_NE(building, nullptr) << type;
        building->SetPlayerOwn(own);
        return *building;
    }
    static std::string IdOf(const cGameObject& object)
    {
        // The id is how Lua text names an object. It is handed over as text, so it can still be
        // passed to a command after the object itself is gone.
        return std::to_string(cScriptObjectTable::Get().IdOf(&object));
    }
    // Runs Lua text in the level script's state; the lines checked meanwhile.
    std::vector<std::string> Run(const std::string& chunk)
    {
        checks.lines.clear();
        m_script->GetInterface()->RunChunk(chunk.data(), chunk.size());
        // Leaves the list empty, so lines found in checks.lines later come from something that
        // happened after the chunk, such as a closed window calling the script.
        return std::exchange(checks.lines, {});
    }
    std::string RunOne(const std::string& chunk)
    {
        const std::vector<std::string> lines = Run(chunk);
        // Any count other than one is answered as text like "(0 lines)", so a chunk that failed
        // before reaching "check" shows up as a mismatch instead of an empty result.
        return lines.size() == 1 ? lines.front() : "(" + std::to_string(lines.size()) + " lines)";
    }
    size_t LogCount(const std::string& line) const
    {
        return size_t(std::count(services->log.begin(), services->log.end(), line));
    }

    cPlayerProgress record;
    cScriptCheckLog checks;
    std::unique_ptr<cRecordingScreenServices> services;
    std::unique_ptr<cWidgetSounds> sounds;
    std::unique_ptr<cLevel> level;
    cSceneManager* m_manager = nullptr;

private:
    std::vector<std::unique_ptr<cSceneResource>> m_scenes;
    cTempFolder m_folder;
    std::unique_ptr<cXmlResource> m_catalogueText;
    std::unique_ptr<cTestScript> m_script;
};

TEST_F(LevelCommandsTest, BuildingCountTestsStateOwnerAndRequirementInEveryArgumentForm)
{
    MakeLevel();
    Place(0, "hotel");
    Place(1, "hotel").SetPropertyByName("upgrade", "2");
    Place(2, "hotel").SetPropertyByName("upgrade", "3");
    Place(3, "hotel", false);
    Place(4, "hotel", true, false); // being built
    Place(5, "hotel").StartSale();
    Place(6, "hotel").StartDemolish();
    Place(7, "kiosk");
    ASSERT_EQ(level->GetField().Buildings().size(), 8u);

    // Cells 0 to 2 hold the working, owned hotels, hence 3; the one in cell 3 is counted only when
    // "player_own" is false. Upgrade 2 is met by the levels 2 and 3, hence 2. A missing value
    // makes "player_own" count as true and "upgrade" accept level 0. The hotel refuses "stars"
    // even at 0, while the kiosk accepts an unknown requirement.
    const struct
    {
        const char* call;
        const char* count;
    } cases[] = {
        {R"(building_count("hotel"))", "3"},
        {R"(building_count("hotel", "player_own", false))", "1"},
        {R"(building_count("hotel", "player_own", true))", "3"},
        {R"(building_count("hotel", "player_own"))", "3"},
        {R"(building_count("hotel", "upgrade", 2))", "2"},
        {R"(building_count("hotel", "upgrade"))", "3"},
        {R"(building_count("hotel", "stars", 0))", "0"},
        {R"(building_count("kiosk", "anything", 9))", "1"},
        {R"(building_count("lodge"))", "0"},
        {R"(building_count())", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunOne(std::string("check(") + c.call + ")"), c.count) << c.call;
}

TEST_F(LevelCommandsTest, UpgradeAndBuildingParamsReachOnlyLiveBuildingsOfTheField)
{
    MakeLevel();
    cBuilding& listed = Place(0, "hotel");
    auto* loose = new cCommandsHotel("hotel", level.get()); // not on the field
    auto* gone = &Place(1, "hotel");
    // The id has to be read while the hotel lives; afterwards it serves as an id whose object is
    // gone.
    const std::string goneId = IdOf(*gone);
    delete gone;

    // Only the first id names a live building on the field. The others are a building outside it,
    // a deleted one, two numbers that belong to no building here and a string; for these the
    // commands must change nothing, which the untouched values of "loose" confirm.
    for (const std::string& id :
         {IdOf(listed), IdOf(*loose), goneId, std::string("0"), std::string("2e9"), std::string("'x'")}) {
        Run("upgrade(" + id + R"(, "2"))");
        Run("set_building_param(" + id + R"(, "min_cost", "77"))");
        Run("set_building_param(" + id + R"(, "caption", "Open"))");
    }
    Run("upgrade() set_building_param()");
    EXPECT_EQ(listed.GetPropertyByName("upgrade"), "2");
    EXPECT_EQ(listed.MinCost(), 77);
    EXPECT_EQ(listed.GetPropertyByName("caption"), "Open");
    EXPECT_EQ(loose->GetPropertyByName("upgrade"), "0");
    EXPECT_EQ(loose->MinCost(), 1000);
    EXPECT_EQ(loose->GetPropertyByName("caption"), "");
    EXPECT_EQ(RunOne(R"(check(building_count("hotel", "upgrade", 2)))"), "1");
}

TEST_F(LevelCommandsTest, LevelCompleteImprovesTheBestResultButAlwaysAddsItsPoints)
{
    cLevelInfo info;
    info.name = "bay";
    info.researchByMedal = {0, 10, 20, 30, 40};
    // The medal limits are 100, 200 and 300, so the times 50, 250, 150 and 400 earn results 4, 2,
    // 3 and 1, which index researchByMedal: 40, 20, 30 and 10 points. The second number of a
    // result is the 12 tourists present. The bronze run leaves the stored {4, 30} alone but still
    // adds its 20 points.
    const struct
    {
        float levelTime;
        LocationResult before;
        LocationResult after;
        int32_t points;
    } cases[] = {
        {50, {0, 0}, {4, 12}, 40},   // gold, first time
        {250, {4, 30}, {4, 30}, 20}, // bronze after gold
        {150, {2, 5}, {3, 12}, 30},  // silver after bronze
        {400, {0, 0}, {1, 12}, 10},  // no medal
    };
    for (const auto& c : cases) {
        MakeLevel(info);
        services->Plain().SetMedalTime(iLevelHudService::MEDAL_GOLD, 100);
        services->Plain().SetMedalTime(iLevelHudService::MEDAL_SILVER, 200);
        services->Plain().SetMedalTime(iLevelHudService::MEDAL_BRONZE, 300);
        // The service only adds, so the difference brings the count to 12 whatever it was before.
        services->Plain().AddHousedTourists(12 - services->Plain().HousedTourists());
        record.levelTime = c.levelTime;
        record.researchPoints = 5;
        record.completedLocations.clear();
        // Medal 0 stands for a location not finished before, so no entry is made and the command
        // has to create it.
        if (c.before.medal)
            record.completedLocations["bay"] = c.before;
        Run("level_complete()");
        EXPECT_EQ(record.completedLocations["bay"], c.after) << c.levelTime;
        EXPECT_EQ(record.researchPoints, 5 + c.points) << c.levelTime;
    }
}

TEST_F(LevelCommandsTest, LevelCompleteTwiceSoundsTwiceButCountsAndShowsTheResultsOnce)
{
    cLevelInfo info;
    info.name = "bay";
    info.researchByMedal = {0, 1, 2, 3, 4};
    cLevel& ended = MakeLevel(info);
    services->log.clear();
    // Both calls run in one chunk, so the second reaches a level that has just finished: it
    // repeats the sound, but points and results stay at one count.
    Run("level_complete() level_complete()");
    EXPECT_EQ(sounds->Player()->EffectCount(), 2u);
    EXPECT_EQ(record.researchPoints, 4) << "gold while no medal time has passed";
    EXPECT_EQ(LogCount("flow.ShowResults bay"), 1u);
    EXPECT_TRUE(services->Plain().IsFrozen());
    EXPECT_EQ(LogCount("screen.CloseOptions"), 1u) << "the level does not end under its options window";
    EXPECT_TRUE(ended.IsFinished());
    EXPECT_EQ(cLevelSession::LeavingLevel(), &ended);

    EXPECT_TRUE(services->Plain().CloseResults());
    // Run has emptied the list, so this single line comes from closing the results: the script
    // hears of the completed level then.
    EXPECT_EQ(checks.lines, std::vector<std::string>{"OnLevelComplete"});
}

// A level left for the map by a button keeps its result only when every goal it set is met
// and its results have not counted it already (a minigame may still hold them back).
TEST_F(LevelCommandsTest, LeavingForTheMapKeepsTheResultOfAWonLevelOnce)
{
    cLevelInfo info;
    info.name = "bay";
    info.researchByMedal = {0, 10, 20, 30, 40};
    // Progress 2 of 3 leaves the goal open and earns nothing, and a level without goals does not
    // count as won. In the last row level_complete has already added the 40 points, so OnMap must
    // not raise them to 80.
    const struct
    {
        const char* script;
        int32_t medal;
        int32_t points;
    } cases[] = {
        {"", 0, 0},
        {R"(set_task("a", "Build", 3, 0, "") modify_task("a", 2))", 0, 0},
        {R"(set_task("a", "Build", 3, 0, "") modify_task("a", 3))", cLevelInfo::RESULT_GOLD, 40},
        {R"(set_task("a", "Build", 3, 0, "") modify_task("a", 3) level_complete())", cLevelInfo::RESULT_GOLD, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        cLevel& left = MakeLevel(info);
        // The record outlives the level of each row, so tasks and results of the row before would
        // otherwise decide this one.
        record.tasks.clear();
        record.completedLocations.clear();
        record.researchPoints = 5;
        Run(c.script);
        // Cleared after the script, because level_complete in the last row shows the results
        // itself; the check below concerns OnMap alone.
        services->log.clear();
        left.OnMap();
        // Reading with operator[] makes an empty entry when none was stored, so medal 0 here also
        // covers a result that was not kept.
        EXPECT_EQ(record.completedLocations["bay"].medal, c.medal);
        EXPECT_EQ(record.researchPoints, 5 + c.points);
        EXPECT_EQ(left.IsFinished(), c.medal != 0);
        EXPECT_EQ(LogCount("flow.ShowResults bay"), 0u) << "the player asked for the map, not the results";
    }
}

// A script may replace the level while its results are shown: closing them afterwards
// reaches no level (ASan).
TEST_F(LevelCommandsTest, ResultsClosedAfterTheirLevelWentCallNothing)
{
    cLevelInfo info;
    info.name = "bay";
    MakeLevel(info);
    Run("level_complete()");
    // The results stay open while their level is destroyed. Closing them still succeeds, but
    // OnLevelComplete must not be called.
    level.reset();
    EXPECT_TRUE(services->Plain().CloseResults());
    EXPECT_TRUE(checks.lines.empty());
}

TEST_F(LevelCommandsTest, SoundEffectsAreAddedOnlyForExistingSoundsAndEffectsWaitForTheirEnd)
{
    MakeLevel();
    Run(R"(
        set_sound_effect("surf", false, 5)
        set_sound_effect("theme", true, 5)
        set_sound_effect("nothing", true, 5)
        set_sound_effect()
        set_sound_effect("surf", true)
    )");
    const auto& added = level->AmbientSounds();
    // Five calls leave three entries: the unknown sound and the call without arguments add none,
    // while "surf" is listed twice because a repeated name is not merged.
    ASSERT_EQ(added.size(), 3u);
    const struct
    {
        const char* sound;
        bool music;
        // Music keeps the period it was given, or 0 when none was. For the effect the given 5 is
        // replaced by 10,000,000, so a change to period handling must keep the two kinds apart.
        float period;
    } expected[] = {{"surf", false, 10'000'000.0f}, {"theme", true, 5.0f}, {"surf", true, 0.0f}};
    for (size_t i = 0; i < added.size(); ++i) {
        EXPECT_EQ(added[i].sound->Name(), expected[i].sound) << i;
        EXPECT_EQ(added[i].music, expected[i].music) << i;
        EXPECT_EQ(added[i].period, expected[i].period) << i;
    }
}

TEST_F(LevelCommandsTest, TheQuestsKeepEveryAmbientSoundLoadedAfterItsLevelGoes)
{
    cQuestManager* quests = cQuestManager::Instance();
    MakeLevel();
    Run(R"(set_sound_effect("surf", false, 5) set_sound_effect("theme", true, 5) set_sound_effect("nothing"))");
    // The level holds the sounds in its own list, so it has to go before a reference count of 1
    // can show that the quests are the last holder.
    level.reset();
    const auto& kept = quests->KeptSounds();
    ASSERT_EQ(kept.size(), 2u);
    for (const char* name : {"surf", "theme"}) {
        ASSERT_TRUE(kept.count(name)) << name;
        EXPECT_EQ(kept.at(name)->Name(), name);
        EXPECT_EQ(kept.at(name)->RefCount(), 1) << name << ": held by the quests alone";
    }
    // This test asked for the quests itself and TearDown does not destroy them, so they and the
    // sounds they hold are let go here.
    DestroySingleton(quests);
}

TEST_F(LevelCommandsTest, StopLevelPausesTheLevelAndKeepsTheScreenBusy)
{
    cLevel& stopped = MakeLevel();
    // Both passes use the same level, so the second shows that false undoes the pause, the
    // screen's pause and its busy state.
    for (const bool stop : {true, false}) {
        services->log.clear();
        Run(std::string("stop_level(") + (stop ? "true" : "false") + ")");
        EXPECT_EQ(stopped.IsPaused(), stop);
        EXPECT_EQ(services->Plain().IsPaused(), stop);
        EXPECT_EQ(services->Plain().IsBusy(), stop);
    }
}

TEST_F(LevelCommandsTest, PlayTimeBackwardsHoldsBackThePendingEventsWithoutRepeatingFiredOnes)
{
    cLevel& timed = MakeLevel();
    std::vector<std::string> fired;
    cCommandsTimedEvent first(timed, 20, fired), second(timed, 40, fired);
    // The level gets plain pointers to two local events, so both have to leave the list before the
    // test returns; the last check confirms that.
    timed.PendingEvents() = {&first, &second};

    // At 30 the event for 20 fires and leaves the list. The clock then goes back to 10, and 25
    // seconds more make 35: the first event does not repeat and the second still waits. Five more
    // reach exactly 40, which is enough for it to fire.
    Run("play_time(30)");
    timed.Update(0.0f);
    EXPECT_EQ(fired, std::vector<std::string>{"20"});
    Run("play_time(10)");
    timed.Update(0.0f);
    timed.Update(25.0f);
    EXPECT_EQ(timed.Clock().Time(), 35.0f);
    EXPECT_EQ(fired, std::vector<std::string>{"20"}) << "held back until the clock is there again";
    timed.Update(5.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"20", "40"}));
    EXPECT_TRUE(timed.PendingEvents().empty());
}

TEST_F(LevelCommandsTest, DialogsPauseTheLevelUntilTheirCloseButtonAndAMissingSceneIsRefused)
{
    cLevel& paused = MakeLevel();
    const struct
    {
        const char* call;
        std::vector<std::string> closed;
    } cases[] = {
        {R"(display_dlg("tip", "OnTipClosed"))", {"OnTipClosed"}},
        {R"(display_dlg("tip", ""))", {}},
        {R"(display_dlg("tip"))", {}},
    };
    // The rows share one level and closed forms stay in its list, so back() is the form just made
    // and the count is 3 at the end. An empty or missing callback name closes the form without
    // calling the script.
    for (const auto& c : cases) {
        services->log.clear();
        Run(c.call);
        ASSERT_FALSE(paused.Dialogs().empty()) << c.call;
        cModalForm* form = paused.Dialogs().back()->Form();
        EXPECT_EQ(form->GetParent(), &paused) << c.call;
        EXPECT_EQ(form->GetState(), cGameForm::STATE_APPEARING) << c.call;
        EXPECT_TRUE(paused.IsPaused()) << c.call;
        EXPECT_EQ(services->log, std::vector<std::string>{"screen.SetPaused 1"}) << c.call;

        checks.lines.clear();
        // The form is still appearing when its button is pressed, so closing must work before the
        // opening has finished.
        form->FindByPath("back/close")->FireEvent("on_click");
        EXPECT_EQ(checks.lines, c.closed) << c.call;
        EXPECT_FALSE(paused.IsPaused()) << c.call;
        EXPECT_EQ(form->GetState(), cGameForm::STATE_DISAPPEARING) << c.call;
    }
    EXPECT_EQ(paused.Dialogs().size(), 3u) << "every call makes a form of its own";

    // A name without a scene must be reported once in the log and leave the level untouched: no
    // new form, no pause and no call to the screen.
    cLogCapture captured;
    services->log.clear();
    Run(R"(display_dlg("no_such_form", "OnTipClosed"))");
    EXPECT_EQ(paused.Dialogs().size(), 3u);
    EXPECT_FALSE(paused.IsPaused());
    EXPECT_TRUE(services->log.empty());
    EXPECT_EQ(captured.Count("no_such_form"), 1);
}

// The question before pulling down a hotel under construction, left open: it closes
// unanswered as soon as the level ends, opens a window, or its building goes, so that
// its yes reaches no building freed since (ASan) and blocks no window.
TEST_F(LevelCommandsTest, ADemolitionQuestionClosesWithItsLevelItsBuildingOrAWindowOfTheLevel)
{
    {
        cLogCapture quiet; // the boxes' scenes are not needed here
        cMessageBoxes::Create();
        m_manager->Update(0.0f);
    }
    cYesNoMessageBox* box = cMessageBoxes::YesNo();
    ASSERT_NE(box, nullptr);
    // Each row ends the question in another way. The last two destroy the building, alone or
    // together with its level, so the box must not keep a pointer to it.
    const struct
    {
        const char* label;
        std::function<void(cBuilding&)> end;
    } cases[] = {
        {"level_complete", [this](cBuilding&) { Run("level_complete()"); }},
        {"display_dlg", [this](cBuilding&) { Run(R"(display_dlg("tip", "OnTipClosed"))"); }},
        {"the level leaves the screen", [this](cBuilding&) { level->Hide(); }},
        {"the building goes", [](cBuilding& hotel) { delete &hotel; }},
        {"the level goes", [this](cBuilding&) { level.reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        MakeLevel();
        // Placed unbuilt, the hotel stays under construction, since its building time is 5 and no
        // time passes here.
        cBuilding& hotel = Place(0, "hotel", true, false);
        ASSERT_EQ(hotel.ProcessState(), cBuilding::STATE_BUILDING);
        hotel.AskDemolish();
        ASSERT_TRUE(box->IsUp());
        c.end(hotel);
        EXPECT_FALSE(box->IsUp());
        // Rows that only ended, covered or hid the level still have it here; after the last row
        // this does nothing. The yes that follows then comes when neither level nor building
        // exists, and must reach neither.
        level.reset();
        box->OnYesClick(nullptr);
    }
}

// Every command with arguments of every kind, so that none reaches a level that is not there.
const char* const kEveryLevelCommand = R"(
    check(select("#", build_custom(0, "hotel")), select("#", custom_command(1, "x")),
          select("#", building_count("hotel")), select("#", get_loc_var("a")))
    upgrade(1, "2") set_loc_var("a", "1") load_xml("bay") set_building_param(1, "caption", "x")
    level_complete() stop_level(true) start_animation("start") break_building(1)
    set_sound_effect("surf", false, 1) display_dlg("tip", "OnTipClosed") start_random_at(5)
    set_fall(true) allow_demolish(true) allow_drow(false) play_time(99)
)";

TEST_F(LevelCommandsTest, CommandsDoNothingWithoutALevelOrAfterItIsGone)
{
    cLevel& idle = MakeLevel();
    // select("#") counts returned values, so a command that returns nothing gives 0 where a
    // returned nil would give 1. This first call shows the count while the level is current.
    EXPECT_EQ(RunOne(R"(check(select("#", building_count("hotel"))))"), "1") << "answered while current";
    cLevelScript::Instance()->SetLevel(nullptr);
    EXPECT_EQ(RunOne(kEveryLevelCommand), "0 0 0 0") << "no results at all";

    // A newer level registers its commands and goes before the script calls them.
    std::make_unique<cLevel>("bay").reset();
    EXPECT_FALSE(cLevelScript::Instance()->LevelCommand("level_complete")) << "gone with its level";
    cLevelScript::Instance()->SetLevel(&idle);
    // The short-lived level took over the commands and withdrew them when it was destroyed. Making
    // the older level current again does not bring them back, so the script still gets no results.
    EXPECT_EQ(RunOne(kEveryLevelCommand), "0 0 0 0");

    // The chunk would have finished and paused the level, allowed demolition, opened a dialog and
    // added a sound, so these checks show that none of its commands got through.
    EXPECT_FALSE(idle.IsFinished());
    EXPECT_FALSE(idle.IsPaused());
    EXPECT_FALSE(idle.IsDemolishAllowed());
    EXPECT_TRUE(idle.Dialogs().empty());
    EXPECT_TRUE(idle.AmbientSounds().empty());
    EXPECT_FALSE(services->Plain().Results().has_value());
    EXPECT_EQ(sounds->Player()->EffectCount(), 0u);
}

} // namespace
