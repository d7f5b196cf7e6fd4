/*
 * Checks how a level is built from registered scenes and descriptions, what it does with its
 * script, sounds, roads, perks and waiting list, and who holds the shared pointers when levels
 * start, fail or go. Each test gets a scene manager, a player record and recording screen
 * services, and a level finds its scene by name among those added with AddScene. Some tests
 * construct cLevel directly; others go through cLevelSession::Start, which also needs a
 * description and owns the services handed to it. The shown level, the active walk area and the
 * installed services are global, so the order in which levels are made and deleted matters. The
 * tests let their levels go before the fixture tears down the services and the manager.
 */
#include "FieldFixture.h"
#include "RecordingScreenServices.h"
#include "framework/WidgetFixture.h"
#include "script/TestScript.h"
#include "support/LogCapture.h"
#include "support/RegisteredXml.h"
#include "support/SceneFixtures.h"

#include "script/ScriptInterface.h"
#include "script/ScriptObjectTable.h"
#include "sim/BuildingCatalogue.h"
#include "sim/LevelMedals.h"
#include "sim/LevelScript.h"
#include "sim/LevelSession.h"
#include "sim/PlayerProgress.h"


#include <memory>

namespace {

// The level scene's "field": 4 x 3 cells of 10 units.
class cLevelTestField : public cGameObject
{
public:
    cLevelTestField(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
    {
        // The bounds have to agree with the width and height given in the scenes: 40 / 4 and 30 /
        // 3 both make cells of 10 units.
        Transform().SetLocalBounds(cBoundingBox({0, 0, 0}, {40, 30, 0}));
    }
};

// What a level is played with: medal times, shop types and a building to start with.
const char* const kPlayableDescription =
    R"(<level><settings gold_time="120" silver_time="180" bronze_time="240"/><available_building_types>)"
    R"(<building name="hut"/></available_building_types><buildings><building index="0" type="hut"/></buildings></level>)";

// A global of the script's state as text ("nil" when unset).
class LevelTest : public ::testing::Test
{
protected:
    // The order matters: the services are built on the manager's root, and the field type is
    // registered with the factory before a scene that names it is added. The record is made
    // current so that levels read their perks from it.
    void SetUp() override
    {
        m_manager = new cSceneManager(sSceneSetup{false});
        m_manager->Factory().Register("level_test_field", &CreateObjectOf<cLevelTestField>);
        record.MakeCurrent();
        services = std::make_unique<cRecordingScreenServices>(*m_manager->GetRoot());
        AddScene(R"(<resource type="scene_resource" name="island">
          <level_test_field name="field" width="4" height="3"/><object name="palm"/></resource>)");
    }
    // Takes things down in reverse: the services first, as they were made on the manager's root,
    // then the scenes, and the manager last.
    void TearDown() override
    {
        services.reset();
        // Get() can give null when nothing in the test has made the catalogue, and then there is
        // nothing to destroy.
        if (cBuildingCatalogue* catalogue = cBuildingCatalogue::Get())
            DestroySingleton(catalogue);
        for (auto& scene : m_scenes)
            scene->Unregister();
        DestroySingleton(m_manager);
    }

    void AddScene(const std::string& xml)
    {
        // The fixture keeps the compiled scene alive for as long as it is registered; TearDown
        // unregisters it before the vector goes.
        m_scenes.push_back(CompileSceneXml(xml));
        m_scenes.back()->Register();
    }
    cGameObject& Root() { return *m_manager->GetRoot(); }

