// A level laid out from description XML: its settings, available types, buildings, cells
// and timed events, on a headless 8 x 5 field.
#include "RecordingScreenServices.h"
#include "script/TestScript.h"
#include "support/LogCapture.h"
#include "support/SceneFixtures.h"
#include "support/TempFolder.h"

#include "core/Singleton.h"
#include "framework/SceneManager.h"
#include "resource/XmlResource.h"
#include "script/ScriptArgs.h"
#include "script/ScriptServer.h"
#include "sim/Building.h"
#include "sim/BuildingCatalogue.h"
#include "sim/LevelEvent.h"
#include "sim/LevelSession.h"
#include "sim/PlayerProgress.h"
#include "sim/Worker.h"

#include <memory>

namespace {

// The level scene's "field": 8 x 5 cells of 10 units.
class cDescriptionTestField : public cGameObject
{
public:
    cDescriptionTestField(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
    {
        // 80 x 50 units over the 8 x 5 cells of the "bay" scene give cells of 10 units. Change the
        // bounds and the width and height there together.
        Transform().SetLocalBounds(cBoundingBox({0, 0, 0}, {80, 50, 0}));
    }
};
// Valid indices run from 0 to 39, row by row: index = row * 8 + column, so 13 is column 5 of row
// 1. 40 is the first index past the end.
constexpr int32_t kDescriptionFieldCells = 40;

// "hut" 1 x 1, "villa" 2 x 2; the cell types "sand" and "grass".
const char* const kDescriptionCatalogueXml = R"(<catalogue><building_config>
  <building name="hut" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
  <building name="villa" size="2, 2" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
</building_config><cell_type_values>
  <cell_type_value cell_type="sand" value="10"/><cell_type_value cell_type="grass" value="5"/>
</cell_type_values></catalogue>)";

// describe(name): what load_xml will do, as a command of the test's own.
void DescribeCommand(cScriptArgs* args)
{
    // Position 1 holds the first argument the script passes, here "opening".
    std::string name;
    args->GetString(1, name);
    // The result of ShownLevel() is used unchecked, so the script may call this only while a level
    // is shown, as it is when Show() or Init() runs Initialize.
    cLevelSession::ShownLevel()->LoadXml(name);
}

const char* const kDescribingScript = R"(
function Initialize() describe("opening") end
)";

// An event as "time duration: target, target".
std::string DescribeEvent(const cLevelEvent& event)
{
    // Both times are cut to whole numbers, so a duration of 7.5 would read as 7. An empty target
    // still adds its space: "0 0: " means one empty target, while "0 0:" would mean none.
    std::string text = std::to_string(int(event.period)) + " " + std::to_string(int(event.duration)) + ":";
    for (const std::string& target : event.targets)
        text += " " + target;
    return text + (event.repeat ? " repeats" : "");
}

