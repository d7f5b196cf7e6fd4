// The level's show, initialisation, named variables and periodic events, and the level
// script registry's commands, on a small scene with a catalogue and a logging script.
#include "RecordingScreenServices.h"
#include "script/TestScript.h"
#include "support/LogCapture.h"
#include "support/SceneFixtures.h"
#include "support/TempFolder.h"

#include "core/Singleton.h"
#include "core/StringHelpers.h"
#include "framework/ModalForm.h"
#include "framework/SceneManager.h"
#include "resource/XmlResource.h"
#include "script/ScriptArgs.h"
#include "script/ScriptInterface.h"
#include "script/ScriptObjectTable.h"
#include "script/ScriptServer.h"
#include "sim/BuildingCatalogue.h"
#include "sim/LevelEventKinds.h"
#include "sim/LevelMedals.h"
#include "sim/LevelScript.h"
#include "sim/LevelSession.h"
#include "sim/PlayerProgress.h"
#include "sim/Worker.h"

#include <lua.hpp>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The scene's "field": 8 x 5 cells of 10 units.
class cFormTestField : public cGameObject
{
public:
    cFormTestField(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
    {
        // The bounds and the field's width and height in AddLevelScene belong together: 80 units
        // over 8 columns and 50 over 5 rows give square cells of 10. A change to one needs the
        // other changed too.
        Transform().SetLocalBounds(cBoundingBox({0, 0, 0}, {80, 50, 0}));
    }
};
// This must stay equal to width times height in AddLevelScene's XML, 8 * 5 = 40. The Init test
// fills every cell up to this count and expects as many buildings on the field.
constexpr int32_t kFormFieldCells = 40;

// The fall order is a template argument, not a constructor argument, because the catalogue's
// factory takes a plain function: each order gets its own creator with the number built in.
template <int32_t FallOrder>
class cFormFallingBuilding : public cBuilding
{
public:
    using cBuilding::cBuilding;
    int32_t GetFallOrder() const override { return FallOrder; }
};

template <int32_t FallOrder>
cBuilding* CreateFormFallingBuilding(const std::string& typeName, cGameObject* parent)
{
    return new cFormFallingBuilding<FallOrder>(typeName, parent);
}

// Writes the three types as tower, cabin, shed, which is deliberately not name order, so a test
// that expects cabin, shed, tower does see them sorted. The shed alone gets the given buying
// period; the other two have "0".
std::string FormCatalogueXml(const std::string& shedBuyPeriod)
{
    std::string xml = "<catalogue><building_config>";
    for (const char* type : {"tower", "cabin", "shed"}) {
        // The type is a C string, so it is wrapped in std::string to compare the text and not the
        // pointers.
        const std::string period = std::string(type) == "shed" ? shedBuyPeriod : "0";
        xml += std::string(R"(<building name=")") + type +
               R"(" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time=")" + period + R"("/>)";
    }
    return xml + "</building_config></catalogue>";
}

// form_place(cell, type, own): places a finished building on the running level.
void FormPlaceCommand(cScriptArgs* args)
{
    // The three arguments come in the order in which kFormLevelScript's Initialize passes them:
    // cell, type, own.
    int cell = 0;
    std::string type;
    bool own = true;
    args->GetInt(1, cell);
    args->GetString(2, type);
    args->GetBool(3, own);
    // The level is used without a null check, so a level must be current when a script calls this;
    // the scripts here do so from Initialize, which the level itself runs. The cast gives null
    // both for a refused placement and for an object that is no cBuilding, and then no owner is
    // set.
    if (auto* building = dynamic_cast<cBuilding*>(cLevelSession::ShownLevel()->GetField().PlaceBuilding(cell, type, true)))
        building->SetPlayerOwn(own);
}

// Every event and command the script sees is logged into "log".
const char* const kFormLevelScript = R"(
log = ""
placements = {}
local function Log(text) log = log .. text .. ";" end
function OnLoading() Log("OnLoading") end
function Initialize()
    Log("Initialize")
    for _, p in ipairs(placements) do form_place(p[1], p[2], p[3]) end
end
function on_goal_closed() Log("on_goal_closed") end
function OnLevelComplete() Log("OnLevelComplete") end
)";

// SetUp writes false for each of these before a level is made, and the perk test does so again
// before each of its cases, so no perk carries over from one case to the next.
const char* const kFormPerks[] = {"str_1", "str_2", "str_3", "tour_1", "tour_2", "tour_3", "dop_1", "dop_2", "dop_3"};

class LevelFormTest : public ::testing::Test
{
protected:
    // The order matters. The scene manager comes first because Root() reads it and the screen
    // services are built on that root. Scenes, descriptions, catalogue and event kinds must be in
    // place before a test builds a level, which is why the level itself is left to MakeLevel.
    void SetUp() override
    {
        m_manager = new cSceneManager(sSceneSetup{false});
        m_manager->Factory().Register("form_test_field", &CreateObjectOf<cFormTestField>);
        // The level reads and writes the current record, so making this one current lets the tests
        // prepare its values and check them directly.
        record.MakeCurrent();
        for (const char* perk : kFormPerks)
            record.unlockFlags[perk] = false;
        services = std::make_unique<cRecordingScreenServices>(*Root());
        for (const char* name : {"meadow", "dune"})
            AddLevelScene(name);
        for (const char* name : {"meadow", "dune"})
            AddDescription(name);
        UseCatalogue(FormCatalogueXml("0"));
        cLevelEventTypes* types = cLevelEventTypes::Instance();
        // TearDown does not destroy the registry of event kinds, so it can already hold the
        // standard kinds from an earlier test. Looking for one of them first keeps them from being
        // added twice.
        if (types->IndexOf("drown_tourist") < 0)
            types->AddStandardKinds();
        cScriptServer::Instance()->RegisterCommand("form_place", MakeDelegate(&FormPlaceCommand));
        // The script has the name of the level that MakeLevel builds, and so becomes that level's
        // script. "dune" gets a scene and a description here but no script.
        m_script = std::make_unique<cTestScript>("meadow", kFormLevelScript);
    }
    // Takes things down from the user to the used: the level before its script and screen
    // services, and the scene manager last, since the services were built on its root. A test that
    // took ownership of further levels must have released them by now.
    void TearDown() override
    {
        level.reset();
        m_script.reset();
        // The script server stays alive between tests, so the command's entry is overwritten with
        // an empty delegate and no longer leads to this test's function.
        cScriptServer::Instance()->RegisterCommand("form_place", cDelegateRef());
        services.reset();
        DropCatalogue();
        for (auto& scene : m_scenes)
            scene->Unregister();
        for (auto& description : m_descriptions)
            description->Unregister();
        DestroySingleton(m_manager);
    }

