// The island map over a small scene of three locations on two islands, one route, bonus
// objects and a goals popup, against a current progress record.
#include "framework/WidgetFixture.h"
#include "script/TestScript.h"
#include "support/IslandMapScenes.h"
#include "support/LogCapture.h"
#include "support/RegisteredXml.h"
#include "support/SceneFixtures.h"

#include "core/Singleton.h"
#include "framework/GameText.h"
#include "framework/HintController.h"
#include "framework/MessageBoxes.h"
#include "screens/IslandMap.h"
#include "screens/LevelButton.h"
#include "screens/LevelGoalsPopup.h"
#include "screens/MoneyPopup.h"
#include "sim/BuildingCatalogue.h"
#include "sim/PlayerProgress.h"
#include "sim/QuestManager.h"
#include "sim/ScriptObjectAllowance.h"
#include "text/TextManager.h"

#include <limits>
#include <optional>

namespace {

// The scene behind the fixture's map, shaped so that its parts differ where the tests need it.
// location1 and location2 carry hint="goals" and so get a goals popup, while location3 has none.
// location1's three checks are a plain one, one with stray spaces to be trimmed, and a criterion
// that does not exist. The objects under "shadow" repeat the locations' names, because the map
// pairs them by name. buy_route_1 stands outside zoom_parent, so tests reach it with FindChild and
// not with At.
const char* const kMapXml = R"(<resource type="scene_resource" name="map">
  <object name="zoom_parent"><object name="zoom_parent_scale">
    <level_button name="location1" hint="goals" check1="money,5" check2=" building , hotel_button_1 " check3="sauna">
      <object name="route"><object name="available"/><object name="complete"/></object>
    </level_button>
    <level_button name="location2" hint="goals" check1="level"/>
    <level_button name="location3"/>
    <object name="route_1"/>
    <object name="shadow"><object name="location1"/><object name="location2"/><object name="location3"/></object>
    <object name="bonus"><object name="fake_final"/><object name="story"/></object>
  </object></object>
  <button name="buy_route_1"/>
</resource>)";

// SetUp registers scenes and descriptions and makes the record current, but builds no map. A test
// first fills the record, then calls Build, then Show or Refresh. After a later change to the
// record, it calls Refresh before it looks at the map's objects again.
class IslandMapTest : public cWidgetFixture
{
protected:
    void SetUp() override
    {
        cWidgetFixture::SetUp();
        // The scene's level_button elements must become cLevelButton objects: the tests cast
        // locations to that type with static_cast, which checks nothing at run time.
        Manager()->Factory().Register("level_button", &CreateObjectOf<cLevelButton>);
        AddScene(kMapXml);
        AddScene(IslandMapGoalsSceneXml("hotel_button_1", "sauna_1"));
        for (const char* xml : kIslandMapSideScenes)
            AddScene(xml);
        // The level scenes of the first two locations; the third has none.
        AddScene(R"(<resource type="scene_resource" name="location1"/>)");
        AddScene(R"(<resource type="scene_resource" name="location2"/>)");
        m_xml.Add("levels_desc", R"(<levels><locations_desc><location1 common="1" gold="4"/></locations_desc></levels>)");
        // The four incomes answer to medals 1 to 4: a medal of 1 brings 10, 2 brings 20, 3 brings
        // 30 and 4 brings 40. The tests recognise from the total which medal was read.
        m_xml.Add("location1", R"(<level><settings none_money="10" bronze_money="20" silver_money="30" gold_money="40"/>
            <availability island="0" money="5"/></level>)");
        // Chosen to be met exactly by a silver medal on location1: that medal brings the income of
        // 30, and with a wealth of 100 one coin less is enough to lock location2.
        m_xml.Add("location2", R"(<level><availability level="1" money="100" tourist="20" income="30"/></level>)");
        // Island 1 lies behind route_1, so two separate flags hold this location back: the route
        // hides it, and the building type locks it even once the route is open.
        m_xml.Add("location3", R"(<level><availability island="1"/>
            <available_building_types><building name="hotel_button_1"/></available_building_types></level>)");
        // route_1 costs 70 and needs hotel_button_1 first. These two names are all the researches
        // there are, so they are also the whole set of flags that the map lists as locked on its
        // first show.
        m_xml.Add("building_config", R"(<catalogue><building_config/><researches>
            <research building="route_1" money_fast="70" building_0="hotel_button_1"/>
            <research building="hotel_button_1" money_fast="5"/></researches></catalogue>)");
        // Called for its effect, creating the catalogue, once building_config is registered.
        // TearDown destroys it again, so that the next test starts from its own.
        cBuildingCatalogue::Instance();
        record.MakeCurrent();
    }
    void TearDown() override
    {
        // The manager goes first, while the catalogue and the registered scenes are still in place
        // for whatever it holds. The base fixture is taken down last, mirroring SetUp, where it
        // comes first.
        DestroyManager();
        DestroySingleton(cBuildingCatalogue::Get());
        for (auto& scene : m_scenes)
            scene->Unregister();
        cWidgetFixture::TearDown();
    }
    // Makes the map under Root() and runs one step of zero length, so that it is set up without
    // any animation time passing; the transforms are then brought up to date. The map stays hidden
    // until a test calls Show, which some tests rely on.
    cIslandMap* Build()
    {
        auto* map = new cIslandMap("map", Root());
        Update(0.0f);
        Root()->UpdateTransforms(false, true);
        return map;
    }
    // Shortens the path to what zooms with the map: locations, routes, shadows and bonuses. A path
    // that is not there gives null, and most callers use the result unchecked, so a renamed object
    // in the scene crashes the test instead of failing an expectation.
    static cGameObject* At(cIslandMap* map, const std::string& path)
    {
        return map->FindByPath("zoom_parent/zoom_parent_scale/" + path);
    }
    // Runs Lua text as a chunk of its own.
    void Run(const std::string& chunk)
    {
        // The number of chunks so far makes the name unique (chunk0, chunk1 and so on), so a
        // second Run in the same test cannot pick up the first one's script by name. The ASSERT
        // below leaves only this helper; the calling test goes on.
        const std::string name = "chunk" + std::to_string(m_chunks.size());
        m_chunks.push_back(std::make_unique<cTestScript>(name, chunk));
        cResourceHandleOf<cScriptResource> script;
        ASSERT_TRUE(script.SetByName(name));
    }