// Gives each test a fresh scene manager, catalogue text, player record and level "bay". Tests feed
// it XML through Load() and read the result back from the level, its field and the recorded screen
// calls.
class LevelDescriptionTest : public ::testing::Test
{
protected:
    // The order matters: the field's type is registered before the scene that uses it, and the
    // scenes, the building_config text, the current record and the screen services are all in
    // place before the level is built.
    void SetUp() override
    {
        m_manager = new cSceneManager(sSceneSetup{false});
        m_manager->Factory().Register("description_test_field", &CreateObjectOf<cDescriptionTestField>);
        record.MakeCurrent();
        services = std::make_unique<cRecordingScreenServices>(*m_manager->GetRoot());
        AddScene(R"(<resource type="scene_resource" name="bay">
          <description_test_field name="field" width="8" height="5"/></resource>)");
        AddScene(R"(<resource type="scene_resource" name="buildings">
          <object name="hut"/><object name="villa"/></resource>)");
        AddXml("building_config", kDescriptionCatalogueXml);
        cLevelEventTypes* types = cLevelEventTypes::Instance();
        // The event registry outlives a single test, and adding the standard kinds again would
        // append a second set under new indices. So they are added only when a standard name is
        // not found yet.
        if (types->IndexOf("building_sale") < 0)
            types->AddStandardKinds();
        level = std::make_unique<cLevel>("bay");
        // Drops what building the level recorded, so that a test can compare the log with exactly
        // the calls its own load makes.
        services->log.clear();
    }
    // Takes things down in reverse: the level goes first, while the services, catalogue and scenes
    // it was built on still stand, and the scene manager goes last.
    void TearDown() override
    {
        level.reset();
        m_script.reset();
        // The script server is not destroyed here, so the command is overwritten with an empty
        // delegate and no longer leads to DescribeCommand once the test is over.
        cScriptServer::Instance()->RegisterCommand("describe", cDelegateRef());
        services.reset();
        // Destroyed so that the catalogue of one test, with its available types, does not carry
        // over into the next. Get() is checked first, as there may be no catalogue to destroy.
        if (cBuildingCatalogue* catalogue = cBuildingCatalogue::Get())
            DestroySingleton(catalogue);
        for (auto& scene : m_scenes)
            scene->Unregister();
        for (auto& xml : m_xml)
            xml->Unregister();
        DestroySingleton(m_manager);
    }

    void AddScene(const std::string& xml)
    {
        m_scenes.push_back(CompileSceneXml(xml));
        m_scenes.back()->Register();
    }
    // Registers the text as the XML resource of that name.
    void AddXml(const std::string& name, const std::string& text)
    {
        // The text goes through a real file in the temporary folder. m_folder is declared before
        // m_xml, so it is destroyed after the resources that were given its files.
        m_xml.push_back(std::make_unique<cXmlResource>(
            name, cResourceSource(cCountedRef<cStream>(), m_folder.WriteFile(name + ".xml", text), "", false)));
        m_xml.back()->Register();
    }
    // Loads a description whose root holds the sections.
    bool Load(const std::string& sections)
    {
        // m_xml grows with every AddXml, so each load gets a name of its own. SetUp has already
        // added building_config, which makes the first one "description_1" and the next
        // "description_2".
        const std::string name = "description_" + std::to_string(m_xml.size());
        AddXml(name, "<level>" + sections + "</level>");
        // Passes on whether the description was loaded. Tests that look at the outcome instead
        // ignore it.
        return level->LoadXml(name);
    }
    // A level whose script's Initialize loads the description "opening".
    void UseDescribingScript()
    {
        // The command is registered before the script that calls it exists. The level is then
        // built anew, because the one from SetUp was made before there was a script named "bay".
        cScriptServer::Instance()->RegisterCommand("describe", MakeDelegate(&DescribeCommand));
        m_script = std::make_unique<cTestScript>("bay", kDescribingScript);
        level = std::make_unique<cLevel>("bay");
    }
    std::vector<std::string> Events(const std::vector<cLevelEvent*>& events) const
    {
        std::vector<std::string> texts;
        for (const cLevelEvent* event : events)
            texts.push_back(DescribeEvent(*event));
        return texts;
    }
    cField& Field() { return level->GetField(); }
    // Null when the cell is empty or holds something that is not a cBuilding. Each cell a building
    // covers gives the same pointer, which lets tests compare two cells to prove one building.
    cBuilding* BuildingAt(int32_t cell) { return dynamic_cast<cBuilding*>(Field().BuildingAtCell(cell)); }

    cPlayerProgress record;
    std::unique_ptr<cRecordingScreenServices> services;
    std::unique_ptr<cLevel> level;

private:
    // Not a smart pointer, because TearDown hands it to DestroySingleton.
    cSceneManager* m_manager = nullptr;
    cTempFolder m_folder;
    std::vector<std::unique_ptr<cSceneResource>> m_scenes;
    std::vector<std::unique_ptr<cXmlResource>> m_xml;
    std::unique_ptr<cTestScript> m_script;
};