    // The fixture owns the compiled scene, while registering makes it known under its name.
    // TearDown unregisters each one, and the vector frees them afterwards.
    void AddScene(const std::string& xml)
    {
        m_scenes.push_back(CompileSceneXml(xml));
        m_scenes.back()->Register();
    }
    void AddLevelScene(const std::string& name)
    {
        AddScene(R"(<resource type="scene_resource" name=")" + name +
                 R"("><form_test_field name="field" width="8" height="5"/></resource>)");
    }
    // An empty level description of that name.
    void AddDescription(const std::string& name)
    {
        // The file is written before the resource that names its path is made. A level name needs
        // both this description and a scene: with only one of them, load_level refuses the name.
        m_folder.WriteFile(name + ".xml", "<level/>");
        m_descriptions.push_back(std::make_unique<cXmlResource>(
            name, cResourceSource(cCountedRef<cStream>(), m_folder / (name + ".xml"), "", false)));
        m_descriptions.back()->Register();
    }
    // Replaces the whole catalogue, so a test can call it again with other prices or periods. The
    // old catalogue goes first and the new text is registered before Instance() is called, so that
    // the catalogue obtained there finds the new text.
    void UseCatalogue(const std::string& xml)
    {
        DropCatalogue();
        m_folder.WriteFile("building_config.xml", xml);
        m_catalogueText = std::make_unique<cXmlResource>(
            "building_config", cResourceSource(cCountedRef<cStream>(), m_folder / "building_config.xml", "", false));
        m_catalogueText->Register();
        // The creators belong to the catalogue's own factory and went with the old catalogue, so
        // they are registered again each time. The fall orders 5, 3 and 0 are what the fall list
        // test sorts by; buildings of order 0 are expected to stay out of that list.
        cBuildingFactory& factory = cBuildingCatalogue::Instance()->Factory();
        factory.Register("tower", &CreateFormFallingBuilding<5>);
        factory.Register("cabin", &CreateFormFallingBuilding<3>);
        factory.Register("shed", &CreateFormFallingBuilding<0>);
    }
    // Works also when nothing has been set up, as on the first UseCatalogue. Get() is used because
    // it can answer null, so no catalogue has to be made just to be destroyed. The catalogue goes
    // before the text it was built on.
    void DropCatalogue()
    {
        if (cBuildingCatalogue* catalogue = cBuildingCatalogue::Get())
            DestroySingleton(catalogue);
        if (m_catalogueText)
            m_catalogueText->Unregister();
        m_catalogueText.reset();
    }
    cGameObject* Root() { return m_manager->GetRoot(); }
    // The assignment builds the new level before it destroys the one still held, so for a moment
    // both exist. A test that needs the old level gone first must call level.reset() itself.
    cLevel& MakeLevel()
    {
        level = std::make_unique<cLevel>("meadow");
        return *level;
    }

    // Runs Lua text in the level script's state.
    void RunScript(const std::string& chunk)
    {
        // Globals and functions set here take the place of those in kFormLevelScript: a chunk that
        // defines Initialize changes what the next Init or Show runs.
        m_script->GetInterface()->RunChunk(chunk.data(), chunk.size());
    }
    // The count of each call of the level script, with no time limit: a runaway stops at once.
    void SetScriptCount(int64_t instructions)
    {
        // The first factor is widened before the multiplication, because 3600 * 1,000,000,000 is
        // 3.6 million million and does not fit a 32-bit int.
        m_script->GetInterface()->SetBudget(instructions, sScriptBudget::kDefaultMemoryCeiling,
                                            int64_t(3600) * 1'000'000'000);
    }
    // The global as text ("nil" when unset); "log" is emptied after reading.
    std::string Global(const char* name)
    {
        // Because reading "log" also empties it, several tests call this without using the answer,
        // just to drop the entries made so far and check only what follows.
        return ScriptGlobalText(*m_script, name, std::string(name) == "log");
    }

    cPlayerProgress record;
    std::unique_ptr<cRecordingScreenServices> services;
    std::unique_ptr<cLevel> level;
    // Created with new in SetUp and destroyed through DestroySingleton at the end of TearDown, so
    // no smart pointer may own it.
    cSceneManager* m_manager = nullptr;

private:
    std::vector<std::unique_ptr<cSceneResource>> m_scenes;
    std::vector<std::unique_ptr<cXmlResource>> m_descriptions;
    cTempFolder m_folder;
    std::unique_ptr<cXmlResource> m_catalogueText;
    std::unique_ptr<cTestScript> m_script;
};

// Runs the same checks twice: with a shed period of "0" no sale event is built and three events
// remain, with "45" a fourth follows them. The checks go by index, so the order drown, stock,
// breakdown, sale is part of what is tested.
TEST_F(LevelFormTest, ShowingBuildsOnePeriodicEventPerCheckAndOneSalePerTypeWithABuyPeriod)
{
    const std::vector<std::string> allTypes{"cabin", "shed", "tower"};
    for (const char* shedPeriod : {"0", "45"}) {
        UseCatalogue(FormCatalogueXml(shedPeriod));
        cLevel& shown = MakeLevel();
        // Only the drowning check is moved from its initial 10, which shows that the event's
        // period comes from the level's variable. The stock and breakdown events keep 10 and 20,
        // the initial refill_check and repair_check.
        shown.SetPropertyByName("drown_check", "7");
        shown.Show();
        shown.Show(); // shown again: rebuilt, never doubled
        const auto& events = shown.PeriodicEvents();
        const bool withSale = std::string(shedPeriod) != "0";
        // An ASSERT and not an EXPECT: the lines below index the list up to events[3], which would
        // run past its end if an event were missing.
        ASSERT_EQ(events.size(), withSale ? 4u : 3u) << shedPeriod;
        ASSERT_NE(dynamic_cast<cDrownTouristEvent*>(events[0]), nullptr);
        EXPECT_EQ(events[0]->period, 7.0f);
        EXPECT_EQ(events[0]->targets, std::vector<std::string>{"1"});
        ASSERT_NE(dynamic_cast<cRunOutOfStockEvent*>(events[1]), nullptr);
        EXPECT_EQ(events[1]->period, 10.0f);
        EXPECT_EQ(events[1]->targets, allTypes) << "every type, in name order";
        ASSERT_NE(dynamic_cast<cBreakdownEvent*>(events[2]), nullptr);
        EXPECT_EQ(events[2]->period, 20.0f);
        EXPECT_EQ(events[2]->targets, allTypes);
        for (const cLevelEvent* event : events) {
            EXPECT_TRUE(event->repeat);
            EXPECT_EQ(event->elapsed, 0.0f);
        }
        if (withSale) {
            ASSERT_NE(dynamic_cast<cSaleByTypeEvent*>(events[3]), nullptr);
            EXPECT_EQ(events[3]->period, 45.0f);
            EXPECT_EQ(events[3]->duration, 20.0f);
            EXPECT_EQ(events[3]->targets, std::vector<std::string>{"shed"});
        }
    }
}

// Compares the complete list of calls that Show makes on the screen services, so an added, missing
// or reordered call fails the test even when the final state is the same.
TEST_F(LevelFormTest, ShowFreezesTheScreenAndInitialisesTheLevelOnceItIsEnabled)
{
    cLevel& shown = MakeLevel();
    // Building the level may already have called the services, so the log is emptied here and
    // holds the calls of Show alone.
    services->log.clear();
    shown.Show();
    EXPECT_EQ(shown.GetState(), cGameForm::STATE_APPEARING);
    EXPECT_TRUE(shown.IsVisible());
    EXPECT_TRUE(services->Plain().IsFrozen());
    EXPECT_TRUE(services->Plain().IsEnabled());
    EXPECT_EQ(shown.Clock().Time(), 14.0f);
    EXPECT_EQ(shown.Clock().OnTimerCountdown(), -1.0f);
    // OnLoading was logged when the level was built and Initialize by Show. The log was not
    // emptied in between, so both appear, in that order.
    EXPECT_EQ(Global("log"), "OnLoading;Initialize;");
    const std::vector<std::string> expected{
        "screen.RefreshCounters", "screen.ResetPages",       "screen.SetEnabled 1",
        "screen.SetFrozen 1",     "screen.ResetPages",       "screen.LeaveShopPage",
        "hud.Reset",              "screen.ResetLevelState",  "hud.SyncPeople",
    };
    EXPECT_EQ(services->log, expected);
}