    void AddScene(const std::string& xml)
    {
        // The fixture keeps the compiled scene because registering it does not hand it over: it
        // has to live until TearDown has unregistered it.
        m_scenes.push_back(CompileSceneXml(xml));
        m_scenes.back()->Register();
    }

    // Current from SetUp on, so the map reads and writes this very object: tests change it
    // directly and find the totals of Refresh in it. As a member it is still alive while TearDown
    // destroys the map.
    cPlayerProgress record;

private:

    std::vector<std::unique_ptr<cSceneResource>> m_scenes;
    std::vector<std::unique_ptr<cTestScript>> m_chunks;
    cRegisteredXml m_xml;
};

// Two answers for one location. Being revealed depends on the required level and the island's
// route; being available asks in addition for money, tourists, income and building types. A row
// that is not revealed is therefore not available either.
TEST(IslandMapRulesTest, AvailabilityMeetsRequirementsAtEquality)
{
    struct Case
    {
        const char* label;
        // A required level of -1 asks for none, and N asks for a medal on locationN. Island N is
        // governed by the flag route_N: 3 is listed as locked below, while 4 is not listed at all
        // and so counts as open.
        int32_t requiredLevel, island;
        std::vector<std::string> types;
        int32_t money, tourists, income;
        bool revealed, available;
    };
    const Case cases[] = {
        {"nothing required", -1, 0, {}, 0, 0, 0, true, true},
        {"equal to every requirement", -1, 0, {}, 50, 20, 30, true, true},
        {"money one above", -1, 0, {}, 51, 20, 30, true, false},
        {"tourists one above", -1, 0, {}, 50, 21, 30, true, false},
        {"income one above", -1, 0, {}, 50, 20, 31, true, false},
        {"required level passed", 1, 0, {}, 0, 0, 0, true, true},
        {"required level listed without a medal", 2, 0, {}, 0, 0, 0, false, false},
        {"required level never played", 12, 0, {}, 0, 0, 0, false, false},
        {"island behind a locked route", -1, 3, {}, 0, 0, 0, false, false},
        {"island behind an unlisted route", -1, 4, {}, 0, 0, 0, true, true},
        {"a locked building type", -1, 0, {"spa", "bar"}, 0, 0, 0, true, false},
        {"unlocked and unlisted types", -1, 0, {"hotel", ""}, 0, 0, 0, true, true},
    };
    cPlayerProgress progress;
    // The bounds that the rows stand on or one above. The tourists are set as a total of 20
    // although the locations below add up to 10, so the row asking for exactly 20 passes only if
    // the rule reads the total.
    progress.wealth = 50, progress.peopleTotal = 20, progress.income = 30;
    progress.completedLocations["location1"] = {2, 10};
    // Present in the record but with medal 0: an entry alone does not count as having passed the
    // location.
    progress.completedLocations["location2"] = {0, 0};
    progress.unlockFlags = {{"route_3", false}, {"bar", false}, {"hotel", true}};
    for (const Case& c : cases) {
        cLevelInfo info;
        info.requiredLevel = c.requiredLevel, info.island = c.island, info.availableBuildingTypes = c.types;
        info.requiredMoney = c.money, info.requiredTourists = c.tourists, info.requiredIncome = c.income;
        EXPECT_EQ(cIslandMap::IsLocationRevealed(info, progress), c.revealed) << c.label;
        EXPECT_EQ(cIslandMap::IsLocationAvailable(info, progress), c.available) << c.label;
    }
}