using Texts = std::vector<std::string>;

// Records merge when both time and type agree, and the targets are gathered in document order. The
// first record's duration wins: durations 8 and 9 at time 30 become "30 8: 12 40".
TEST_F(LevelDescriptionTest, EventsOfOneTimeAndTypeBecomeOneEventInDocumentOrder)
{
    // Records of one time beyond the first 32 keep their order too.
    std::string many, evenTargets = "5 0:", oddTargets = "5 0:";
    // Even numbers are building_sale and odd ones sale_by_type, all at time 5. The 40 records must
    // collapse into two events, targets 0 2 ... 38 and then 1 3 ... 39, with the even one first
    // because its type is met first.
    for (int i = 0; i < 40; ++i) {
        many += R"(<e time="5" type=")" + std::string(i % 2 ? "sale_by_type" : "building_sale") + R"(" target=")" +
                std::to_string(i) + R"("/>)";
        (i % 2 ? oddTargets : evenTargets) += " " + std::to_string(i);
    }
    // A record with an unregistered type or a time of "nan" is dropped and its neighbour still
    // loads. A record without time, duration or target gets 0, 0 and one empty target.
    const struct
    {
        const char* name;
        std::string events;
        Texts expected;
    } cases[] = {
        {"same time and type",
         R"(<sale time="30" duration="8" type="building_sale" target="12"/>
            <sale time="30" duration="9" type="building_sale" target="40"/>)",
         {"30 8: 12 40"}},
        {"other type",
         R"(<a time="30" type="building_sale" target="12"/><b time="30" type="sale_by_type" target="hut"/>)",
         {"30 0: 12", "30 0: hut"}},
        {"sorted by time, stable",
         R"(<a time="30" type="building_sale" target="a"/><b time="10" type="building_sale" target="b"/>
            <c time="30" type="building_sale" target="c"/>)",
         {"10 0: b", "30 0: a c"}},
        {"two sections sorted and merged together",
         R"(<a time="30" type="building_sale" target="a"/></events>
            <events><b time="10" type="building_sale" target="b"/><c time="30" type="building_sale" target="c"/>)",
         {"10 0: b", "30 0: a c"}},
        {"defaults", R"(<a type="building_sale"/>)", {"0 0: "}},
        {"unregistered type", R"(<a time="3" type="meteor" target="1"/><b time="3" type="building_sale" target="2"/>)",
         {"3 0: 2"}},
        {"not a number", R"(<a time="nan" type="building_sale" target="1"/><b time="2" type="building_sale"/>)",
         {"2 0: "}},
        {"beyond 32 of one time", many, {evenTargets, oddTargets}},
    };
    for (const auto& c : cases) {
        // The two-sections case closes this element and opens another inside its own text, so the
        // wrapping here yields two complete events sections.
        Load("<events>" + c.events + "</events>");
        EXPECT_EQ(Events(level->TimedEvents()), c.expected) << c.name;
        // Compares the pointers, not the texts: the pending list must hold the very same event
        // objects in the same order.
        EXPECT_EQ(level->PendingEvents(), level->TimedEvents()) << c.name;
    }
}