TEST_F(LevelFormTest, InitStartsTheLevelAfreshAndSortsTheFallListStably)
{
    // Towers fall at 5, cabins at 3, sheds never; every fifth cabin is not the player's.
    std::string placements = "placements = {";
    // The expected order is worked out next to the placements: the player's cabins go straight
    // into this list, the towers are kept aside and appended after the loop.
    std::vector<int32_t> expectedCells;
    std::vector<int32_t> towers;
    for (int32_t cell = 0; cell < kFormFieldCells; ++cell) {
        const char* type = cell % 3 == 0 ? "tower" : cell % 3 == 1 ? "cabin" : "shed";
        // Among the cabins this picks cells 1, 16 and 31, which leave a remainder of 1 both by 3
        // and by 5. The other ten cabins are the player's and are expected to fall.
        const bool own = !(cell % 5 == 1 && cell % 3 == 1);
        placements += "{" + std::to_string(cell) + ", \"" + type + "\", " + (own ? "true" : "false") + "},";
        if (cell % 3 == 1 && own)
            expectedCells.push_back(cell);
        if (cell % 3 == 0)
            towers.push_back(cell);
    }
    // The lower fall order comes first, so cabins (3) go before towers (5), and within one type
    // the placement order holds: 4, 7, 10 and so on, then 0, 3, 6 and so on. That makes 10 + 14 =
    // 24 entries with only two different keys, where a sort that is not stable is likely to show.
    expectedCells.insert(expectedCells.end(), towers.begin(), towers.end());

    cLevel& started = MakeLevel();
    // The table must be set before Init, because Initialize walks through it. The closing brace is
    // added here; Lua accepts the comma left after the last entry.
    RunScript(placements + "}");
    // The second round starts from everything the first one changed below. Had Init kept the old
    // buildings, the field would then hold more than its 40 or refuse the new ones.
    for (int32_t round = 0; round < 2; ++round) {
        started.Init();
        std::vector<int32_t> fallCells;
        for (cBuilding* building : started.FallList())
            fallCells.push_back(building->Cells().left + building->Cells().top * 8);
        EXPECT_EQ(fallCells, expectedCells) << "round " << round;
        EXPECT_EQ(started.GetField().Buildings().size(), size_t(kFormFieldCells));

        // What the next Init must undo.
        started.AddWaiting(*started.FallList().front());
        record.levelMoney = 99;
        record.levelTime = 12.0f;
        record.tasks["goal"].target = 3;
        started.Clock().SetTime(80.0f);
        started.Opening().EnableFall(true);
        started.Opening().SetStarted(true);
        started.Opening().EndOpeningPlacement();
    }
    // A last Init after the second round's changes; each value set at the end of the loop is
    // checked against its starting value.
    started.Init();
    EXPECT_TRUE(started.WaitingList().empty());
    EXPECT_EQ(record.levelMoney, 0);
    EXPECT_EQ(record.levelTime, 0.0f);
    EXPECT_TRUE(record.tasks.empty());
    EXPECT_EQ(started.Clock().Time(), 14.0f);
    EXPECT_FALSE(started.Opening().IsFallEnabled());
    EXPECT_FALSE(started.IsStarted());
    EXPECT_TRUE(started.Opening().PlacesOpeningTourists());
    // One OnLoading for the one level built and one Initialize for each of the three calls of
    // Init: a fresh start does not load the script again.
    EXPECT_EQ(Global("log"), "OnLoading;Initialize;Initialize;Initialize;");
}

// Each row unlocks some perks and gives the full result expected, so a perk that also changed
// something else would fail its row. The last row unlocks five at once to show that their effects
// add up and do not replace each other.
TEST_F(LevelFormTest, InitAppliesTheResearchAndBonusPerks)
{
    // Against the first row, dop_1 brings 5000 money, dop_2 brings 2 people and dop_3 adds 30
    // seconds to each medal time, as in 120 + 30 = 150. The build factor of 0.75 and the tourist
    // level of 2 are seen only in the last row, which has str_3 and tour_1.
    const struct
    {
        std::vector<std::string> unlocked;
        int32_t money, people;
        float gold, silver, bronze, build;
        int32_t tourists;
    } cases[] = {
        {{}, 0, 0, 120, 200, 300, 1.0f, 1},
        {{"dop_1"}, 5000, 0, 120, 200, 300, 1.0f, 1},
        {{"dop_2"}, 0, 2, 120, 200, 300, 1.0f, 1},
        {{"dop_3"}, 0, 0, 150, 230, 330, 1.0f, 1},
        {{"dop_1", "dop_2", "dop_3", "str_3", "tour_1"}, 5000, 2, 150, 230, 330, 0.75f, 2},
    };
    cLevel& started = MakeLevel();
    for (const auto& c : cases) {
        for (const char* perk : kFormPerks)
            record.unlockFlags[perk] = false;
        for (const std::string& perk : c.unlocked)
            record.unlockFlags[perk] = true;
        // The times are written again for every row because Init changes the stored values.
        // Without this the last row would start from the 150 that the row before left and end at
        // 180.
        started.SetPropertyByName("gold_time", "120");
        started.SetPropertyByName("silver_time", "200");
        started.SetPropertyByName("bronze_time", "300");
        // A leftover amount shows that Init clears the money before it gives the bonus: the rows
        // expect 0 or exactly 5000, not 77 or 5077.
        record.levelMoney = 77;
        services->log.clear();
        started.Init();
        const std::string label = c.unlocked.empty() ? "none" : c.unlocked.back();
        EXPECT_EQ(record.levelMoney, c.money) << label;
        EXPECT_EQ(services->Plain().People(), c.people) << label;
        EXPECT_EQ(started.GetPropertyByName("gold_time"), FloatToString(c.gold)) << label;
        EXPECT_EQ(started.GetPropertyByName("silver_time"), FloatToString(c.silver)) << label;
        EXPECT_EQ(started.GetPropertyByName("bronze_time"), FloatToString(c.bronze)) << label;
        EXPECT_EQ(started.BuildFactor(), c.build) << label;
        EXPECT_EQ(started.TouristLevel(), c.tourists) << label;
        EXPECT_EQ(std::count(services->log.begin(), services->log.end(), "hud.AddMoney 5000 1"), c.money ? 1 : 0)
            << "the bonus money flies no text";
    }
}

TEST_F(LevelFormTest, NamedVariablesAreReadAndWrittenAsText)
{
    // The road speed is a static member shared by all workers and outlives the level, so it is
    // saved here and put back after the table; otherwise later tests would run at 150.
    const float savedRoadSpeed = cWorker::sRoadSpeed;
    cLevel& named = MakeLevel();
    // Each row is checked in three ways: the value read before anything is written, the place
    // where the level keeps it, reached through `bound`, and the text read back by name. For
    // random_event_check `bound` just returns the written 8, so there the read-back is what
    // counts.
    const struct
    {
        const char* name;
        float initial;
        const char* written;
        std::function<float()> bound;
    } cases[] = {
        {"road_speed", savedRoadSpeed, "150", [] { return cWorker::sRoadSpeed; }},
        {"drown_probability", 0, "25", [&] { return named.Clock().DrownProbability(); }},
        {"max_people", 0, "9", [&] { return float(record.maxPeople); }},
        {"initial_people", 0, "4", [&] { return float(record.levelPeople); }},
        {"gold_time", kDefaultMedalSeconds, "120", [&] { return services->Plain().MedalTime(iLevelHudService::MEDAL_GOLD); }},
        {"silver_time", kDefaultMedalSeconds, "200", [&] { return services->Plain().MedalTime(iLevelHudService::MEDAL_SILVER); }},
        {"bronze_time", kDefaultMedalSeconds, "300", [&] { return services->Plain().MedalTime(iLevelHudService::MEDAL_BRONZE); }},
        {"refill_check", 10, "5", [&] { return named.Clock().RefillCheck(); }},
        {"repair_check", 20, "6", [&] { return named.Clock().RepairCheck(); }},
        {"drown_check", 10, "7", [&] { return named.Clock().DrownCheck(); }},
        {"random_event_check", 10, "8", [] { return 8.0f; }},
        {"money", 0, "250", [&] { return float(record.levelMoney); }},
        {"workers", 0, "3", [&] { return float(record.levelWorkers); }},
        {"materials", 0, "40", [&] { return float(record.levelMaterials); }},
    };
    for (const auto& c : cases) {
        // Compared as numbers and not as text, so the test does not depend on how many decimals
        // the level writes.
        EXPECT_EQ(std::stof(named.GetPropertyByName(c.name)), c.initial) << c.name;
        named.SetPropertyByName(c.name, c.written);
        EXPECT_EQ(c.bound(), std::stof(c.written)) << c.name;
        EXPECT_EQ(std::stof(named.GetPropertyByName(c.name)), std::stof(c.written)) << c.name;
    }
    cWorker::sRoadSpeed = savedRoadSpeed;

    // A medal time that is no number of seconds, below zero or of more seconds than 32 bits
    // hold is refused, and the medal keeps its time.
    for (const char* refused : {"nan", "inf", "-inf", "1e30", "-1e30", "-5", "abc", "", "12abc"}) {
        // A new capture for each text, so the count of 1 means one log line per refusal and not a
        // total.
        cLogCapture log;
        named.SetPropertyByName("gold_time", refused);
        // 120 is what the table above wrote to gold_time. Texts such as "12abc", "inf" and "nan"
        // matter here because std::stof would accept them, reading 12 from the first.
        EXPECT_EQ(services->Plain().MedalTime(iLevelHudService::MEDAL_GOLD), 120.0f) << refused;
        EXPECT_EQ(log.Count("The medal time gold_time"), 1) << refused;
    }

    AddScene(R"(<resource type="scene_resource" name="roads_x"><object name="road_0"/></resource>)");
    named.SetPropertyByName("road_load", "roads_x");
    cGameObject* set = named.FindChild("roads_x");
    ASSERT_NE(set, nullptr);
    named.SetPropertyByName("road_load", "roads_x");
    // The same pointer shows that the set was left in place; a set dropped and built again would
    // lose whatever state its objects had.
    EXPECT_EQ(named.FindChild("roads_x"), set) << "the same name keeps the set";
    EXPECT_EQ(named.GetPropertyByName("road_load"), "") << "written only";
}