// What a revealed location lacks, in the order the assistant names it: the lab's building
// types first, then money, tourists and income; requirements are met at equality.
TEST(IslandMapRulesTest, MissingConditionNamesTheFirstUnmetOne)
{
    // The second row lacks everything at once and must name the research; the rows after it drop
    // one shortage at a time, so each pins the next place in the order. An empty string means that
    // nothing is lacking.
    const struct
    {
        const char* label;
        std::vector<std::string> types;
        int32_t money, tourists, income;
        const char* missing;
    } cases[] = {
        {"nothing lacking", {"hotel"}, 50, 20, 30, ""},
        {"a locked type before everything", {"bar"}, 51, 21, 31, "research"},
        {"money before tourists and income", {}, 51, 21, 31, "money"},
        {"tourists before income", {}, 50, 21, 31, "tourists"},
        {"income alone", {}, 50, 20, 31, "income"},
    };
    cPlayerProgress progress;
    progress.wealth = 50, progress.peopleTotal = 20, progress.income = 30;
    progress.unlockFlags = {{"bar", false}, {"hotel", true}};
    for (const auto& c : cases) {
        cLevelInfo info;
        info.availableBuildingTypes = c.types;
        info.requiredMoney = c.money, info.requiredTourists = c.tourists, info.requiredIncome = c.income;
        EXPECT_EQ(cIslandMap::MissingCondition(info, progress), c.missing) << c.label;
    }
}

// Walks one record through the map's whole refresh: totals, medals, a location that opens at
// equality and closes one coin below, and one hidden behind a route until its two flags are set.
TEST_F(IslandMapTest, FirstShowLocksResearchesAndRefreshRebuildsMarksAndTotals)
{
    record.completedLocations["location1"] = {3, 30};
    record.wealth = 100;
    cIslandMap* map = Build();
    ASSERT_EQ(map->Locations().size(), 3u);
    ASSERT_EQ(map->Routes().size(), 1u);
    map->Show();
    // The whole set is compared, not single flags: showing the map must add both researches as
    // locked and nothing besides.
    EXPECT_EQ(record.unlockFlags, (FlagMap{{"hotel_button_1", false}, {"route_1", false}}));

    // Refresh has to build the totals from zero. If it added to what the record already holds, the
    // second pass would give 60 instead of 30.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        map->Refresh();
        EXPECT_EQ(record.income, 30) << "silver_money of the one silver medal";
        EXPECT_EQ(record.peopleTotal, 30);
    }
    EXPECT_FALSE(At(map, "route_1")->IsVisible());
    EXPECT_TRUE(map->FindChild("buy_route_1")->IsVisible());
    EXPECT_FALSE(map->FindChild("buy_route_1")->IsEnabled()) << "its prerequisite is locked";

    cGameObject* first = At(map, "location1");
    // Medals 1 to 4 stand for these cups in this order, and just the one that was won is shown:
    // medal 3 lights silver and leaves passed and bronze dark.
    std::vector<bool> cups;
    for (const char* cup : {"passed", "bronze", "silver", "gold"})
        cups.push_back(first->FindByPath(std::string("cups/") + cup)->IsVisible());
    EXPECT_EQ(cups, (std::vector<bool>{false, false, true, false}));
    EXPECT_FALSE(first->FindChild("sfx")->IsVisible());
    EXPECT_TRUE(static_cast<cLevelButton*>(first)->IsPassed());
    EXPECT_TRUE(first->FindByPath("route/complete")->IsVisible());
    EXPECT_FALSE(first->FindByPath("route/available")->IsVisible());

    // location2 needs location1 (done) and money 100 (equal): playable, but tourists 20
    // and income 30 are also asked: 30 >= 20 and 30 >= 30.
    cGameObject* second = At(map, "location2");
    EXPECT_TRUE(second->IsEnabled());
    EXPECT_TRUE(second->FindChild("sfx")->IsVisible()) << "revealed and waiting to be played";
    EXPECT_FALSE(static_cast<cLevelButton*>(second)->IsPassed());
    // One below the required 100. The location closes but stays revealed, since location1 is still
    // passed, and that is why its shadow is visible and takes the clicks.
    record.wealth = 99;
    map->Refresh();
    EXPECT_FALSE(second->IsEnabled());
    EXPECT_TRUE(At(map, "shadow/location2")->IsVisible());
    EXPECT_TRUE(At(map, "shadow/location2")->IsEnabled()) << "catches clicks on the locked location";

    // location3 sits behind route_1 and uses a locked type.
    cGameObject* third = At(map, "location3");
    EXPECT_FALSE(third->IsEnabled());
    EXPECT_FALSE(At(map, "shadow/location3")->IsVisible());
    EXPECT_FALSE(map->IsIslandOpen(third));
    // The route's flag reveals location3 and the building type's flag unlocks it; with either one
    // missing it would stay disabled.
    record.unlockFlags["route_1"] = true;
    record.unlockFlags["hotel_button_1"] = true;
    map->Refresh();
    EXPECT_TRUE(third->IsEnabled());
    EXPECT_TRUE(map->IsIslandOpen(third));
    EXPECT_TRUE(At(map, "route_1")->IsVisible());
    EXPECT_FALSE(map->FindChild("buy_route_1")->IsVisible());
}