// An attribute may appear twice, and the later one is applied over the earlier: water "True" then
// "yes" ends as no water. Only the exact spelling "True" counts, so "true" and "TRUE" act as
// false.
TEST_F(LevelDescriptionTest, CellAttributesApplyInDocumentOrderAndOnlyTrueIsTrue)
{
    // Road takes effect only on a cell that is still available and dry, so after water or
    // unavailable the kind stays CellFree. A false cell type clears only itself: sand="no" leaves
    // grass alone, while sand="False" after sand="True" empties the type.
    const struct
    {
        const char* attributes;
        bool available;
        bool water;
        const char* cellType;
        int32_t kind;
    } cases[] = {
        {R"(water="True")", true, true, "", CellFree},
        {R"(water="True" water="yes")", true, false, "", CellFree},
        {R"(water="true" unavailable="TRUE")", true, false, "", CellFree},
        {R"(unavailable="True" road="True")", false, false, "", CellFree},
        {R"(road="True" bogus="True")", true, false, "", CellRoad},
        {R"(water="True" road="True")", true, true, "", CellFree},
        {R"(sand="True" grass="True")", true, false, "grass", CellFree},
        {R"(grass="True" sand="no")", true, false, "grass", CellFree},
        {R"(sand="True" sand="False")", true, false, "", CellFree},
    };
    int32_t cell = 0;
    for (const auto& c : cases) {
        // The index is written last, which also shows that attributes standing before it still
        // reach the right cell.
        const std::string element = "<cell " + std::string(c.attributes) + " index=\"" + std::to_string(cell) + "\"/>";
        Load("<cells>" + element + "</cells>");
        const FieldCell& got = Field().Cell(cell);
        EXPECT_EQ(got.available, c.available) << c.attributes;
        EXPECT_EQ(got.water != 0, c.water) << c.attributes;
        EXPECT_EQ(got.cellType, c.cellType) << c.attributes;
        EXPECT_EQ(got.kind, c.kind) << c.attributes;
        // Every case gets a cell of its own, so nothing set by an earlier case can leak into the
        // next.
        ++cell;
    }
    EXPECT_TRUE(level->WorkCells().empty());

    // Work cells are listed again by every load that names them.
    for (int load = 0; load < 2; ++load)
        Load(R"(<cells><cell index="13" work="True"/><cell index="14" work="yes"/></cells>)");
    // Cell 13 is column 5, row 1, hence left 5, top 1 and the exclusive right 6, bottom 2. It
    // appears twice because the list grows with each load; cell 14 is missing because "yes" is not
    // "True".
    EXPECT_EQ(std::vector<CellRect>(level->WorkCells().begin(), level->WorkCells().end()),
              (std::vector<CellRect>{{5, 1, 6, 2}, {5, 1, 6, 2}}));
}

// A refused element must not stop the ones after it: the hut on cell 5 comes last in its section,
// behind four refusals, and still has to stand.
TEST_F(LevelDescriptionTest, IndicesOutsideTheFieldAndUnknownTypesAreRefused)
{
    cLogCapture log;
    Load(R"(<buildings><building index="3" type="villa"/><building index="-1" type="hut"/>
              <building index="40" type="hut"/><building index="0" type="castle"/>
              <building index="12" type="hut"/><building index="5" type="hut"/></buildings>
            <cells><cell index="-1" unavailable="True"/><cell index="2" water="True" index="-4"/>
              <cell index="40" unavailable="True"/></cells>)");
    // The villa takes 3, 4, 11 and 12; the hut on 12 finds its cell taken.
    ASSERT_EQ(Field().Buildings().size(), 2u);
    EXPECT_EQ(BuildingAt(12), BuildingAt(3));
    EXPECT_EQ(BuildingAt(5)->GetName(), "hut");
    // The three are the buildings at -1 and 40 and the cell at 40. The cell elements ending up
    // with -1 and -4 are not logged.
    EXPECT_EQ(log.Count("outside the field"), 3);
    EXPECT_EQ(log.Count("the catalogue has no such type"), 1);
    EXPECT_EQ(log.Count("cell 12 is taken"), 1);
    // A negative cell index drops its element without a word.
    for (int32_t cell = 0; cell < kDescriptionFieldCells; ++cell) {
        // Cell 2 is covered here as well: its water came between a good index and a later -4, and
        // the negative index discards the whole element.
        EXPECT_TRUE(Field().Cell(cell).available) << cell;
        EXPECT_EQ(Field().Cell(cell).water, 0) << cell;
    }
}