TEST_F(LevelFormTest, LevelCommandsReachTheCurrentLevel)
{
    cLevel& commanded = MakeLevel();
    // All commands run in one chunk, so an error in one of them would leave the later ones undone
    // and fail their checks too.
    RunScript(R"(
        set_loc_var("a", "5")
        loc = get_loc_var("a") .. "|" .. get_loc_var("never")
        allow_demolish(true) allow_drow(false) set_fall(true)
        start_random_at(90.5) play_time(33)
    )");
    // A variable that was never set reads as empty text. A nil would have raised an error in Lua's
    // ".." and left loc unset.
    EXPECT_EQ(Global("loc"), "5|");
    EXPECT_TRUE(commanded.IsDemolishAllowed());
    EXPECT_FALSE(commanded.IsDrowningAllowed());
    EXPECT_TRUE(commanded.Opening().IsFallEnabled());
    EXPECT_EQ(commanded.Clock().RandomStart(), 90.5f);
    EXPECT_EQ(commanded.Clock().Time(), 33.0f);
}

// The test moves the shade through its states by hand, because the level has to wait for it:
// neither appearing nor disappearing may finish while the shade is still appearing.
TEST_F(LevelFormTest, AppearingWaitsForTheShadeThenArmsTheGoalsWindow)
{
    cLevel& shown = MakeLevel();
    services->Plain().SetShadeState(cGameForm::STATE_APPEARING);
    EXPECT_FALSE(shown.IsAppearFinished(0.1f));
    services->Plain().SetShadeState(cGameForm::STATE_WORKING);
    // Drops the OnLoading entry made when the level was built, so the check below sees only what
    // the end of the appearing runs.
    Global("log");
    EXPECT_TRUE(shown.IsAppearFinished(0.1f)) << "a plain shade is gone once hidden";
    EXPECT_EQ(services->Plain().ShadeState(), cGameForm::STATE_HIDDEN);
    EXPECT_TRUE(shown.Opening().IsFallEnabled()) << "the plain goals window counts as closed at once";
    EXPECT_EQ(Global("log"), "on_goal_closed;");

    // Starting to disappear brings the shade back to its working state at once. The test then sets
    // it to appearing itself to see that the level waits for it.
    shown.SelectState(cGameForm::STATE_DISAPPEARING);
    EXPECT_EQ(services->Plain().ShadeState(), cGameForm::STATE_WORKING);
    services->Plain().SetShadeState(cGameForm::STATE_APPEARING);
    EXPECT_FALSE(shown.IsDisappearFinished(0.1f));
    services->Plain().SetShadeState(cGameForm::STATE_WORKING);
    EXPECT_TRUE(shown.IsDisappearFinished(0.1f));
    EXPECT_EQ(services->Plain().ShadeState(), cGameForm::STATE_HIDDEN);
}

TEST_F(LevelFormTest, LeavingAndResultsFireTheStopEventAndHidingDisablesTheScreen)
{
    cLevel& left = MakeLevel();
    std::vector<cGameObject*> stopped;
    // The level's handler points at this local object, so the level has to be gone, or fire no
    // more stop events, by the time the listener leaves its scope.
    struct cStopListener
    {
        std::vector<cGameObject*>* stopped;
        void OnStop(cGameObject* level) { stopped->push_back(level); }
    } listener{&stopped};
    left.SetEventHandler("on_level_stop", MakeDelegate(&listener, &cStopListener::OnStop));
    Global("log");

    ASSERT_TRUE(services->Plain().FireLevelHandler("on_map"));
    EXPECT_EQ(cLevelSession::LeavingLevel(), &left);
    services->Plain().ShowResults(left.Info(), MakeDelegate(&left, &cLevel::OnResultsClosed));
    EXPECT_TRUE(services->Plain().CloseResults());
    EXPECT_EQ(Global("log"), "OnLevelComplete;");
    // Two entries for two ways out: the first from on_map, the second from closing the results,
    // which calls OnResultsClosed.
    EXPECT_EQ(stopped, (std::vector<cGameObject*>{&left, &left}));

    // The level becomes the building's parent, and the waiting list refers to the building as
    // well. Hide must empty that list, as checked below.
    left.AddWaiting(*new cBuilding("hut", &left));
    services->log.clear();
    left.Hide();
    EXPECT_EQ(left.GetState(), cGameForm::STATE_DISAPPEARING);
    EXPECT_TRUE(left.WaitingList().empty());
    EXPECT_FALSE(services->Plain().IsEnabled());
    EXPECT_EQ(left.Transform().GetLocalMatrix().GetTranslation().z, -300.0f);
    EXPECT_EQ(services->log, (std::vector<std::string>{"screen.SetEnabled 0", "flow.ShowShade"}));
    level.reset();
    // The session only points at the leaving level, so the level's destruction must clear that
    // pointer, or later code would reach a deleted object.
    EXPECT_EQ(cLevelSession::LeavingLevel(), nullptr);
}