// Get is called here to make a description for a name that has no object in the scene. The result
// saved under that name must be left out, so the tourists come to 5 and not 17, and the income is
// the 10 of location1's medal 1.
TEST_F(IslandMapTest, RecordWithoutLocationObjectIsSkipped)
{
    cIslandMap* map = Build();
    map->Records().Get("location99");
    record.completedLocations["location99"] = {4, 12};
    record.completedLocations["location1"] = {1, 5};
    map->Refresh();
    EXPECT_EQ(record.peopleTotal, 5) << "only locations on the map count";
    EXPECT_EQ(record.income, 10);
}

// Saved results and content incomes come from outside: any medal and any count is read.
TEST_F(IslandMapTest, OutsideMedalsAndCountsKeepTheTotalsInRange)
{
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    // A medal far outside 0 to 4 must not be used as an index, and the two tourist counts together
    // exceed what int32_t holds. The sum has to stop at the limit, as wrapping round would turn it
    // negative.
    record.completedLocations["location1"] = {kMin, kMax};
    record.completedLocations["location2"] = {4, kMax};
    cIslandMap* map = Build();
    for (const char* name : {"location1", "location2", "location3"})
        map->Records().Get(name).incomeByMedal.fill(kMax);
    map->Refresh();
    EXPECT_EQ(record.peopleTotal, kMax);
    EXPECT_EQ(record.income, kMax);
    for (const char* cup : {"passed", "bronze", "silver", "gold"})
        EXPECT_FALSE(At(map, std::string("location1/cups/") + cup)->IsVisible()) << cup;

    for (const char* name : {"location1", "location2", "location3"})
        map->Records().Get(name).incomeByMedal.fill(kMin);
    // The same at the lower end: two counts of the smallest value must stop there and not wrap
    // round to a positive total.
    record.completedLocations["location2"] = {4, kMin};
    record.completedLocations["location1"] = {kMax, kMin};
    map->Refresh();
    EXPECT_EQ(record.peopleTotal, kMin);
    EXPECT_EQ(record.income, kMin);
}

TEST_F(IslandMapTest, RefreshFollowsRecordsChangedAfterAnEarlierRefresh)
{
    record.completedLocations["location1"] = {3, 30};
    record.wealth = 100;
    // "spa" is listed as locked although no location uses it yet. It comes into play below, when
    // location1 starts to ask for it.
    record.unlockFlags = {{"hotel_button_1", false}, {"route_1", false}, {"spa", false}};
    cIslandMap* map = Build();
    map->Refresh();
    ASSERT_TRUE(At(map, "location1")->IsEnabled());
    ASSERT_TRUE(At(map, "location2")->IsEnabled());
    ASSERT_FALSE(At(map, "location3")->IsEnabled());

    // Changed through the references that Get returns, after the map has already refreshed once:
    // nothing that Refresh worked out from the old descriptions may survive.
    map->Records().Get("location1").availableBuildingTypes = {"spa"};
    map->Records().Get("location2").requiredLevel = 3;
    cLevelInfo& third = map->Records().Get("location3");
    third.island = 0;
    third.availableBuildingTypes = {"bar"};
    map->Refresh();
    EXPECT_FALSE(At(map, "location1")->IsEnabled()) << "a locked type not asked for before";
    EXPECT_FALSE(At(map, "location2")->IsEnabled()) << "a required level not played";
    EXPECT_TRUE(At(map, "location3")->IsEnabled()) << "moved off a locked island, an unlisted type";
}