    cPlayerProgress record;
    std::unique_ptr<cRecordingScreenServices> services;
    // A singleton made with new in SetUp and ended by DestroySingleton, so it is held as a raw
    // pointer.
    cSceneManager* m_manager = nullptr;
    std::vector<std::unique_ptr<cSceneResource>> m_scenes;
};

TEST_F(LevelTest, BuildsFromItsSceneAndStuffWithItsFieldAndTellsTheScreen)
{
    // No test names this scene when it makes a level: its "crate" has to turn up in a level built
    // from "island".
    AddScene(R"(<resource type="scene_resource" name="stuff"><object name="crate"/></resource>)");
    {
        cLevel level("island");
        EXPECT_NE(level.FindChild("palm"), nullptr);
        EXPECT_NE(level.FindChild("crate"), nullptr);
        EXPECT_EQ(level.GetField().Width(), 4);
        EXPECT_EQ(level.GetField().Height(), 3);
        // The whole log is compared, so the order of the calls counts and any additional call
        // fails the test. The 1 after a handler's name means set; the 0 when the level goes means
        // removed.
        EXPECT_EQ(services->log,
                  (std::vector<std::string>{"screen.SetLevel island", "screen.SetLevelHandler on_build 1",
                                            "screen.SetLevelHandler on_cancel_build 1",
                                            "screen.SetLevelHandler on_restart 1", "screen.SetLevelHandler on_map 1",
                                            // The arrival point is a building of the level.
                                            "popups.MakeBuyPopup sell_hint wait",
                                            // The windows scripts opened and the in-game options go
                                            // with the level before.
                                            "quests.CloseScriptWindows", "screen.CloseOptions",
                                            "hud.SetWorkerTotals 0 0"}));
        EXPECT_EQ(services->Plain().Level(), &level);
        EXPECT_EQ(cLevelSession::ShownLevel(), &level);
        // The walk area is one of the level's base classes, so the level's address is converted to
        // that base before the comparison.
        EXPECT_EQ(iWalkArea::Active(), static_cast<iWalkArea*>(&level));
        EXPECT_FALSE(level.IsDemolishAllowed());
        EXPECT_FALSE(level.HasScript());

        // A work cell is kept as a one-cell rectangle with exclusive right and bottom: column 2,
        // row 1 ends at bottom 2, and column 0, row 0 ends at right 1. The list keeps the order of
        // adding.
        level.AddWorkCell(2, 1);
        level.AddWorkCell(0, 0);
        ASSERT_EQ(level.WorkCells().size(), 2u);
        EXPECT_EQ(level.WorkCells()[0].left, 2);
        EXPECT_EQ(level.WorkCells()[0].bottom, 2);
        EXPECT_EQ(level.WorkCells()[1].right, 1);

        BuildingConfig pier;
        pier.padType = 2;
        // With nothing carried the pad type is 0; otherwise it is the carried type's own.
        EXPECT_EQ(level.PlacingPadType(), 0);
        services->Plain().SetCarried(&pier);
        EXPECT_EQ(level.PlacingPadType(), 2);
        // Emptied as the last step in the block, so what is compared below comes from the level's
        // destructor alone.
        services->log.clear();
    }
    EXPECT_EQ(services->log,
              (std::vector<std::string>{"cursor.Cancel", "screen.SetLevelHandler on_build 0",
                                        "screen.SetLevelHandler on_cancel_build 0",
                                        "screen.SetLevelHandler on_restart 0", "screen.SetLevelHandler on_map 0",
                                        "screen.SetLevel null", "hud.ReturnWorkers wait"}));
    // The level's end also cancels the cursor, so the carried type does not outlive the level it
    // was to be placed on.
    EXPECT_EQ(services->Plain().Carried(), nullptr);
}

TEST_F(LevelTest, WithoutSceneOrUsableFieldTheLevelRunsWithoutField)
{
    AddScene(R"(<resource type="scene_resource" name="bare"><object name="palm"/></resource>)");
    AddScene(R"(<resource type="scene_resource" name="flat">
      <level_test_field name="field" width="0" height="3"/></resource>)");
    // Three ways to end up without a field: no scene at all, a scene without a "field" child, and
    // a field of width 0. Each has its own message, logged once.
    const struct
    {
        const char* name;
        const char* error;
    } cases[] = {
        {"nowhere", "has no scene of its name"},
        {"bare", "has no child \"field\""},
        {"flat", "is refused"},
    };
    for (const auto& c : cases) {
        cLogCapture log;
        cLevel level(c.name);
        EXPECT_EQ(log.Count(c.error), 1) << c.name;
        // GetField() still returns a field to call, one with no cells, so callers need no null
        // check.
        EXPECT_EQ(level.GetField().Width(), 0) << c.name;
        // Every later call copes.
        level.GetField().PlaceRoad(0);
        // Cell 0 does not exist on a field of width 0, so the building is refused and the list
        // stays empty, as checked at the end.
        level.GetField().PlaceBuilding(0, "hut", true);
        level.SetRoadSet("missing_roads");
        level.DrawRoadPiece(0);
        level.PollWaitingList();
        level.PlaySound("money");
        level.CallScriptFunction("Initialize");
        EXPECT_TRUE(level.GetField().Buildings().empty()) << c.name;
    }
}

TEST_F(LevelTest, SoundSlotsPlayTheirSoundsAndAnUnknownSlotPlaysNothing)
{
    // Only two sounds exist here. A slot has its own name: "money" plays "financial_operation" and
    // "break" plays "breakdown".
    cWidgetSounds sounds({"financial_operation", "breakdown"});
    cLevel level("island");
    level.PlaySound("money");
    EXPECT_TRUE(sounds.IsPlaying("financial_operation"));
    level.PlaySound("break");
    EXPECT_TRUE(sounds.IsPlaying("breakdown"));
    EXPECT_EQ(sounds.Player()->EffectCount(), 2u);
    level.PlaySound("drown"); // a slot whose sound does not exist
    level.PlaySound("fanfare");
    level.PlaySound("fanfare");
    level.StopSound("trumpet");
    // The count is still 2 from the slots that worked: a slot without its sound, a repeated call
    // and stopping an unknown slot add nothing and end nothing.
    EXPECT_EQ(sounds.Player()->EffectCount(), 2u);
}

// An ambient sound is chosen only while the game's window is in front; an effect then
// counts as playing until the player has let it go, music always.
TEST_F(LevelTest, AnAmbientEffectCountsAsPlayingUntilItEndsAndMusicAlways)
{
    cWidgetSounds sounds({"surf", "theme"});
    const auto ambient = [](const char* name, bool music) {
        AmbientSound sound;
        sound.sound.SetByName(name);
        sound.music = music;
        sound.period = 5.0f;
        return sound;
    };
    {
        cLevel level("island");
        EXPECT_FALSE(level.IsAmbientSoundPlaying());
        level.Ambience().Add(ambient("surf", false));
        // The second argument says whether the game's window is in front. With false nothing is
        // chosen, whatever time has passed.
        level.Ambience().Update(0.1f, false);
        EXPECT_FALSE(level.IsAmbientSoundPlaying()) << "chosen behind other windows";
        // The sound starts on the first update in front, after 0.2 in all, so a fresh ambience
        // does not wait out its period of 5 first.
        level.Ambience().Update(0.1f, true);
        ASSERT_TRUE(sounds.IsPlaying("surf"));
        EXPECT_TRUE(level.IsAmbientSoundPlaying());
        sounds.Stop("surf");
        // The player lets go of an ended sound in its own update, so this has to run before the
        // level is asked again.
        sounds.Player()->Update();
        EXPECT_FALSE(level.IsAmbientSoundPlaying());
    }
    cLevel musical("island");
    musical.Ambience().Add(ambient("theme", true));
    musical.Ambience().Update(0.1f, true);
    EXPECT_TRUE(musical.IsAmbientSoundPlaying());
}

TEST_F(LevelTest, RoadSetIsReplacedByAnotherNameAndKeepsOnlyItsOwnPieces)
{
    // The gap at 2 is deliberate: counting goes 0, 1 and stops there, so road_3 is not counted and
    // the result is 2.
    AddScene(R"(<resource type="scene_resource" name="roads_a">
      <object name="road_0"/><object name="road_1"/><object name="road_3"/></resource>)");
    AddScene(R"(<resource type="scene_resource" name="roads_b"><object name="road_0"/></resource>)");
    cLevel level("island");
    EXPECT_EQ(level.RoadPieceCount(), 0u);

    level.SetRoadSet("roads_a");
    cGameObject* set = level.FindChild("roads_a");
    ASSERT_NE(set, nullptr);
    // The set hangs in the level's tree only as a store of models; it stays hidden and pieces are
    // drawn one by one through DrawRoadPiece.
    EXPECT_FALSE(set->IsVisible());
    EXPECT_EQ(level.RoadPieceCount(), 2u) << "up to the first missing number";
    // The pointer comparison shows that the set is kept rather than rebuilt, which a count of 2
    // alone would not tell.
    level.SetRoadSet("roads_a");
    EXPECT_EQ(level.FindChild("roads_a"), set) << "the same name keeps the set";
    EXPECT_EQ(level.RoadPieceCount(), 2u);

    level.SetRoadSet("roads_b");
    EXPECT_EQ(level.FindChild("roads_a"), nullptr);
    EXPECT_NE(level.FindChild("roads_b"), nullptr);
    EXPECT_EQ(level.RoadPieceCount(), 1u);
    for (int32_t piece : {-1, 0, 1, 15})
        level.DrawRoadPiece(piece); // pieces without a model and pieces outside draw nothing

    cLogCapture log;
    // The old set goes even though the new one cannot be found, so a wrong name leaves the level
    // with no road pieces instead of the previous ones.
    level.SetRoadSet("roads_c");
    EXPECT_EQ(log.Count("there is no scene \"roads_c\""), 1);
    EXPECT_EQ(level.FindChild("roads_b"), nullptr);
    EXPECT_EQ(level.RoadPieceCount(), 0u);
}

TEST_F(LevelTest, ScriptRunsOnLoadingAndEventsReceiveTheObjectsScriptId)
{
    // The script is registered under the level's name, which is how the level finds it. Each
    // function leaves its trace in a global that the test reads back as text.
    cTestScript script("island", R"(
        calls = ""
        function OnLoading() calls = calls .. "OnLoading;" end
        function OnBuild(building) built = building end
        function Ping(object) pinged = object end
    )");
    cLevel level("island");
    ASSERT_TRUE(level.HasScript());
    EXPECT_EQ(ScriptGlobalText(script, "calls"), "OnLoading;");

    cGameObject* palm = level.FindChild("palm");
    level.CallScriptEvent("Ping", palm);
    // Objects reach the script as numbers from the object table, not as pointers, so the global is
    // compared with the table's id for the same object.
    EXPECT_EQ(ScriptGlobalText(script, "pinged"), std::to_string(cScriptObjectTable::Get().IdOf(palm)));
    // Calling an event that the script does not define has to pass without effect.
    level.CallScriptEvent("NotDefined", palm);

    std::vector<std::string> log;
    // The building is declared after the level and so goes before it, its parent.
    cTestBuilding hut("hut", &level, {0, 0, 1, 1}, log);
    level.OnBuild(hut);
    EXPECT_EQ(ScriptGlobalText(script, "built"), std::to_string(cScriptObjectTable::Get().IdOf(&hut)));
    EXPECT_EQ(ScriptGlobalText(script, "calls"), "OnLoading;") << "called once";
}

TEST_F(LevelTest, PerksGiveTimeFactorsAndTouristLevel)
{
    const char* const perks[] = {"str_1", "str_2", "str_3", "tour_1", "tour_2", "tour_3"};
    // The highest tourist perk decides, not how many there are: tour_3 alone gives level 4, while
    // tour_1 with tour_2 gives 3. A factor of 0.75 turns 100 seconds of work into 75.
    const struct
    {
        std::vector<std::string> unlocked;
        float repair, upgrade, build;
        int32_t tourists;
    } cases[] = {
        {{}, 1.0f, 1.0f, 1.0f, 1},
        {{"tour_1"}, 1.0f, 1.0f, 1.0f, 2},
        {{"tour_1", "tour_2"}, 1.0f, 1.0f, 1.0f, 3},
        {{"tour_3"}, 1.0f, 1.0f, 1.0f, 4},
        {{"str_3"}, 1.0f, 1.0f, 0.75f, 1},
        {{"str_1", "str_2"}, 0.75f, 0.75f, 1.0f, 1},
    };
    // All perks are locked before the level is built, because its constructor reads them; the
    // level of 1 below rests on that.
    for (const char* perk : perks)
        record.unlockFlags[perk] = false;
    cLevel level("island");
    EXPECT_EQ(level.TouristLevel(), 1) << "read when the level is built";
    for (const auto& c : cases) {
        for (const char* perk : perks)
            record.unlockFlags[perk] = false;
        for (const std::string& perk : c.unlocked)
            record.unlockFlags[perk] = true;
        // The level keeps the values it read, so a changed flag counts only after the perks are
        // read again.
        level.ReadPerks();
        const std::string label = c.unlocked.empty() ? "none" : c.unlocked.front();
        // Exact comparison works because 0.75 and 1 have exact float values.
        EXPECT_EQ(level.RepairFactor(), c.repair) << label;
        EXPECT_EQ(level.UpgradeFactor(), c.upgrade) << label;
        EXPECT_EQ(level.BuildFactor(), c.build) << label;
        EXPECT_EQ(level.TouristLevel(), c.tourists) << label;
    }
}

TEST_F(LevelTest, ANewLevelDeletesTheNewestOnlyWhenItHasClosed)
{
    // Looks for the address only and never follows the pointer, so it can also be asked about a
    // level that has been deleted.
    const auto inTree = [this](const cLevel* level) {
        const auto& children = Root().GetChildren();
        return std::find(children.begin(), children.end(), level) != children.end();
    };
    cLevel* first = new cLevel("island");
    first->SetParent(&Root(), false);
    // An open level must survive the making of the next one; the second level below is closed
    // instead, and making the third marks it for deletion.
    first->SelectState(cGameForm::STATE_WORKING);
    cLevel* second = new cLevel("island");
    EXPECT_FALSE(first->IsDeletePending()) << "an open level is left to its owner";

    second->SetParent(&Root(), false);
    second->SelectState(cGameForm::STATE_CLOSED);
    auto third = std::make_unique<cLevel>("island");
    EXPECT_TRUE(second->IsDeletePending());
    // Being marked does not delete the level yet; the parent's update does, which keeps the
    // pointer usable for the check just above.
    Root().Update(0.0f);
    EXPECT_FALSE(inTree(second)) << "deleted by its parent's update";
    EXPECT_TRUE(inTree(first));
    // The second level is deleted after the third was made, and its end must not clear what the
    // third has taken over.
    EXPECT_EQ(cLevelSession::ShownLevel(), third.get());
    EXPECT_EQ(services->Plain().Level(), third.get()) << "the older level left the screen alone";
    // Still in the tree and never marked, so it is the test's to delete.
    delete first;
}

// A session's services stay installed while its level lives; the ones before come back
// when the level goes, or at once when the location does not start: its scene or its
// description missing, its scene without a field or its description cut short.
TEST_F(LevelTest, SessionInstallsItsServicesWhileItsLevelLives)
{
    cRegisteredXml descriptions;
    AddScene(R"(<resource type="scene_resource" name="nowhere"><object name="palm"/></resource>)");
    // Both scenes have a field, so only the description can stop these two: "bare" gets none and
    // "cut" gets a shortened one.
    for (const char* name : {"bare", "cut"})
        AddScene(std::string(R"(<resource type="scene_resource" name=")") + name +
                 R"("><level_test_field name="field" width="4" height="3"/></resource>)");
    for (const char* name : {"island", "nowhere", "sceneless"})
        descriptions.Add(name, kPlayableDescription);
    const std::string playable = kPlayableDescription;
    // The tag "<buildings>" has 11 characters, so 14 from its start keeps three more and ends the
    // text at "<bu", in the middle of the next tag.
    descriptions.Add("cut", playable.substr(0, playable.find("<buildings>") + 14));
    iScreenServices* before = InstalledScreenServices();
    const struct
    {
        const char* location;
        const char* said;
        eLocationFault fault;
    } refused[] = {
        {"sceneless", "has no scene", eLocationFault::Missing},
        {"bare", "has no description", eLocationFault::Missing},
        {"nowhere", "has no field", eLocationFault::Damaged},
        {"cut", "is damaged", eLocationFault::Damaged},
    };
    // Every refused start has to report its own fault and one line, and put back the services
    // installed before. The ones handed in go with the failed start.
    for (const auto& [location, said, expected] : refused) {
        SCOPED_TRACE(location);
        const cLogCapture log;
        eLocationFault fault = eLocationFault::None;
        EXPECT_EQ(cLevelSession::Start(Root(), location, {}, std::make_unique<cPlainScreenServices>(Root()), {}, &fault),
                  nullptr);
        EXPECT_EQ(log.Count(said), 1);
        EXPECT_EQ(fault, expected);
        EXPECT_EQ(InstalledScreenServices(), before) << "a location that does not start";
    }
    auto own = std::make_unique<cPlainScreenServices>(Root());
    // Ownership moves into Start, so the address is noted beforehand for the comparison.
    iScreenServices* sessionServices = own.get();
    cLevelSession* session = cLevelSession::Start(Root(), "island", {}, std::move(own));
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(InstalledScreenServices(), sessionServices);
    EXPECT_EQ(session->Level().GetParent(), &Root());
    // Deleting the level ends its session too, so the session pointer must not be used after this.
    delete &session->Level();
    EXPECT_EQ(InstalledScreenServices(), before);
}

// A whole description starts whatever it holds, the level applying what it finds (medal
// times that are no number are refused as the level binds them); one the reader found cut
// short does not, even where what was read before the cut would have been enough.
TEST_F(LevelTest, AWholeDescriptionStartsWhateverItHoldsAndOneCutShortDoesNot)
{
    const std::string times = R"(<settings gold_time="120" silver_time="180" bronze_time="240"/>)";
    const std::string types = R"(<available_building_types><building name="hut"/></available_building_types>)";
    // The <cells> element is left open on purpose: the whole cases add its closing tag, the cut
    // ones do not.
    const std::string cells = R"(<cells><cell index="0" road="True"/><cell index="1" road="True"/>)";
    const struct
    {
        const char* what;
        std::string text;
        bool starts;
    } cases[] = {
        {"without buildings", "<level>" + times + types + cells + "</cells></level>", true},
        {"without shop types", "<level>" + times + cells + "</cells></level>", true},
        {"with medal times of no number",
         R"(<level><settings gold_time="soon" silver_time="inf" bronze_time="nan"/>)" + types + "</level>", true},
        {"with no section", "<level/>", true},
        {"cut inside its cell list", "<level>" + times + types + cells + R"(<cell index="2" ro)", false},
        {"cut after a whole cell", "<level>" + times + types + cells, false},
        {"without an element", "", false},
    };
    cRegisteredXml descriptions;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string location = "described_" + std::to_string(i);
        // Each location gets a scene with a good field, so the description alone decides whether
        // it starts.
        AddScene(R"(<resource type="scene_resource" name=")" + location +
                 R"("><level_test_field name="field" width="4" height="3"/></resource>)");
        descriptions.Add(location, cases[i].text);
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        // Starts at a value that no case expects, so a Start that left the fault untouched would
        // fail both kinds of case.
        eLocationFault fault = eLocationFault::Missing;
        cLevelSession* session = cLevelSession::Start(Root(), "described_" + std::to_string(i), {},
                                                      std::make_unique<cPlainScreenServices>(Root()), {}, &fault);
        // Null is a right answer for the cut texts, so this is no ASSERT, and the deletion below
        // asks first.
        EXPECT_EQ(session != nullptr, cases[i].starts);
        EXPECT_EQ(fault, cases[i].starts ? eLocationFault::None : eLocationFault::Damaged);
        if (session)
            delete &session->Level();
    }
}