// A set-up that fails, or has a command refused, leaves the level without tasks, which count
// as all done, or with the goals it met before it failed: the level must not be won for
// either, and nothing is recorded. The player is offered its restart or the map before any
// goals window, also after a restart that fails again, and a restart whose set-up works plays
// and shows its goals.
TEST_F(LevelFormTest, ALevelWhoseSetUpFailsIsNotWonAndOffersItsRestartOrTheMap)
{
    // The entries fail in different ways: a raised error, a loop that never ends, and a pattern
    // search that spends its time inside a single library call, where Lua's instruction count hook
    // does not run. The last raises no error at all.
    const char* const failures[] = {
        "error('broken set-up')",
        "while true do end",
        "string.find(string.rep('a', 3000), '.-.-.-.-.-b')",
        // A command refused: the set-up goes on without what it asked for.
        "for i = 1, 9 do load_xml('meadow') end",
    };
    // Each failure with no goal set, and after the set-up met its goals.
    std::vector<std::string> setUps;
    // Gives 4 * 2 = 8 set-ups. In the second form the task's target of 1 is met before the
    // failure, and in both forms level_complete() is called first, so a completion has been asked
    // for by the time the set-up fails.
    for (const char* failure : failures)
        for (const char* goals : {"", "set_task('t', 'goal', 1, 0, '') modify_task('t', 1) "})
            setUps.push_back(std::string(goals) + "level_complete() " + failure);
    for (const std::string& setUp : setUps) {
        SCOPED_TRACE(setUp);
        cLevel& failed = MakeLevel();
        std::vector<cGameObject*> stopped;
        struct cStopListener
        {
            std::vector<cGameObject*>* stopped;
            void OnStop(cGameObject* level) { stopped->push_back(level); }
        } listener{&stopped};
        failed.SetEventHandler("on_level_stop", MakeDelegate(&listener, &cStopListener::OnStop));
        // OnTimer asks for the completion again whenever it runs, so the level must go on refusing
        // it after the set-up and not just during it.
        RunScript("function Initialize() " + setUp + " end\nfunction OnTimer() level_complete() end");
        const int32_t points = record.researchPoints;
        cLogCapture log;
        // What the level asks of the screen: the offer, and no goals window before it.
        const auto offeredBeforeGoals = [&] {
            // True only if an offer was made and no goals window was opened earlier in the log.
            // The search for the window ends at the offer, so one opened later does not count.
            const std::vector<std::string>& asked = services->log;
            const auto offer = std::find(asked.begin(), asked.end(), "screen.OfferRestartOrMap");
            return offer != asked.end() && std::find(asked.begin(), offer, "goals.OpenWithCallback") == offer;
        };
        services->log.clear();
        failed.Show();
        EXPECT_TRUE(failed.HasFailedSetUp());
        EXPECT_EQ(log.Count("The location \"meadow\" could not set itself up"), 1);
        // Counted after Show, so the check below needs at least one offer from the updates
        // themselves.
        const int offers = services->Plain().RestartOffers();
        for (int frame = 0; frame < 3; ++frame)
            failed.Update(1.5f);
        EXPECT_EQ(failed.GetState(), cGameForm::STATE_WORKING);
        EXPECT_GT(services->Plain().RestartOffers(), offers) << "the player is told and offered a way on";
        EXPECT_TRUE(offeredBeforeGoals());
        // No stop event has come, so the level did not leave on its own after the failure.
        EXPECT_TRUE(stopped.empty()) << "the player chooses";

        // A restart that fails again is offered the same, again before any goals. Held
        // elsewhere, the script keeps its failing set-up over the restart.
        cResourceHandleOf<cScriptResource> other;
        other.SetByName("meadow");
        services->log.clear();
        ASSERT_TRUE(services->Plain().FireLevelHandler("on_restart"));
        EXPECT_TRUE(failed.HasFailedSetUp());
        failed.Update(1.5f);
        EXPECT_TRUE(offeredBeforeGoals());
        // Without this extra hold, the next restart is free to give up the script's state and load
        // it afresh.
        other.Release();

        // Even a completion that reaches the level is refused.
        failed.Opening().SetStarted(true);
        failed.RequestCompletion();
        EXPECT_EQ(log.Count("whose set-up failed, is refused"), 1);
        EXPECT_FALSE(failed.IsFinished());
        EXPECT_EQ(record.completedLocations.count("meadow"), 0u);
        // Neither a completed location nor research points may come out of the refused completion;
        // the points are compared with those from before Show.
        EXPECT_EQ(record.researchPoints, points);
        EXPECT_FALSE(services->Plain().Results().has_value());

        // A set-up that works the next time plays, with its goals, offered nothing more.
        RunScript("function Initialize() end");
        services->log.clear();
        ASSERT_TRUE(services->Plain().FireLevelHandler("on_restart"));
        EXPECT_FALSE(failed.HasFailedSetUp());
        EXPECT_EQ(std::count(services->log.begin(), services->log.end(), "goals.OpenWithCallback"), 1);
        // Read after the restart, so the update that follows is checked for adding no offer of its
        // own.
        const int restartedOffers = services->Plain().RestartOffers();
        failed.Update(1.5f);
        EXPECT_EQ(services->Plain().RestartOffers(), restartedOffers);
        // The level goes while the listener its handler points at is still in scope, and before
        // the next round builds another level of the same name.
        level.reset();
    }
}

// A script stopped once fails that handler only; stopped call after call it is switched off
// and the level cannot end: the player is offered its restart, which runs the script again
// (also when something else holds the script, so that its state stays), or the map.
TEST_F(LevelFormTest, ALevelWhoseScriptIsSwitchedOffOffersItsRestartOrTheMap)
{
    for (const bool restart : {true, false}) {
        SCOPED_TRACE(restart ? "restart" : "map");
        cLevel& played = MakeLevel();
        // Held elsewhere, the script keeps its state over the restart.
        cResourceHandleOf<cScriptResource> other;
        other.SetByName("meadow");
        const int offersBefore = services->Plain().RestartOffers();
        // The services live through both rounds and keep counting, so the offers are measured from
        // the start of this round.
        const auto offers = [&] { return services->Plain().RestartOffers() - offersBefore; };
        played.Show();
        for (int frame = 0; frame < 3; ++frame)
            played.Update(0.1f);
        ASSERT_EQ(played.GetState(), cGameForm::STATE_WORKING);
        std::vector<cGameObject*> stopped;
        struct cStopListener
        {
            std::vector<cGameObject*>* stopped;
            void OnStop(cGameObject* level) { stopped->push_back(level); }
        } listener{&stopped};
        played.SetEventHandler("on_level_stop", MakeDelegate(&listener, &cStopListener::OnStop));
        // The limit is set only after the level is up and running, so that Show and the first
        // updates are not held to it and only Runaway is stopped by it.
        SetScriptCount(100000);
        RunScript("function Runaway() while true do end end");
        Global("log");
        cLogCapture log;

        EXPECT_FALSE(played.CallScriptFunction("Runaway"));
        EXPECT_TRUE(played.CallScriptFunction("on_goal_closed")) << "one stop fails that call only";
        played.Update(0.1f);
        EXPECT_EQ(offers(), 0);
        // The single stop above was followed by a call that worked. This loop makes the full
        // number of stops in a row, with no successful call between them, which is what switches
        // the script off.
        for (int call = 0; call < cScriptInterface::kStopsBeforeSwitchOff; ++call)
            EXPECT_FALSE(played.CallScriptFunction("Runaway"));
        EXPECT_EQ(log.Count("The script \"meadow\" is switched off"), 1);
        EXPECT_FALSE(played.CallScriptFunction("on_goal_closed"));
        // Just one entry although on_goal_closed was called twice: the call after the switch-off
        // did not reach the script. The global can still be read, since the state itself is kept.
        EXPECT_EQ(Global("log"), "on_goal_closed;");

        // From here each update makes one offer while the script is off: the count goes to 1,
        // stays there while the options window is visible, and goes to 2 once it is hidden.
        played.Update(0.1f);
        EXPECT_EQ(offers(), 1) << "the player is told and offered a way on";
        services->Plain().SetOptionsVisible(true);
        played.Update(0.1f);
        EXPECT_EQ(offers(), 1) << "not under the options window";
        services->Plain().SetOptionsVisible(false);
        played.Update(0.1f);
        EXPECT_EQ(offers(), 2) << "offered while it holds";

        ASSERT_TRUE(services->Plain().FireLevelHandler(restart ? "on_restart" : "on_map"));
        if (restart) {
            // The script's state was held by `other`, so its `log` went on from empty. There is no
            // OnLoading because the level is the same one, started again.
            EXPECT_EQ(Global("log"), "Initialize;on_goal_closed;") << "the script runs again";
            EXPECT_TRUE(stopped.empty());
        } else {
            EXPECT_EQ(stopped, std::vector<cGameObject*>{&played}) << "left for the map";
            EXPECT_EQ(cLevelSession::LeavingLevel(), &played);
        }
        played.Update(0.1f);
        // Both answers end the offers: the restart because the script works again, the way to the
        // map because the level is already leaving.
        EXPECT_EQ(offers(), 2) << "offered no more";
        level.reset();
    }
}