// The map keeps the record's entries it found until the record's keys change: every way
// a record changes must still show.
TEST_F(IslandMapTest, RefreshFollowsTheRecordsEntriesWhicheverWayTheyChange)
{
    record.completedLocations["location1"] = {3, 30};
    record.wealth = 100;
    record.unlockFlags = {{"hotel_button_1", false}, {"route_1", false}};
    cIslandMap* map = Build();
    map->Refresh();
    ASSERT_EQ(record.income, 30);
    ASSERT_FALSE(At(map, "location3")->IsEnabled());

    // The keys stay the same and only values change, so entries found earlier are still the right
    // ones, but their contents must be read again: gold now brings 40 in place of 30.
    record.completedLocations["location1"].medal = 4;
    record.unlockFlags["route_1"] = true;
    record.unlockFlags["hotel_button_1"] = true;
    map->Refresh();
    EXPECT_EQ(record.income, 40) << "a value changed in place";
    EXPECT_TRUE(At(map, "location3")->IsEnabled());

    // As many entries again, as reading a saved record makes them.
    record.completedLocations = {{"location1", {1, 5}}};
    record.unlockFlags = {{"hotel_button_1", true}, {"route_1", false}};
    // The counts of entries are the same as before the assignment, one result and two flags, so
    // comparing sizes would not reveal that the entries were replaced. Medal 1 now gives an income
    // of 10.
    map->Refresh();
    EXPECT_EQ(record.income, 10);
    EXPECT_EQ(record.peopleTotal, 5);
    EXPECT_FALSE(At(map, "location3")->IsEnabled());

    // The same key leaves and returns with the count back at one. An entry remembered from before
    // the erase would no longer be valid.
    record.completedLocations.erase("location1");
    record.completedLocations["location1"] = {2, 6};
    map->Refresh();
    EXPECT_EQ(record.income, 20) << "taken away and made again";

    {
        cPlayerProgress other;
        other.completedLocations["location1"] = {3, 7};
        other.MakeCurrent();
        map->Refresh();
        EXPECT_EQ(other.income, 30) << "another player's record";
        EXPECT_EQ(other.peopleTotal, 7);
        // Has to happen inside the block: the other record is destroyed at its end and must not be
        // the current one by then.
        record.MakeCurrent();
    }
    map->Refresh();
    EXPECT_EQ(record.income, 20);
}

// Follows a click to its end: the zoom starts at once and disables the map, and on_level_run comes
// only after later updates, when the map has left its working state. The log writes a line as the
// location's name, a colon and the event's name.
TEST_F(IslandMapTest, OpeningZoomsLetsTheMapGoThenRunsTheLevel)
{
    cIslandMap* map = Build();
    cEventLog events;
    events.Listen(map, {"on_level_run", "on_buy_route"});
    map->Show();
    for (int frame = 0; frame < 5 && map->GetState() != cGameForm::STATE_WORKING; ++frame)
        Update(0.1f);
    ASSERT_EQ(map->GetState(), cGameForm::STATE_WORKING);

    map->OnLocationClick(At(map, "location1"));
    EXPECT_FALSE(map->IsEnabled()) << "the map takes no input while it zooms";
    EXPECT_TRUE(events.lines.empty()) << "not before the map has gone";
    // The frames are a limit, not an expected duration: the loop ends as soon as the event
    // arrives, and ten steps of 0.1 without it fail the check below.
    for (int frame = 0; frame < 10 && events.lines.empty(); ++frame)
        Update(0.1f);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"location1:on_level_run"}));
    EXPECT_NE(map->GetState(), cGameForm::STATE_WORKING);
}

TEST_F(IslandMapTest, ALocationWithoutItsSceneKeepsTheMapAndSaysSo)
{
    // Both flags are needed to make location3 playable, so that the absent scene is the one thing
    // that keeps it from running.
    record.unlockFlags = {{"hotel_button_1", true}, {"route_1", true}};
    AddScene(R"(<resource type="scene_resource" name="mb_ok"><object name="window_profile_small">
        <text name="text_title"/><text name="text_window"/><button name="ok"/></object></resource>)");
    cMessageBoxes::Create();
    TextManager::Instance()->SetText("default", "default", "location_missing_text", u"Its files are missing.");
    cIslandMap* map = Build();
    cEventLog events;
    events.Listen(map, {"on_level_run"});
    map->Show();
    for (int frame = 0; frame < 5; ++frame)
        Update(0.1f);
    ASSERT_TRUE(At(map, "location3")->IsEnabled());

    // Started just before the click, so the count below covers the click and the frames after it:
    // the message must come once, not again with every frame.
    cLogCapture log;
    map->OnLocationClick(At(map, "location3"));
    for (int frame = 0; frame < 10; ++frame)
        Update(0.1f);
    EXPECT_TRUE(map->IsEnabled());
    EXPECT_EQ(map->GetState(), cGameForm::STATE_WORKING);
    EXPECT_TRUE(events.lines.empty());
    EXPECT_EQ(log.Count("\"location3\" has no scene"), 1);
    ASSERT_TRUE(cMessageBoxes::Ok()->IsUp()) << "the player is told, not only the log";
    auto* text = static_cast<cGameText*>(cMessageBoxes::Ok()->FindByPath(cOkMessageBox::kText));
    EXPECT_EQ(text->Text().GetText(), u"Its files are missing.");
    cMessageBoxes::HideAll();
}