// A level starts on its own medal times, whatever the level before left in the HUD: a gold time
// it cannot use is refused with its line, and gold keeps the default, as a time the level does
// not give (bronze here) does.
TEST_F(LevelTest, AMedalTimeTheLevelCannotUseIsRefusedAndTheMedalKeepsTheLevelsDefault)
{
    // The whole text has to be a number: "12abc" is refused, while blanks around it, as in " 95 ",
    // do no harm. Being a number is not enough either: a negative, infinite or huge time is
    // refused as well.
    const struct
    {
        const char* gold;
        bool refused;
        float seconds;
    } cases[] = {
        {"abc", true, kDefaultMedalSeconds},   {"", true, kDefaultMedalSeconds},    {"12abc", true, kDefaultMedalSeconds},
        {"inf", true, kDefaultMedalSeconds},   {"nan", true, kDefaultMedalSeconds}, {"-30", true, kDefaultMedalSeconds},
        {"1e30", true, kDefaultMedalSeconds}, {"95.5", false, 95.5f},              {" 95 ", false, 95.0f},
    };
    // Without the bonus perk, which would add its seconds to every medal as the level starts.
    record.unlockFlags["dop_3"] = false;
    cRegisteredXml descriptions;
    // Start needs some description; an empty one gives no medal times, so those under test come
    // only from LoadXml below.
    descriptions.Add("island", "<level/>");
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& [gold, refused, seconds] = cases[i];
        SCOPED_TRACE(std::string("gold_time=\"") + gold + "\"");
        const std::string times = "times_" + std::to_string(i);
        descriptions.Add(times,
                         std::string(R"(<level><settings gold_time=")") + gold + R"(" silver_time="180"/></level>)");
        auto left = std::make_unique<cPlainScreenServices>(Root());
        cPlainScreenServices& hud = *left;
        // Three values that match neither the times in the description nor each other, so one left
        // over from the level before would show, and show whose it is.
        hud.SetMedalTime(iLevelHudService::MEDAL_GOLD, 500.0f);
        hud.SetMedalTime(iLevelHudService::MEDAL_SILVER, 600.0f);
        hud.SetMedalTime(iLevelHudService::MEDAL_BRONZE, 700.0f);
        // The session takes over the services, and the reference taken above stays valid because
        // the object itself does not move.
        cLevelSession* session = cLevelSession::Start(Root(), "island", {}, std::move(left));
        ASSERT_NE(session, nullptr);
        // Made after the start, so it counts only the lines of the LoadXml call. That call still
        // returns true when a time is refused: one bad time does not spoil the description.
        const cLogCapture log;
        EXPECT_TRUE(session->Level().LoadXml(times));
        EXPECT_EQ(log.Count("The medal time gold_time"), refused ? 1 : 0);
        EXPECT_EQ(hud.MedalTime(iLevelHudService::MEDAL_GOLD), seconds);
        EXPECT_EQ(hud.MedalTime(iLevelHudService::MEDAL_SILVER), 180.0f);
        // The description leaves bronze out, so the default must replace the 700 put there before.
        EXPECT_EQ(hud.MedalTime(iLevelHudService::MEDAL_BRONZE), kDefaultMedalSeconds);
        delete &session->Level();
    }
}