// A level whose script is still loaded from its last run, switched off there, runs the
// script's handlers from its start: OnLoading first.
TEST_F(LevelFormTest, ALevelStartedAgainRunsTheOnLoadingOfAScriptSwitchedOffInItsLastRun)
{
    // This handle keeps the script loaded when the first level is destroyed, so the second level
    // meets the same Lua state with the script still switched off.
    cResourceHandleOf<cScriptResource> other;
    other.SetByName("meadow");
    MakeLevel();
    SetScriptCount(100000);
    RunScript("function Runaway() while true do end end");
    for (int call = 0; call < cScriptInterface::kStopsBeforeSwitchOff; ++call)
        level->CallScriptFunction("Runaway");
    ASSERT_TRUE(level->HasScript());
    // Drops the first level's own OnLoading. The one found after the second MakeLevel can then
    // come only from the new level.
    Global("log");
    level.reset();
    MakeLevel();
    EXPECT_EQ(Global("log"), "OnLoading;");
}

TEST_F(LevelFormTest, ARestartReloadsTheCatalogueAndGivesUpOnlyItsOwnReferenceToTheScript)
{
    for (const bool heldElsewhere : {false, true}) {
        cLevel& restarted = MakeLevel();
        cResourceHandleOf<cScriptResource> other;
        if (heldElsewhere)
            other.SetByName("meadow");
        // A global lives only as long as its Lua state, so it tells after the restart whether the
        // state was kept ("kept") or made anew ("nil").
        RunScript("marker = 'kept'");
        cBuildingCatalogue::Instance()->MarkAvailable("tower");
        Global("log");
        restarted.OnRestart();
        // The mark was set on the catalogue after the level was built, so its loss shows that the
        // restart loaded the catalogue again. This must hold whether or not the script is held
        // elsewhere.
        EXPECT_FALSE(cBuildingCatalogue::Instance()->IsAvailable("tower")) << heldElsewhere;
        EXPECT_EQ(Global("marker"), heldElsewhere ? "kept" : "nil") << "a script nobody else holds runs afresh";
        // on_goal_closed comes with the restart because the plain goals window counts as closed as
        // soon as it is opened.
        EXPECT_EQ(Global("log"), "Initialize;on_goal_closed;") << "no OnLoading again";
        EXPECT_TRUE(restarted.HasScript());
        level.reset();
    }
}

TEST_F(LevelFormTest, ARestartPutsDownTheBuildingInHand)
{
    cLevel& restarted = MakeLevel();
    cBuildingCatalogue::Instance()->MarkAvailable("tower");
    // These two ASSERTs make sure that a building really is in hand; otherwise the null pointer
    // after the restart would prove nothing.
    ASSERT_TRUE(services->Plain().PickTool("tower"));
    ASSERT_NE(services->Plain().Carried(), nullptr);
    restarted.OnRestart();
    EXPECT_EQ(services->Plain().Carried(), nullptr);
    EXPECT_EQ(services->Plain().Mode(), iToolCursorService::MODE_NONE);
}

TEST_F(LevelFormTest, ADrowningShowsTheFigureOfItsKindOnTheOnlyDrownCell)
{
    // Only the scene for the first tourist kind is registered, so TouristFigure(0) exists and
    // TouristFigure(1) is null. The two children let the test see which part of the figure is
    // shown.
    AddScene(R"(<resource type="scene_resource" name="tourist">
      <object name="swimmer"><object name="tourist"/><object name="rescue"/></object></resource>)");
    cLevel& sea = MakeLevel();
    // `drowned` stays nil until the level calls this function, so it shows both that a drowning
    // took place and which figure was passed.
    RunScript("function OnTouristDrow(figure) drowned = figure end");
    cGameObject* figure = sea.TouristFigure(0);
    ASSERT_NE(figure, nullptr);
    EXPECT_FALSE(figure->IsVisible());
    EXPECT_EQ(sea.TouristFigure(1), nullptr) << "its scene is missing";

    sea.DrownTourist();
    EXPECT_EQ(Global("drowned"), "nil") << "no water cell";
    // The cell number is 3 + 2 * 8 = 19. As the only water cell it is the only possible choice, so
    // the column and row below can be checked exactly.
    constexpr int32_t kWater = 19; // column 3, row 2
    sea.GetField().SetCellWater(kWater, true);
    sea.AllowDrowning(false);
    sea.DrownTourist();
    EXPECT_EQ(Global("drowned"), "nil") << "not allowed";

    sea.AllowDrowning(true);
    // The state is set by hand before the drowning starts, to show that starting one does not put
    // it back to its beginning.
    sea.Rescue().SetState(3, true);
    sea.DrownTourist();
    // The script receives the figure as its number in the script object table and not as a
    // pointer, so the two are compared as text.
    EXPECT_EQ(Global("drowned"), std::to_string(cScriptObjectTable::Get().IdOf(figure)));
    EXPECT_EQ(sea.DrowningKind(), 0) << "one tourist kind in play";
    EXPECT_EQ(sea.DrowningColumn(), 3);
    EXPECT_EQ(sea.DrowningRow(), 2);
    EXPECT_EQ(sea.Rescue().State(), 3) << "the rescue under way goes on";
    EXPECT_FALSE(sea.Rescue().GoneUnder());
    EXPECT_TRUE(figure->IsVisible());
    EXPECT_TRUE(figure->FindChild("tourist")->IsVisible());
    EXPECT_FALSE(figure->FindChild("rescue")->IsVisible());
    const cVector3 centre = sea.GetField().CellCenter(3, 2);
    const cVector3 placed = figure->Transform().GetWorldMatrix().GetTranslation();
    EXPECT_EQ(placed.x, centre.x);
    EXPECT_EQ(placed.y, centre.y);
    EXPECT_EQ(placed.z, 0.0f);
}

TEST_F(LevelFormTest, ADialogClosedByItsButtonRunsItsFunctionAndLetsTheLevelGoOn)
{
    // The nesting has to match the path "back/close" used below, which is where the dialog looks
    // for its button.
    AddScene(R"(<resource type="scene_resource" name="tip">
      <object name="back"><object name="close"/></object></resource>)");
    cLevel& paused = MakeLevel();
    RunScript(R"(function OnTipClosed() log = log .. "OnTipClosed;" end)");
    Global("log");
    // The second case has no function name: closing must still let the level go on, but call
    // nothing in the script.
    const struct
    {
        const char* function;
        const char* log;
    } cases[] = {{"OnTipClosed", "OnTipClosed;"}, {"", ""}};
    for (const auto& c : cases) {
        cLevelDialog dialog(paused, "tip", c.function);
        ASSERT_NE(dialog.Form(), nullptr);
        EXPECT_EQ(dialog.Form()->GetParent(), &paused);
        dialog.Form()->Show();
        // The level is paused before the service log is emptied, so the log shows only the call
        // that ends the pause.
        paused.SetPaused(true);
        services->log.clear();
        dialog.Form()->FindByPath("back/close")->FireEvent("on_click");
        EXPECT_EQ(dialog.Form()->GetState(), cGameForm::STATE_DISAPPEARING) << c.function;
        EXPECT_FALSE(paused.IsPaused()) << c.function;
        EXPECT_EQ(services->log, std::vector<std::string>{"screen.SetPaused 0"}) << c.function;
        EXPECT_EQ(Global("log"), c.log) << c.function;
    }
    cLevelDialog formless(paused, "no_such_form", "OnTipClosed");
    EXPECT_EQ(formless.Form(), nullptr);
    // Even a dialog without a form runs its function when it is closed, so a script waiting for
    // that call is not left hanging. A null sender is accepted too.
    formless.OnClose(nullptr);
    EXPECT_EQ(Global("log"), "OnTipClosed;");
}