// A quest whose on_level_start returns true keeps the level from running, and the map must then
// neither zoom nor disable itself. The script returns true for location1 alone, so the click on
// location2 shows that the same map still works.
TEST_F(IslandMapTest, AQuestThatTakesTheLevelStartOverKeepsTheMapWhereItIs)
{
    cQuestManager* quests = cQuestManager::Instance();
    cTestScript quest("q_take", "function on_level_start(level) return level == 'location1' end");
    record.activeQuests = {"q_take"};
    // The quest's name must be in the record before this call, which takes up the active quests.
    // The update of zero length then runs before the map is built.
    quests->ReloadQuests();
    quests->Update(0.0f);
    cIslandMap* map = Build();
    cEventLog events;
    events.Listen(map, {"on_level_run"});
    map->Show();
    for (int frame = 0; frame < 5; ++frame)
        Update(0.1f);

    map->OnLocationClick(At(map, "location1"));
    for (int frame = 0; frame < 10; ++frame)
        Update(0.1f);
    EXPECT_TRUE(map->IsEnabled());
    EXPECT_EQ(map->GetState(), cGameForm::STATE_WORKING);
    EXPECT_TRUE(events.lines.empty());

    map->OnLocationClick(At(map, "location2"));
    for (int frame = 0; frame < 10 && events.lines.empty(); ++frame)
        Update(0.1f);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"location2:on_level_run"}));
    // The manager is shared by the whole program, so it is destroyed before the local quest script
    // goes and before another test could meet it. The checks above are EXPECTs, which do not leave
    // the test early and skip this line.
    DestroySingleton(quests);
}

TEST_F(IslandMapTest, ScriptCommandsRunLevelsAndSwitchBonuses)
{
    cIslandMap* map = Build();
    cEventLog events;
    events.Listen(map, {"on_level_run"});
    // Hidden map: the command still runs the level, found in the location list.
    Run("run_level('location2') run_level('nowhere')");
    // Checked without a single Update: from a hidden map there is no zoom to wait for, and the
    // event is sent while the script runs. The name that is not on the map sends nothing.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"location2:on_level_run"}));

    cGameObject* story = At(map, "bonus/story");
    // Each command is given twice to show that repeating it does no harm: the bonus is listed
    // once, and removing it again leaves the list empty.
    Run("apply_bonus('story') apply_bonus('story')");
    EXPECT_EQ(record.appliedBonuses, (std::vector<std::string>{"story"}));
    EXPECT_TRUE(story->IsVisible());
    EXPECT_FALSE(At(map, "bonus/fake_final")->IsVisible());
    Run("remove_bonus('story') remove_bonus('story')");
    EXPECT_TRUE(record.appliedBonuses.empty());
    EXPECT_FALSE(story->IsVisible()) << "taken away at once while the map is hidden";
}

// The map is a stage of its own: what the quests made before it counts no more.
TEST_F(IslandMapTest, ShowingTheMapLetsTheQuestsMakeFormsAfresh)
{
    cIslandMap* map = Build();
    cQuestManager* quests = cQuestManager::Instance();
    const int32_t bound = cScriptObjectAllowance::Bound(eScriptObject::Form);
    // Asks for ten forms more than the bound allows. The last one within the bound exists and the
    // next does not; after Show one more can be made, so the count has started afresh.
    Run("for i = 1, " + std::to_string(bound + 10) + " do add_scene('form' .. i) end");
    EXPECT_NE(quests->SceneForm("form" + std::to_string(bound)), nullptr);
    EXPECT_EQ(quests->SceneForm("form" + std::to_string(bound + 1)), nullptr);
    map->Show();
    Run("add_scene('after')");
    EXPECT_NE(quests->SceneForm("after"), nullptr);
    DestroySingleton(quests);
}

