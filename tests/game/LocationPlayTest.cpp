// The first location played headless from the real content as a player would: the
// opening fall, the one hotel built with the mouse, its four guests, the results closed;
// the record keeps the gold medal through a save.
#include "LocationPlay.h"
#include "script/TestScript.h"
#include "support/LocationDemo.h"

#include "core/Random.h"
#include "core/StringHelpers.h"
#include "screens/ResearchClock.h"
#include "script/ScriptObjectTable.h"
#include "sim/Building.h"
#include "sim/Level.h"
#include "sim/QuestManager.h"
#include "sim/UnlockFlags.h"
#include "support/ByteStreams.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Where the hotel's 2 x 2 footprint goes: above the road, right of the headquarters; the
// mouse rests on its lower right cell.
constexpr int32_t kHotelColumn = 11;
constexpr int32_t kHotelRow = 5;

using LocationPlayTest = cLocationPlayFixture;

TEST_F(LocationPlayTest, APlayerBuildsAHotelWelcomesFourGuestsWinsGoldAndTheSaveKeepsIt)
{
    // Passers-by are drawn: the same every run.
    RandomSeedWith(11);
    cLevelInfo info;
    info.name = "location1";
    info.researchByMedal = {0, 1, 2, 3, 4};
    cLocationDemo* demo = cLocationDemo::Start(*m_content.scene->GetRoot(), info);
    ASSERT_NE(demo, nullptr);
    cLevel& level = demo->Level();
    cPlainScreenServices& services = demo->Services();

    const int32_t pointsBefore = m_record.researchPoints;
    // The form appears, the plain goals window closes at once and the fall plays.
    ASSERT_TRUE(FramesUntil(30.0f, [&] { return level.IsStarted(); }));
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "location1_after_fall"));
    EXPECT_TRUE(HasGoalLine(services, "goal_hotels 0/1"));

    // The hotel picked from the tools and placed with the mouse beside the road.
    ASSERT_TRUE(services.PickTool("hotel_button_0"));
    MouseAt(level.GetField().CellCenter(kHotelColumn, kHotelRow));
    Frame();
    EXPECT_TRUE(level.FootprintFits());
    EXPECT_EQ(level.FootprintCell(), (kHotelRow - 1) * 16 + kHotelColumn - 1);
    const size_t standing = level.GetField().Buildings().size();
    Click(level.GetField().CellCenter(kHotelColumn, kHotelRow));
    ASSERT_EQ(level.GetField().Buildings().size(), standing + 1);
    EXPECT_EQ(services.Mode(), iToolCursorService::MODE_NONE);
    EXPECT_TRUE(services.ResultsLine().empty());

    // Once it stands, the location's four people move in and the goals are met.
    ASSERT_TRUE(FramesUntil(120.0f, [&] { return !services.ResultsLine().empty(); }));
    EXPECT_EQ(OwnedOfType(level.GetField(), "hotel_button_0"), 1);
    EXPECT_TRUE(HasGoalLine(services, "goal_hotels 1/1"));
    EXPECT_TRUE(HasGoalLine(services, "goal_guests 4/4"));
    EXPECT_LE(m_record.levelTime, 120.0f) << "within the gold time";
    EXPECT_TRUE(services.CloseResults());
    EXPECT_EQ(m_record.finishedLevel, "location1") << "noted for the quests as the player leaves";
    const LocationResult& result = m_record.completedLocations["location1"];
    EXPECT_EQ(result.medal, cLevelInfo::RESULT_GOLD);
    EXPECT_EQ(m_record.researchPoints, pointsBefore + info.researchByMedal.back());

    // The record written and read back keeps the medal and the points.
    cMemoryStream saved;
    m_record.Write(saved);
    cPlayerProgress reloaded;
    cMemoryStream stream = StreamOf(BytesOf(saved));
    ASSERT_TRUE(reloaded.Read(stream, 1));
    EXPECT_EQ(reloaded.completedLocations["location1"].medal, result.medal);
    EXPECT_EQ(reloaded.researchPoints, m_record.researchPoints);
}

// Closing the first location's results brings the bay in its place, on the same record; the
// first level goes at the next frame.
TEST_F(LocationPlayTest, ClosingTheFirstLocationsResultsStartsTheSecond)
{
    RandomSeedWith(5);
    cLocationDemo* first = cLocationDemo::Start(*m_content.scene->GetRoot());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Level().GetName(), "location1");
    ASSERT_TRUE(FramesUntil(30.0f, [&] { return first->Level().IsStarted(); }));
    // The clock runs once the player acts: the goals are then completed with the debug key.
    first->Services().SetFrozen(false);
    cProfileManager::Instance()->SetCheatMode(true);
    PressKey(kF8ScanCode);
    ASSERT_TRUE(FramesUntil(5.0f, [&] { return !first->Services().ResultsLine().empty(); }));
    ASSERT_TRUE(first->Services().CloseResults());

    cLocationDemo* second = first->Successor();
    ASSERT_NE(second, nullptr);
    cLevel& bay = second->Level();
    EXPECT_EQ(bay.GetName(), "location2");
    EXPECT_EQ(cLocationDemo::NextLocation("location2"), "");
    cScriptObjectTable& objects = cScriptObjectTable::Get();
    const int32_t firstId = objects.IdOf(&first->Level());
    Frame();
    EXPECT_EQ(objects.Find(firstId), nullptr) << "the first level is gone";
    EXPECT_EQ(&ScreenServices(), static_cast<iScreenServices*>(&second->Services()));
    // The bay's description stands: the headquarters, two hotels, the income building and the
    // plot (whatever the script builds besides).
    std::map<std::string, int> standing;
    for (iFieldBuilding* building : bay.GetField().Buildings())
        ++standing[building->FieldObject().GetName()];
    EXPECT_EQ(standing["hq"], 1);
    EXPECT_EQ(standing["hotel_button_0"], 2);
    EXPECT_EQ(standing["income_button_0"], 1);
    EXPECT_EQ(standing["ground"], 1);
    ASSERT_TRUE(FramesUntil(30.0f, [&] { return bay.IsStarted(); }));
    EXPECT_TRUE(HasGoalLine(second->Services(), "goal_hotels_bay 1/3"));
}