class LevelScriptTest : public LevelFormTest
{
protected:
    // Runs Lua text in a state made after the level commands exist.
    std::string Probe(const std::string& chunk)
    {
        // Each call makes a state of its own, so Lua globals do not pass from one Probe to the
        // next; only the record, the level and the services do. Setting result to nil first means
        // that a chunk which sets nothing, or fails before it does, gives "nil".
        cTestScript probe("form_probe", "result = nil\n" + chunk);
        cResourceHandleOf<cScriptResource> handle;
        handle.SetByName("form_probe");
        lua_State* state = handle->GetInterface()->GetState();
        lua_getglobal(state, "result");
        // lua_tostring gives null for nil and for booleans, so both are handled before it. Numbers
        // come out as text, and whatever has no text form, such as a table, becomes "?". The text
        // is copied into a std::string before the pop, because Lua keeps it valid only while the
        // value is on the stack.
        const std::string text = lua_isnil(state, -1)            ? "nil"
                                 : lua_isboolean(state, -1)     ? (lua_toboolean(state, -1) ? "true" : "false")
                                 : lua_tostring(state, -1) != nullptr ? lua_tostring(state, -1)
                                                                      : "?";
        lua_pop(state, 1);
        return text;
    }
};

TEST_F(LevelScriptTest, LevelCommandsDoNothingWithoutALevelOrOnceItIsGone)
{
    cLevel& first = MakeLevel();
    // The commands are still registered here, but there is no level for them to act on, and
    // reading a variable then gives nil and not empty text.
    cLevelScript::Instance()->SetLevel(nullptr);
    EXPECT_EQ(Probe(R"(allow_demolish(true) result = get_loc_var("x"))"), "nil");
    EXPECT_FALSE(first.IsDemolishAllowed());

    // The second level registers the commands for itself and takes them away when it goes. Making
    // the first level current again therefore does not bring them back.
    auto second = std::make_unique<cLevel>("meadow");
    second.reset();
    EXPECT_EQ(cLevelScript::Instance()->Level(), nullptr) << "the current level went";
    // The commands went with the level that registered them, so they reach no other.
    cLevelScript::Instance()->SetLevel(&first);
    EXPECT_EQ(Probe(R"(allow_demolish(true) set_loc_var("x", "1") result = get_loc_var("x"))"), "nil");
    EXPECT_FALSE(first.IsDemolishAllowed());
}

TEST_F(LevelScriptTest, ParamsMoveTheRecordAndTheCounters)
{
    MakeLevel();
    record.levelPeople = 3;
    record.wealth = 10;
    // Wealth starts at 10, so adding 5 gives 15. "fame" is no known name: adding to it does
    // nothing and reading it gives 0.
    EXPECT_EQ(Probe(R"(
        add_param("money", 300) add_param("materials", 12) add_param("workers", 4) add_param("wealth", 5)
        add_param("fame", 9)
        result = get_param("money") .. " " .. get_param("materials") .. " " .. get_param("workers") .. " " ..
                 get_param("wealth") .. " " .. get_param("max_tourist") .. " " .. get_param("fame")
    )"),
              "300 12 4 15 0 0");
    // The workers parameter is more than a number in the record: four workers added means four
    // worker objects on the screen.
    EXPECT_EQ(services->Plain().Workers().Workers().size(), 4u);

    // Taking 5 from 3 people would give -2; the count stops at 0 in both the record and the
    // counter on the screen.
    Probe(R"(add_people(-5))");
    EXPECT_EQ(record.levelPeople, 0);
    EXPECT_EQ(services->Plain().People(), 0);
    Probe(R"(add_people(4))");
    EXPECT_EQ(record.levelPeople, 4);
    EXPECT_EQ(services->Plain().People(), 4);

    // Past the int range the counters stop at its ends instead of wrapping.
    record.wealth = 2147483000;
    record.levelPeople = 2147483000;
    Probe(R"(add_param("wealth", 2147483647) add_people(2147483647))");
    EXPECT_EQ(record.wealth, 2147483647);
    EXPECT_EQ(record.levelPeople, 2147483647);
    record.wealth = -2147483000;
    Probe(R"(add_param("wealth", -2147483648))");
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest value
    // cannot be written directly as an int literal.
    EXPECT_EQ(record.wealth, -2147483647 - 1);
}

TEST_F(LevelScriptTest, LocationsAndTasksAnswerWhetherTheyAreComplete)
{
    MakeLevel();
    record.completedLocations["location2"].medal = 4;
    // The rows run in order on one record and build on each other. With no task set the level
    // counts as complete; task "a" then needs 3, is still open at 2, and is complete at 3. The
    // later attempt to set it back to 1 changes nothing.
    const struct
    {
        const char* chunk;
        const char* result;
    } cases[] = {
        {"result = is_level_completed(7)", "false"},
        {"result = is_level_completed(2)", "true"},
        {"set_level_complete(2) result = is_level_completed(2)", "true"},
        {"set_level_complete(3) result = is_level_completed(3)", "true"},
        {"result = is_level_completed()", "true"},
        {R"(set_task("a", "Build", 3, 0, "") result = is_level_completed())", "false"},
        {R"(modify_task("a", 2) result = is_level_completed())", "false"},
        {R"(modify_task("a", 3) modify_task("a", 1) result = is_level_completed())", "true"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Probe(c.chunk), c.result) << c.chunk;
    // Asking about an unknown location adds an entry with medal 0 to the record, so an entry alone
    // does not mean that the location was completed.
    ASSERT_EQ(record.completedLocations.count("location7"), 1u) << "asked once, saved as not completed";
    EXPECT_EQ(record.completedLocations.at("location7").medal, 0);
    EXPECT_EQ(record.completedLocations["location2"].medal, 1) << "even over gold";
    EXPECT_EQ(record.completedLocations["location3"].medal, 1);
    EXPECT_EQ(record.tasks["a"].current, 3) << "a complete task stays";

    // Opens a second task that is not met, so that the change to "true" afterwards can come only
    // from ForceComplete.
    record.tasks["b"].target = 1;
    EXPECT_EQ(Probe("result = is_level_completed()"), "false");
    services->Plain().ForceComplete();
    EXPECT_EQ(Probe("result = is_level_completed()"), "true");
}

// The screen has three places for goals: a fourth could never be seen, so it is refused
// and cannot hold the level open.
TEST_F(LevelScriptTest, ATaskPastTheThirdIsRefusedWithALogLineAndHoldsNothingOpen)
{
    MakeLevel();
    cLogCapture log;
    // Tasks "a", "b" and "c" reach their targets with 2. Had "d" been accepted, it would stand at
    // 1 of 2 and the answer would be "false". Changing "d" or the unknown "e" must not create a
    // task either.
    EXPECT_EQ(Probe(R"(
        for _, id in ipairs({"a", "b", "c", "d"}) do set_task(id, "buildings", 2, 1, "goal_" .. id) end
        set_task("b", "buildings", 1, 1, "goal_b")
        for _, id in ipairs({"a", "b", "c"}) do modify_task(id, 2) end
        modify_task("d", 1) modify_task("e", 1)
        result = is_level_completed()
    )"),
              "true");
    std::vector<std::string> ids;
    for (const auto& [id, task] : record.tasks)
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(record.tasks["b"].target, 1) << "a task set again keeps its place";
    EXPECT_EQ(log.Count("set_task \"d\""), 1);
}

TEST_F(LevelScriptTest, LoadLevelHidesTheRunningLevelAndMakesTheNewOneCurrentAtOnce)
{
    cLevel& running = MakeLevel();
    cLevelInfo dune;
    dune.name = "dune";
    dune.researchByMedal = {0, 1, 2, 3, 4};
    services->Plain().AddLevelInfo(dune);
    Probe(R"(load_level("dune"))");
    cLevel* loaded = cLevelScript::Instance()->Level();
    ASSERT_NE(loaded, nullptr);
    // The level made by load_level is handed over here: the test owns it from now on and deletes
    // it when the test ends.
    std::unique_ptr<cLevel> owned(loaded);
    EXPECT_NE(loaded, &running);
    EXPECT_EQ(loaded->GetName(), "dune");
    EXPECT_EQ(loaded->Info().ResearchPointsFor(cLevelInfo::RESULT_GOLD), 4);
    EXPECT_EQ(cLevelSession::ShownLevel(), loaded);
    EXPECT_EQ(running.GetState(), cGameForm::STATE_DISAPPEARING);
    EXPECT_EQ(loaded->GetParent(), nullptr) << "attached by the scene's next update";

    // The new level's commands replace the old one's.
    Probe(R"(allow_demolish(true))");
    EXPECT_TRUE(loaded->IsDemolishAllowed());
    EXPECT_FALSE(running.IsDemolishAllowed());

    m_manager->Update(0.0f);
    EXPECT_EQ(loaded->GetParent(), m_manager->GetDefaultCamera());
    EXPECT_NE(loaded->GetState(), cGameForm::STATE_HIDDEN) << "shown once attached";
    // Taken off the camera first, so it is no longer the camera's child when `owned` deletes it.
    loaded->SetParent(nullptr, false);
}

TEST_F(LevelScriptTest, LoadLevelTakesTheRecordFromTheIslandMapsRecords)
{
    MakeLevel();
    cLevelInfoMap records;
    cLevelInfo& dune = records.Get("dune");
    dune.incomeByMedal = {0, 10, 20, 30, 40};
    dune.researchByMedal = {0, 1, 2, 3, 4};
    dune.island = 2;
    // The stand-in's record of the same name must not be the one taken.
    cLevelInfo standIn;
    standIn.name = "dune";
    standIn.researchByMedal = {0, 9, 9, 9, 9};
    services->Plain().AddLevelInfo(standIn);
    cLevelScript* registry = cLevelScript::Instance();
    registry->SetLocationRecords(&records);
    // The records go before the registry does: it must not keep them.
    struct sForget
    {
        cLevelInfoMap* records;
        ~sForget() { cLevelScript::Instance()->ForgetLocationRecords(records); }
    } forget{&records};
    // Declared last of these locals, so the loaded levels are destroyed first, while the records
    // and the registry's pointer to them still stand.
    std::vector<std::unique_ptr<cLevel>> loaded;

    Probe(R"(load_level("dune"))");
    loaded.emplace_back(registry->Level());
    ASSERT_NE(loaded.back().get(), nullptr);
    // The arrays are indexed by medal: gold is entry 4, giving 4 points, and silver is entry 3,
    // giving an income of 30. The record held by the services would have given 9 points.
    EXPECT_EQ(loaded.back()->Info().ResearchPointsFor(cLevelInfo::RESULT_GOLD), 4);
    EXPECT_EQ(loaded.back()->Info().IncomeFor(cLevelInfo::RESULT_SILVER), 30);
    EXPECT_EQ(loaded.back()->Info().island, 2);

    // A level the map does not know gets the lookup defaults, and its record stays with the map.
    AddLevelScene("nowhere");
    AddDescription("nowhere");
    Probe(R"(load_level("nowhere"))");
    loaded.emplace_back(registry->Level());
    ASSERT_NE(loaded.back().get(), loaded.front().get());
    EXPECT_EQ(loaded.back()->GetName(), "nowhere");
    EXPECT_EQ(loaded.back()->Info().island, -1);
    EXPECT_EQ(loaded.back()->Info().requiredMoney, -1);
    // Looking up an unknown level leaves an entry with the default values in the map, and that
    // entry is still there afterwards.
    const cLevelInfo* kept = records.Find("nowhere");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->requiredLevel, -1);

    // Another map's records stay; its own go with it.
    registry->ForgetLocationRecords(nullptr);
    // The records are forgotten only when the pointer passed in is the one held, so a map that
    // goes away late cannot clear the records of the map that replaced it.
    EXPECT_EQ(registry->LocationRecords(), &records);
    registry->ForgetLocationRecords(&records);
    EXPECT_EQ(registry->LocationRecords(), nullptr);
}