// The button needs both the prerequisite and a wealth of at least 70, so 70 enables it and 69 does
// not. The click then sends on_buy_route, and the map shows the bought route without the test
// calling Refresh.
TEST_F(IslandMapTest, BuyingARouteEndToEnd)
{
    record.wealth = 70;
    record.unlockFlags["hotel_button_1"] = true;
    cIslandMap* map = Build();
    map->Show();
    cGameObject* button = map->FindChild("buy_route_1");
    EXPECT_TRUE(button->IsEnabled()) << "prerequisite unlocked and price equal to the wealth";
    record.wealth = 69;
    map->Refresh();
    EXPECT_FALSE(button->IsEnabled());
    record.wealth = 70;
    map->Refresh();

    // The lab's part: the route is paid in wealth and unlocked.
    struct cBuyer
    {
        cPlayerProgress* record;
        std::vector<std::string> bought;
        void OnBuy(cGameObject* route)
        {
            // Stands in for the real purchase, so that the record changes while the event is being
            // handled. The map has to read it after the handler returns in order to show the route
            // as bought.
            bought.push_back(route->GetName());
            record->wealth -= 70;
            record->unlockFlags[route->GetName()] = true;
        }
    } buyer{&record, {}};
    // The delegate points at a local object, so the event may be sent only while this test's body
    // runs.
    map->SetEventHandler("on_buy_route", MakeDelegate(&buyer, &cBuyer::OnBuy));
    map->OnBuyRouteClick(button);
    EXPECT_EQ(buyer.bought, (std::vector<std::string>{"route_1"}));
    EXPECT_TRUE(At(map, "route_1")->IsVisible());
    EXPECT_FALSE(button->IsVisible());
    EXPECT_TRUE(map->IsIslandOpen(At(map, "location3")));
}

// Checks the three rows of location1: money equal to the requirement, a building type whose name
// needs trimming, and an unknown criterion, which still takes up a row but shows nothing in it.
TEST_F(IslandMapTest, GoalsPopupRowsCheckAtEquality)
{
    record.wealth = 5;
    cIslandMap* map = Build();
    cGameObject* first = At(map, "location1");
    cLevelGoalsPopup* popup = nullptr;
    for (const HintEntry& entry : map->Hints()->Entries())
        if (entry.object == first)
            popup = dynamic_cast<cLevelGoalsPopup*>(entry.source.form);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Rows().size(), 3u);
    EXPECT_EQ(popup->Record().requiredMoney, 5);

    record.unlockFlags["hotel_button_1"] = true;
    popup->ShowNear(first);
    auto shown = [&](const std::string& path) { return popup->FindByPath("root/" + path)->IsVisible(); };
    EXPECT_TRUE(shown("slot_1/criteria/money"));
    EXPECT_FALSE(shown("slot_1/criteria/people"));
    EXPECT_EQ(popup->FindByPath("root/slot_1/criteria/money/text")->GetPropertyByName("text"), "5");
    EXPECT_TRUE(shown("slot_1/check")) << "wealth equal to the requirement";
    EXPECT_TRUE(shown("slot_2/criteria/building/hotel_button_1"));
    EXPECT_FALSE(shown("slot_2/criteria/building/sauna_1"));
    EXPECT_TRUE(shown("slot_2/check"));
    EXPECT_FALSE(shown("slot_3/criteria/money")) << "an unknown criterion shows nothing";
    EXPECT_FALSE(shown("slot_3/check"));

    // Showing the popup again must judge the rows anew: 4 is one short of the required 5, and the
    // building type is locked again.
    record.wealth = 4;
    record.unlockFlags["hotel_button_1"] = false;
    popup->ShowNear(first);
    EXPECT_FALSE(shown("slot_1/check"));
    EXPECT_FALSE(shown("slot_2/complete_back"));
}