// Without player_own a building belongs to the player, and without cost its range is 1000 to
// 10000. A written player_own other than "True" takes the ownership away, and a single cost sets
// both ends of the range.
TEST_F(LevelDescriptionTest, BuildingsStandFinishedWithTheirAttributesInDocumentOrder)
{
    Load(R"(<buildings>
      <building index="0" type="hut" player_own="True" cost="700" upgrade="2"/>
      <building index="2" type="hut" player_own="true"/>
      <building index="4" type="hut" player_own="True" player_own="False" cost="10" cost="30" event_type="x"/>
      <building type="villa" index="21"/>
    </buildings>)");
    // On cell 4 the last of each doubled attribute counts: player_own ends as False, and cost ends
    // as 30 for minimum and maximum alike. On cell 21 the type stands before the index, which must
    // make no difference.
    const struct
    {
        int32_t cell;
        bool owned;
        int32_t minCost;
        int32_t maxCost;
    } cases[] = {{0, true, 700, 700}, {2, false, 1000, 10000}, {4, false, 30, 30}, {21, true, 1000, 10000}};
    for (const auto& c : cases) {
        cBuilding* building = BuildingAt(c.cell);
        ASSERT_NE(building, nullptr) << c.cell;
        EXPECT_EQ(building->IsPlayerOwn(), c.owned) << c.cell;
        EXPECT_EQ(building->MinCost(), c.minCost) << c.cell;
        EXPECT_EQ(building->MaxCost(), c.maxCost) << c.cell;
    }
    // The villa's top left cell 21 is column 5, row 2. Being 2 x 2 it also covers 22, 29 and 30,
    // so the opposite corner must give the same building.
    EXPECT_EQ(BuildingAt(30), BuildingAt(21));
    // Placed as already built: nobody is sent to build them.
    for (const std::string& line : services->log)
        EXPECT_EQ(line.find("SendWorkers"), std::string::npos) << line;
}

TEST_F(LevelDescriptionTest, SettingsReachTheNamedVariablesAndTheCountersShowThem)
{
    // The road speed is a static of cWorker, shared by every level in the process. It is put back
    // below so that later tests do not run with 3.
    const float savedRoadSpeed = cWorker::sRoadSpeed;
    Load(R"(<settings money="1200" workers="4" materials="35" drown_probability="12.5" road_speed="3"
                      motto="sunny"/><available_building_types><building name="hut"/><building name="villa"/>
            </available_building_types>)");
    EXPECT_EQ(record.levelMoney, 1200);
    EXPECT_EQ(record.levelWorkers, 4);
    EXPECT_EQ(record.levelMaterials, 35);
    EXPECT_FLOAT_EQ(level->Clock().DrownProbability(), 12.5f);
    EXPECT_FLOAT_EQ(cWorker::sRoadSpeed, 3.0f);
    cWorker::sRoadSpeed = savedRoadSpeed;
    // An attribute that matches no known setting is kept as a property of the level under its own
    // name.
    EXPECT_EQ(level->GetPropertyByName("motto"), "sunny");
    // The settings have already written the record, so the HUD calls add 0 and only bring the
    // display up to date. The counter line below still reads 1200, 35 and 4/4.
    EXPECT_EQ(services->log, (Texts{"screen.RefreshPages", "screen.RefreshPages", "hud.AddMoney 0 1",
                                    "hud.AddMaterials 0", "hud.AddWorkers 0"}));
    EXPECT_EQ(services->Plain().CounterLine(), "money 1200  materials 35  workers 4/4");
    // The pointer is fetched once and used after the later loads too: they change which types are
    // available but keep the same catalogue object.
    const cBuildingCatalogue* catalogue = cBuildingCatalogue::Get();
    EXPECT_TRUE(catalogue->IsAvailable("hut"));
    EXPECT_TRUE(catalogue->IsAvailable("villa"));

    // Each load replaces the available types and the events, also when its resource is missing.
    Load(R"(<available_building_types><building name="villa"/></available_building_types>
            <events><e time="9" type="building_sale"/></events>)");
    EXPECT_FALSE(catalogue->IsAvailable("hut"));
    EXPECT_TRUE(catalogue->IsAvailable("villa"));
    cLogCapture log;
    // A failed load is not a no-op. It returns false and logs, yet villa and the time 9 event from
    // the previous load are gone afterwards.
    EXPECT_FALSE(level->LoadXml("nowhere"));
    EXPECT_EQ(log.Count("has no description \"nowhere\""), 1);
    EXPECT_FALSE(catalogue->IsAvailable("villa"));
    EXPECT_TRUE(level->TimedEvents().empty());
    EXPECT_TRUE(level->PendingEvents().empty());
}