TEST_F(LevelScriptTest, LoadLevelRefusesANameWithoutALevelAndTheRunningLevelGoesOn)
{
    cLevel& running = MakeLevel();
    AddLevelScene("sceneonly");
    AddDescription("textonly");
    // The bad calls fall into four groups: no usable name, a name with neither scene nor
    // description, a name with just one of the two, and a name containing a path. "dune" itself
    // exists, so the last three calls are refused for the path in front of it.
    for (const char* call : {R"(load_level(""))", "load_level()", "load_level(5)", "load_level({})",
                             R"(load_level("nowhere"))", R"(load_level("sceneonly"))", R"(load_level("textonly"))",
                             R"(load_level("../dune"))", R"(load_level("levels/dune"))", R"(load_level("c:dune"))"}) {
        cLogCapture log;
        Probe(call);
        EXPECT_EQ(cLevelScript::Instance()->Level(), &running) << call;
        EXPECT_NE(running.GetState(), cGameForm::STATE_DISAPPEARING) << call << ": not hidden";
        EXPECT_EQ(log.Count("load_level: there is no level"), 1) << call;
    }
}

TEST_F(LevelScriptTest, ALevelThatLoadsItselfAsItIsBuiltIsRefusedThere)
{
    MakeLevel();
    // Made once the registry's commands exist.
    cTestScript dune("dune", R"(function OnLoading() load_level("dune") end)");
    cLogCapture log;
    Probe(R"(load_level("dune"))");
    std::unique_ptr<cLevel> loaded(cLevelScript::Instance()->Level());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetName(), "dune");
    EXPECT_EQ(log.Count("while a level is being built is refused"), 1) << "one level, not a nest of them";
}

// The running level gives way only once the starter knows the new one starts: it is still
// playing when the starter gets the location.
TEST_F(LevelScriptTest, LoadLevelHandsTheLocationToTheGamesStarterWhileTheRunningLevelPlays)
{
    cLevel& running = MakeLevel();
    cLevelInfo dune;
    dune.name = "dune";
    dune.island = 3;
    services->Plain().AddLevelInfo(dune);
    std::vector<std::string> starts;
    // The starter only notes what it was given and the state of the running level at that moment;
    // it builds nothing. It captures `starts` and `running` by reference, so it must not outlive
    // this test.
    cLevelScript::Instance()->SetLevelStarter([&](const std::string& name, const cLevelInfo& info) {
        starts.push_back(name + " island " + std::to_string(info.island) + " after state " +
                         std::to_string(running.GetState()));
    });
    // Removes the starter however the test ends. Being declared after `starts`, it runs before the
    // list that the starter writes to is destroyed.
    struct sClear
    {
        ~sClear() { cLevelScript::Instance()->SetLevelStarter({}); }
    } clear;
    Probe(R"(load_level("dune"))");
    EXPECT_EQ(starts, std::vector<std::string>{"dune island 3 after state " +
                                               std::to_string(running.GetState())});
    EXPECT_NE(running.GetState(), cGameForm::STATE_DISAPPEARING);
    EXPECT_EQ(cLevelScript::Instance()->Level(), &running) << "the starter builds the level";
}

TEST_F(LevelScriptTest, SetVarSetsAPropertyOfALiveObjectOrOfItsDescendant)
{
    MakeLevel();
    auto* sign = new cGameObject("sign", Root());
    auto* label = new cGameObject("label", new cGameObject("board", sign));
    // The id is kept as text because it is used again after the object has been deleted.
    const std::string id = std::to_string(cScriptObjectTable::Get().IdOf(sign));
    Probe("set_var(" + id + R"(, "caption", "Open"))");
    Probe("set_var(" + id + R"(, "caption", "Sale", "board/label"))");
    // The path leads to no object. The two checks below show that the value then goes neither to
    // the sign nor to the label.
    Probe("set_var(" + id + R"(, "caption", "Lost", "board/none"))");
    EXPECT_EQ(sign->GetPropertyByName("caption"), "Open");
    EXPECT_EQ(label->GetPropertyByName("caption"), "Sale");

    delete sign;
    Probe("set_var(" + id + R"(, "caption", "Stale"))"); // an id of a deleted object does nothing
    Probe(R"(set_var(0, "caption", "None"))");
}

} // namespace