// The location to finish first: its name, checked once it has a medal.
TEST_F(IslandMapTest, GoalsPopupNamesTheLocationToFinishFirst)
{
    cIslandMap* map = Build();
    cGameObject* second = At(map, "location2");
    cLevelGoalsPopup* popup = nullptr;
    for (const HintEntry& entry : map->Hints()->Entries())
        if (entry.object == second)
            popup = dynamic_cast<cLevelGoalsPopup*>(entry.source.form);
    ASSERT_NE(popup, nullptr);
    // The scene's check is just "level" with no argument; that it means location1 comes from the
    // level="1" in location2's description.
    auto shown = [&](const std::string& path) { return popup->FindByPath("root/slot_1/" + path)->IsVisible(); };
    const struct
    {
        const char* label;
        std::optional<int32_t> medal;
        bool done;
    } cases[] = {{"never played", std::nullopt, false}, {"listed without a medal", 0, false}, {"passed", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Without this, an entry from the case before would remain, and "never played" could not
        // be told from "listed without a medal".
        record.completedLocations.clear();
        if (c.medal)
            record.completedLocations["location1"] = {*c.medal, 0};
        popup->ShowNear(second);
        EXPECT_TRUE(shown("criteria/level"));
        EXPECT_FALSE(shown("criteria/money"));
        EXPECT_TRUE(shown("criteria/level/location1"));
        EXPECT_FALSE(shown("criteria/level/location2"));
        EXPECT_EQ(shown("check"), c.done);
        EXPECT_EQ(shown("complete_back"), c.done);
    }
}

// Tourists won on a location named after this one count for it too: the lock reads the
// whole totals, as the goals popup's check marks and the assistant's word do.
TEST_F(IslandMapTest, TheLockThePopupAndTheAssistantReadTheWholeTotals)
{
    // Silver on location1 already brings the income of 30, and the wealth meets the 100, so
    // location2 depends on the tourists alone: 10 here plus those of location3.
    record.completedLocations["location1"] = {3, 10};
    record.wealth = 100;
    cIslandMap* map = Build();
    cGameObject* second = At(map, "location2");
    // Replaced after the map and its popup were built; ShowNear must still show the new criterion.
    second->SetPropertyByName("check1", "people");
    cLevelGoalsPopup* popup = nullptr;
    for (const HintEntry& entry : map->Hints()->Entries())
        if (entry.object == second)
            popup = dynamic_cast<cLevelGoalsPopup*>(entry.source.form);
    ASSERT_NE(popup, nullptr);
    const cLevelInfo& info = *map->Records().Find("location2");
    ASSERT_EQ(info.requiredTourists, 20);
    const struct
    {
        const char* label;
        int32_t laterPeople;
        bool open;
        const char* missing;
    } cases[] = {{"enough with the later location's", 10, true, ""}, {"one short", 9, false, "tourists"}};
    // With 10 from location3 the total is 20, exactly enough; with 9 it is 19. The button, the
    // click catcher, the missing condition and the popup's check mark must all change together.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        record.completedLocations["location3"] = {1, c.laterPeople};
        map->Refresh();
        ASSERT_EQ(record.peopleTotal, 10 + c.laterPeople);
        EXPECT_EQ(second->IsEnabled(), c.open);
        EXPECT_EQ(At(map, "shadow/location2")->IsEnabled(), !c.open) << "the catcher takes the click of a locked one";
        EXPECT_EQ(cIslandMap::MissingCondition(info, record), c.missing) << "what the assistant says";
        popup->ShowNear(second);
        EXPECT_TRUE(popup->FindByPath("root/slot_1/criteria/people")->IsVisible());
        EXPECT_EQ(popup->FindByPath("root/slot_1/check")->IsVisible(), c.open);
    }
}

// Only the first comma divides, so "a,b,c" keeps "b,c" as its argument. Tabs and line breaks are
// trimmed like spaces, and text without a comma gives an empty argument.
TEST(LevelGoalsPopupSplitTest, CriterionAndArgumentAreTrimmed)
{
    using Split = std::pair<std::string, std::string>;
    EXPECT_EQ(cLevelGoalsPopup::SplitCheck("money,5"), (Split{"money", "5"}));
    EXPECT_EQ(cLevelGoalsPopup::SplitCheck(" building , hotel_button_1 "), (Split{"building", "hotel_button_1"}));
    EXPECT_EQ(cLevelGoalsPopup::SplitCheck("\tincome\n"), (Split{"income", ""}));
    EXPECT_EQ(cLevelGoalsPopup::SplitCheck("a,b,c"), (Split{"a", "b,c"}));
    EXPECT_EQ(cLevelGoalsPopup::SplitCheck(""), (Split{"", ""}));
}

// The popup depends on whether the route is open to buying, not on the wealth: 60 is short of the
// price of 70, yet once the prerequisite is unlocked the popup appears, with the no_money sign.
TEST_F(IslandMapTest, MoneyPopupShowsOnlyForARouteThatCanBeBought)
{
    record.wealth = 60;
    cIslandMap* map = Build();
    map->Show();
    cGameObject* button = map->FindChild("buy_route_1");
    // The route's button comes first among the hints, ahead of the locations, and the cast on the
    // next line relies on that order.
    ASSERT_EQ(map->Hints()->Entries().front().object, button);
    auto* popup = static_cast<cMoneyPopup*>(map->Hints()->Entries().front().source.form);
    EXPECT_EQ(popup->anchor, 2);

    popup->ShowNear(button);
    EXPECT_EQ(popup->GetState(), cGameForm::STATE_HIDDEN) << "its prerequisite is locked";
    record.unlockFlags["hotel_button_1"] = true;
    popup->ShowNear(button);
    EXPECT_EQ(popup->GetState(), cGameForm::STATE_APPEARING);
    EXPECT_EQ(popup->FindByPath("window/money")->GetPropertyByName("text"), "70");
    EXPECT_TRUE(popup->FindByPath("window/no_money")->IsVisible());

    popup->HideNow();
    Update(1.0f);
    record.unlockFlags["route_1"] = true;
    // Read after the popup has been hidden and given a second to settle; the check is that
    // ShowNear leaves this state as it was, whichever it is.
    const int32_t state = popup->GetState();
    popup->ShowNear(button);
    EXPECT_EQ(popup->GetState(), state) << "a bought route shows no price";
}

} // namespace
