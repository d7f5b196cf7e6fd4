// The locations behind the sea routes played headless from the real content by a scripted
// player: each plan builds, buys and upgrades what the location's goals ask, repairing the
// hotels that break on the way, and must finish with gold within the location's gold time.
#include "LocationPlay.h"
#include "support/LocationDemo.h"

#include "core/Random.h"
#include "sim/BuildingBuyButton.h"
#include "sim/Level.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct sMove
{
    enum eKind
    {
        // A building of the type placed with the mouse on (column, row).
        BUILD,
        // The building whose footprint starts at the cell bought once it is offered.
        BUY,
        // The plot at the cell bought once it is offered; it leaves the field.
        BUY_PLOT,
        // The hotel whose footprint starts at the cell upgraded once.
        UPGRADE,
    };
    eKind kind;
    std::string type;
    int32_t column = 0;
    int32_t row = 0;
    int32_t cell = 0;
};

sMove Build(const std::string& type, int32_t column, int32_t row)
{
    return {sMove::BUILD, type, column, row, 0};
}
sMove Buy(int32_t cell)
{
    return {sMove::BUY, "", 0, 0, cell};
}
sMove BuyPlot(int32_t cell)
{
    return {sMove::BUY_PLOT, "", 0, 0, cell};
}
sMove Upgrade(int32_t cell)
{
    return {sMove::UPGRADE, "", 0, 0, cell};
}

struct sPlan
{
    std::string location;
    std::vector<sMove> moves;
    // The goals' text ids.
    std::set<std::string> goals;
};

// The cells follow the locations' grids (a cell's index is row x 16 + column); the last two
// build the bigger hotels of the catalogue.
const std::vector<sPlan>& Plans()
{
    static const std::vector<sPlan> plans = {
        {"location3",
         {Build("hotel_button_0", 11, 5), Build("income_button_0", 7, 5), Build("raiting_button_0", 9, 7)},
         {"goal_hotels_cove", "goal_kiosk_cove", "goal_guests_cove"}},
        {"location4",
         {Build("hotel_button_0", 11, 3), Buy(116), Upgrade(36), Build("raiting_button_0", 8, 3)},
         {"goal_hotels_sunset", "goal_upgrade_sunset", "goal_guests_sunset"}},
        {"location5",
         {Build("raiting_button_0", 8, 5), BuyPlot(74), Build("hotel_button_2", 11, 5), Buy(118)},
         {"goal_hotels_lagoon", "goal_guests_lagoon"}},
        {"location6",
         {Build("income_button_0", 7, 3), Build("raiting_button_0", 8, 5), BuyPlot(42), Build("hotel_button_1", 11, 3),
          Buy(116), Upgrade(36)},
         {"goal_hotels_rock", "goal_upgrade_rock", "goal_kiosk_rock"}},
    };
    return plans;
}

class LaterLocationsPlayTest : public cLocationPlayFixture, public ::testing::WithParamInterface<sPlan>
{
protected:
    // Frames until the condition holds, repairing what breaks meanwhile.
    bool PlayUntil(float seconds, cField& field, const std::function<bool()>& done)
    {
        for (float played = 0.0f; played < seconds; played += 1.0f) {
            if (FramesUntil(1.0f, done))
                return true;
            RepairBrokenHotels(field);
        }
        return done();
    }

    ::testing::AssertionResult Make(const sMove& move, cPlainScreenServices& services, cField& field)
    {
        switch (move.kind) {
        case sMove::BUILD:
            if (!PlaceWithMouse(services, field, move.type, move.column, move.row))
                return ::testing::AssertionFailure() << move.type << " not placed at " << move.column << "," << move.row;
            break;
        case sMove::BUY:
        case sMove::BUY_PLOT:
            if (!BuyWhenOffered(services, field, move.cell))
                return ::testing::AssertionFailure() << "nothing bought at " << move.cell;
            if (move.kind == sMove::BUY_PLOT &&
                !FramesUntil(10.0f, [&] { return BuildingAt(field, move.cell) == nullptr; }))
                return ::testing::AssertionFailure() << "the plot at " << move.cell << " stays";
            break;
        case sMove::UPGRADE: {
            auto* hotel = BuildingAt<cHotel>(field, move.cell);
            if (!hotel || !PlayUntil(60.0f, field, [&] { return !hotel->IsBroken() && !hotel->ProgressObject(); }))
                return ::testing::AssertionFailure() << "no hotel ready at " << move.cell;
            ClickBuilding(*hotel, field);
            if (!services.Press("upgrade") ||
                !PlayUntil(60.0f, field, [&] { return hotel->UpgradeLevel() == 1 && !hotel->IsUpgrading(); }))
                return ::testing::AssertionFailure() << "the hotel at " << move.cell << " is not upgraded";
            break;
        }
        }
        // The workers come back before the next move.
        if (!PlayUntil(60.0f, field, [&] { return m_record.busyWorkers == 0; }))
            return ::testing::AssertionFailure() << "the workers stay busy";
        return ::testing::AssertionSuccess();
    }
};

TEST_P(LaterLocationsPlayTest, AScriptedPlayerMeetsTheGoalsWithGoldWithinTheGoldTime)
{
    const sPlan& plan = GetParam();
    // Offers, breakdowns and passers-by draw the same every run.
    RandomSeedWith(31);
    cLevelInfo info;
    info.name = plan.location;
    info.researchByMedal = {0, 1, 2, 3, 4};
    cLocationDemo* demo = cLocationDemo::Run(*m_content.scene->GetRoot(), plan.location, info);
    ASSERT_NE(demo, nullptr);
    cLevel& level = demo->Level();
    cField& field = level.GetField();
    cPlainScreenServices& services = demo->Services();
    ASSERT_TRUE(FramesUntil(30.0f, [&] { return level.IsStarted(); }));

    for (const sMove& move : plan.moves)
        ASSERT_TRUE(Make(move, services, field));
    ASSERT_TRUE(PlayUntil(120.0f, field, [&] { return !services.ResultsLine().empty(); }));
    std::set<std::string> met;
    for (const auto& [id, task] : m_record.tasks)
        if (task.complete && task.current >= task.target)
            met.insert(task.argument);
    EXPECT_EQ(met, plan.goals);
    const int32_t goldTime = std::stoi(level.GetPropertyByName("gold_time"));
    // The clock ran: the player's moves count against it.
    EXPECT_GT(m_record.levelTime, 0.0f);
    EXPECT_LE(m_record.levelTime, float(goldTime));
    EXPECT_TRUE(services.CloseResults());
    EXPECT_EQ(m_record.completedLocations[plan.location].medal, cLevelInfo::RESULT_GOLD);
}

INSTANTIATE_TEST_SUITE_P(Locations, LaterLocationsPlayTest, ::testing::ValuesIn(Plans()),
                         [](const ::testing::TestParamInfo<sPlan>& plan) { return plan.param.location; });

} // namespace