// Follows one level through three loads: by the script during Show(), directly while in play, and
// by the script again on a restart. After each, the pending list must match the newest description
// alone.
TEST_F(LevelDescriptionTest, EventsLoadedWhileInitialisingOrInPlayArePendingAtOnce)
{
    AddXml("opening", R"(<level><events><e time="20" type="building_sale" target="1"/>
                         <e time="10" type="sale_by_type" target="hut"/></events>
                         <buildings><building index="9" type="hut"/></buildings></level>)");
    UseDescribingScript();
    // Show() runs the script's Initialize, which calls describe("opening"), so the resource and
    // the command must both be registered by now.
    level->Show();
    EXPECT_EQ(Events(level->PendingEvents()), (Texts{"10 0: hut", "20 0: 1"}));
    ASSERT_NE(BuildingAt(9), nullptr);

    // A reload in play: the old events are gone, and the pending list holds none of them.
    Load(R"(<events><e time="50" duration="4" type="building_sale" target="9"/></events>)");
    EXPECT_EQ(Events(level->TimedEvents()), (Texts{"50 4: 9"}));
    EXPECT_EQ(Events(level->PendingEvents()), (Texts{"50 4: 9"}));

    // A restart runs Initialize again: the opening's events, and its building once.
    level->Init();
    EXPECT_EQ(Events(level->PendingEvents()), (Texts{"10 0: hut", "20 0: 1"}));
    // The hut of the first run must be cleared before Initialize places it again on cell 9,
    // leaving one building and not two.
    EXPECT_EQ(Field().Buildings().size(), 1u);
}

// An event kind whose action loads the description its target names, as a level script
// may do from an event's callback.
class cReloadingTestEvent : public cLevelEvent
{
public:
    using cLevelEvent::cLevelEvent;
    static cLevelEvent* Create(cLevel& level) { return new cReloadingTestEvent(level); }
    bool Condition(const std::string&) override { return true; }
    // Replaces the level's event list while this very event is being stepped from it, so the
    // object has to stay alive until the call returns.
    void Apply(const std::string& target) override { level.LoadXml(target); }
};

// The stepping hands over to the new description's events; the old ones, the stepped one
// included, live until the stepping is over (ASan) and never fire.
TEST_F(LevelDescriptionTest, AnEventThatLoadsADescriptionWhileSteppedHandsOverToItsEvents)
{
    // Added before the load, since a record whose type is not registered yet would be dropped.
    cLevelEventTypes::Instance()->Add("reload_test", &cReloadingTestEvent::Create);
    AddXml("second", R"(<level><events><e time="99" type="building_sale" target="3"/></events></level>)");
    Load(R"(<events><e time="1" type="reload_test" target="second"/>
            <e time="1" type="building_sale" target="2"/></events>)");
    ASSERT_EQ(level->PendingEvents().size(), 2u);
    // Time 2 is past both events' time 1, so both are due in the next update. The reloading one
    // stands first, and after it the sale on cell 2 must not be stepped any more.
    level->Clock().SetTime(2.0f);
    level->Update(0.1f);
    // The new event waits for time 99, so it is still pending after this update at about time 2.
    EXPECT_EQ(Events(level->TimedEvents()), (Texts{"99 0: 3"}));
    EXPECT_EQ(Events(level->PendingEvents()), (Texts{"99 0: 3"}));
}

} // namespace