// The debug key ends a level whose clock still stands (nothing built yet): the script
// looks at its goals only while the clock runs.
TEST_F(LocationPlayTest, TheDebugKeyEndsALevelBeforeTheClockRuns)
{
    cLocationDemo* first = cLocationDemo::Start(*m_content.scene->GetRoot());
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(FramesUntil(30.0f, [&] { return first->Level().IsStarted(); }));
    cProfileManager::Instance()->SetCheatMode(true);
    PressKey(kF8ScanCode);
    ASSERT_TRUE(FramesUntil(5.0f, [&] { return !first->Services().ResultsLine().empty(); }));
    EXPECT_EQ(m_record.completedLocations["location1"].medal, cLevelInfo::RESULT_GOLD);
    EXPECT_TRUE(first->Services().CloseResults());
}

// A new player, its researches listed as locked as the island map lists them, starts the
// first location with its own money, people and medal times; each bonus perk researched on
// the clock is there from the next start on.
TEST_F(LocationPlayTest, ANewPlayerHasNoBonusPerkAndEachResearchedOneComesWithTheNextStart)
{
    LockUnlistedResearches(m_record, m_catalogue->Researches());
    cLocationDemo* demo = cLocationDemo::Start(*m_content.scene->GetRoot());
    ASSERT_NE(demo, nullptr);
    cLevel& level = demo->Level();
    ASSERT_TRUE(FramesUntil(30.0f, [&] { return level.IsStarted(); }));
    const struct
    {
        const char* perk;
        int32_t money, people;
        float gold, silver, bronze;
    } cases[] = {
        {nullptr, 3000, 4, 120, 180, 240},
        {"dop_1", 8000, 4, 120, 180, 240},
        {"dop_2", 8000, 6, 120, 180, 240},
        {"dop_3", 8000, 6, 150, 210, 270},
    };
    for (const auto& c : cases) {
        const std::string label = c.perk ? c.perk : "none";
        if (c.perk) {
            m_record.researchActive = true;
            m_record.currentResearch = c.perk;
            m_record.researchElapsed = 0.0f;
            const float time = m_catalogue->Researches().at(c.perk).time;
            ASSERT_GT(time, 1.0f) << label;
            EXPECT_FALSE(AdvanceResearch(m_record, m_catalogue->Researches(), time - 1.0f)) << label;
            EXPECT_FALSE(IsUnlocked(c.perk)) << label;
            ASSERT_TRUE(AdvanceResearch(m_record, m_catalogue->Researches(), 1.0f)) << label;
            level.OnRestart();
        }
        EXPECT_EQ(m_record.levelMoney, c.money) << label;
        EXPECT_EQ(demo->Services().People(), c.people) << label;
        EXPECT_EQ(level.GetPropertyByName("gold_time"), FloatToString(c.gold)) << label;
        EXPECT_EQ(level.GetPropertyByName("silver_time"), FloatToString(c.silver)) << label;
        EXPECT_EQ(level.GetPropertyByName("bronze_time"), FloatToString(c.bronze)) << label;
    }
}

TEST_F(LocationPlayTest, TheRecordsQuestsStartWithTheLocationAndHearThatThePlayerLeftIt)
{
    cTestScript quest("q_demo", R"(
        function on_init() char_enable("guide", true) end
        function on_level_complete(name) quest_progress("q_demo", "left " .. name) end)");
    // Gone before its script.
    struct sQuests
    {
        cQuestManager* manager = cQuestManager::Instance();
        ~sQuests() { DestroySingleton(manager); }
    } quests;
    m_record.activeQuests = {"q_demo"};
    cLocationDemo* demo = cLocationDemo::Start(*m_content.scene->GetRoot());
    ASSERT_NE(demo, nullptr);
    ASSERT_TRUE(FramesUntil(30.0f, [&] { return !m_record.enabledCharacters.empty(); }));
    EXPECT_EQ(m_record.enabledCharacters, std::vector<std::string>{"guide"});
    EXPECT_EQ(quests.manager->LoadedQuests(), std::vector<std::string>{"q_demo"});

    demo->Level().OnMap();
    ASSERT_TRUE(FramesUntil(1.0f, [&] { return m_record.finishedLevel.empty(); }));
    EXPECT_EQ(m_record.questProgress["q_demo"], "left location1");
    EXPECT_EQ(demo->Successor(), nullptr) << "a location left unfinished is not followed";
}

} // namespace