// A location that does not start while another plays (a script's load_level in one of its
// handlers): building it took the screen, the level commands and the walk area, and the
// level played gets them back.
TEST_F(LevelTest, ALevelPlaysOnWithItsScreenCommandsAndWalkAreaWhenItsReplacementDoesNotStart)
{
    cRegisteredXml descriptions;
    AddScene(R"(<resource type="scene_resource" name="nowhere"><object name="palm"/></resource>)");
    for (const char* name : {"island", "nowhere"})
        descriptions.Add(name, kPlayableDescription);
    cLevelSession* session = cLevelSession::Start(Root(), "island", {}, std::make_unique<cPlainScreenServices>(Root()));
    ASSERT_NE(session, nullptr);
    cLevel& island = session->Level();
    // The cast is valid because this session was started with cPlainScreenServices.
    auto& plain = static_cast<cPlainScreenServices&>(session->Services());
    ASSERT_EQ(island.GetState(), cGameForm::STATE_APPEARING);
    const cLogCapture log;
    // The scene exists, so a second level is built and takes over the shared pointers before its
    // missing field is noticed. Everything checked below has therefore been taken and given back.
    EXPECT_EQ(cLevelSession::Start(Root(), "nowhere", {}, std::make_unique<cPlainScreenServices>(Root())), nullptr);
    EXPECT_EQ(log.Count("has no field"), 1);
    EXPECT_EQ(plain.Level(), &island);
    EXPECT_EQ(cLevelSession::ShownLevel(), &island);
    EXPECT_EQ(cLevelScript::Instance()->Level(), &island);
    // Having the level back in the script interface is not enough; a command must also be accepted
    // again.
    EXPECT_TRUE(cLevelScript::Instance()->LevelCommand("level_complete")) << "its commands are its own again";
    EXPECT_EQ(iWalkArea::Active(), static_cast<iWalkArea*>(&island));
    for (const char* handler : {"on_build", "on_cancel_build", "on_restart", "on_map"})
        EXPECT_TRUE(plain.IsLevelHandlerSet(handler)) << handler;
    delete &island;
}

TEST_F(LevelTest, GoingLevelLeavesNoPointerToItselfAndOlderOnesLeaveTheNewest)
{
    // Raw pointers, because the test needs to choose the order: the older level goes first, while
    // the newer one holds the screen.
    cLevel* older = new cLevel("island");
    cLevel* newer = new cLevel("island");
    cLevelSession::SetLeaving(older);
    delete older;
    // The leaving level is tracked apart from the shown one: deleting the older clears the first
    // and leaves the second on the newer level.
    EXPECT_EQ(cLevelSession::LeavingLevel(), nullptr);
    EXPECT_EQ(cLevelSession::ShownLevel(), newer);
    EXPECT_EQ(iWalkArea::Active(), static_cast<iWalkArea*>(newer));
    EXPECT_EQ(services->Plain().Level(), newer);

    cLevelSession::SetLeaving(newer);
    // Now the level that goes is both the leaving and the shown one, so every shared pointer has
    // to end at null.
    delete newer;
    EXPECT_EQ(cLevelSession::LeavingLevel(), nullptr);
    EXPECT_EQ(cLevelSession::ShownLevel(), nullptr);
    EXPECT_EQ(iWalkArea::Active(), nullptr);
    EXPECT_EQ(services->Plain().Level(), nullptr);
}

TEST_F(LevelTest, WaitingListDropsTheFirstOccurrenceOfABuilding)
{
    cLevel level("island");
    // Made as children of the level and not deleted here; the references serve only to compare
    // addresses.
    cBuilding& a = *new cBuilding("hut", &level);
    cBuilding& b = *new cBuilding("hut", &level);
    cBuilding& stranger = *new cBuilding("hut", &level);
    level.AddWaiting(a);
    level.AddWaiting(b);
    // A building may wait more than once: the list is now a, b, a. Removing a takes the one in
    // front and leaves b, a.
    level.AddWaiting(a);
    level.RemoveWaiting(a);
    EXPECT_EQ(level.WaitingList(), (std::list<cBuilding*>{&b, &a}));
    // Removing a building that is not waiting changes nothing.
    level.RemoveWaiting(stranger);
    EXPECT_EQ(level.WaitingList().size(), 2u);
    // Taking a building out of the level also takes it off the waiting list, so no pointer to it
    // stays behind there.
    level.RemoveBuilding(b);
    EXPECT_EQ(level.WaitingList(), (std::list<cBuilding*>{&a}));
    level.ClearWaitingList();
    EXPECT_TRUE(level.WaitingList().empty());
}

} // namespace
