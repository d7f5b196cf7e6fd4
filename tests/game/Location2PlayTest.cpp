// The bay, the second location, played headless from the real content as a player would
// after the first: the guide's greeting read and its flag found, the stand's job run, a
// hotel built and one bought, the plot bought, a hotel upgraded, a broken hotel repaired
// with a click, a rating building that fills the hotels; the record keeps the medal, the
// research points and the quest's progress through a save.
#include "LocationPlay.h"
#include "support/LocationDemo.h"

#include "core/Random.h"
#include "math/Matrix4.h"
#include "sim/BuildingBuyButton.h"
#include "sim/Hotel.h"
#include "sim/IncomeBuilding.h"
#include "sim/Level.h"
#include "sim/QuestManager.h"
#include "sim/ScriptedBuilding.h"
#include "support/ByteStreams.h"
#include "support/GoldenImage.h"
#include "support/PlainMessageBubble.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The bay's layout (a cell's index is row x 16 + column): see its description.
constexpr int32_t kBayOwnHotelCell = 36;
constexpr int32_t kBayIncomeCell = 54;
constexpr int32_t kBayStandCell = 57;
constexpr int32_t kBayOfferedHotelCell = 116;
constexpr int32_t kBayPlotCell = 42;
// The built hotel's 2 x 2 footprint right of the plot, above the road: the mouse rests on
// its lower right cell.
constexpr int32_t kBayNewHotelColumn = 14;
constexpr int32_t kBayNewHotelRow = 3;
// The rating building between the income building and the stand.
constexpr int32_t kBayRatingColumn = 8;
constexpr int32_t kBayRatingRow = 3;
// What the stand's job pays, and the materials it takes.
constexpr int32_t kStandPay = 300;
constexpr int32_t kStandMaterials = 2;

class Location2PlayTest : public cLocationPlayFixture
{
protected:
    // The first location finished with the debug key and its results closed: the bay
    // starts on the same record, with the map's research points for it.
    cLocationDemo* PlayIntoTheBay(const cLevelInfo& bayInfo)
    {
        cLocationDemo* first = cLocationDemo::Start(*m_content.scene->GetRoot());
        if (!first || !FramesUntil(30.0f, [&] { return first->Level().IsStarted(); }))
            return nullptr;
        first->Services().SetFrozen(false);
        cProfileManager::Instance()->SetCheatMode(true);
        PressKey(kF8ScanCode);
        cProfileManager::Instance()->SetCheatMode(false);
        if (!FramesUntil(5.0f, [&] { return !first->Services().ResultsLine().empty(); }))
            return nullptr;
        first->Services().AddLevelInfo(bayInfo);
        // Breakdowns, offers and passers-by in the bay draw the same every run.
        RandomSeedWith(23);
        first->Services().CloseResults();
        return first->Successor();
    }

    // The bay played to its start with the guide's greeting on screen; null where either
    // did not come.
    cMessageBubble* PlayToTheGuidesGreeting(cQuestManager& quests, cLocationDemo*& demo)
    {
        cLevelInfo bayInfo;
        bayInfo.name = "location2";
        demo = PlayIntoTheBay(bayInfo);
        if (!demo || !FramesUntil(30.0f, [&] { return demo->Level().IsStarted(); }))
            return nullptr;
        cMessageBubble* bubble = nullptr;
        FramesUntil(5.0f, [&] {
            bubble = quests.DialogForm("guide_bubble");
            return bubble && bubble->IsVisible();
        });
        return bubble && bubble->IsVisible() ? bubble : nullptr;
    }

    // A point the player sees of the object: its shape is hit there by a ray along +z.
    static std::optional<cVector3> PointOn(cGameObject& object)
    {
        constexpr int kSteps = 12;
        const cCollisionShape& shape = object.Transform().CollisionShape();
        const cBoundingBox box = shape.GetBounds();
        for (int column = 1; column < kSteps; ++column)
            for (int row = 1; row < kSteps; ++row) {
                const cVector3 local{box.min.x + (box.max.x - box.min.x) * float(column) / kSteps,
                                     box.min.y + (box.max.y - box.min.y) * float(row) / kSteps, 0.0f};
                if (!shape.HitTest(cRay({local.x, local.y, -1000.0f}, {0.0f, 0.0f, 2000.0f})))
                    continue;
                cVector3 world;
                return TransformPoint(world, local, object.Transform().GetWorldMatrix());
            }
        return std::nullopt;
    }
};

cHotel* BrokenHotel()
{
    for (cHotel* hotel : HotelRegistry::All())
        if (hotel->IsBroken())
            return hotel;
    return nullptr;
}

// The bay's script adds the guide's quest: the manager goes before the scripts.
struct sBayQuests
{
    cQuestManager* manager = cQuestManager::Instance();
    ~sBayQuests() { DestroySingleton(manager); }
};

TEST_F(Location2PlayTest, APlayerRunsTheBayToAMedalAndTheSaveKeepsItsPointsAndTheGuidesProgress)
{
    const sBayQuests quests;
    cLevelInfo bayInfo;
    bayInfo.name = "location2";
    bayInfo.researchByMedal = {0, 2, 4, 6, 8};
    cLocationDemo* demo = PlayIntoTheBay(bayInfo);
    ASSERT_NE(demo, nullptr);
    cLevel& bay = demo->Level();
    ASSERT_EQ(bay.GetName(), "location2");
    cField& field = bay.GetField();
    cPlainScreenServices& services = demo->Services();
    const int32_t pointsBefore = m_record.researchPoints;
    ASSERT_TRUE(FramesUntil(30.0f, [&] { return bay.IsStarted(); }));
    // The opening tourists fill the one hotel of the player's: the others wait for places.
    EXPECT_TRUE(HasGoalLine(services, "goal_hotels_bay 1/3"));
    EXPECT_TRUE(HasGoalLine(services, "goal_guests_bay 4/12"));
    EXPECT_GT(services.Income(), 0) << "the tourists pay the hotel";

    // The guide greets; once read, it points at the flag, which the player clicks.
    cMessageBubble* bubble = nullptr;
    ASSERT_TRUE(FramesUntil(5.0f, [&] {
        bubble = quests.manager->DialogForm("guide_bubble");
        return bubble && bubble->IsVisible();
    }));
    EXPECT_EQ(bubble->TextKey(), "guide_hello");
    ASSERT_TRUE(dynamic_cast<cPlainMessageBubble&>(*bubble).Press("b_1"));
    EXPECT_EQ(m_record.questProgress["q_guide"], "flag");
    cGameObject* flag = quests.manager->WatchedObject();
    ASSERT_NE(flag, nullptr);
    EXPECT_TRUE(quests.manager->IsInputBlocked()) << "the field waits for the flag";
    const std::optional<cVector3> onFlag = PointOn(*flag);
    ASSERT_TRUE(onFlag.has_value());
    Click(*onFlag);
    EXPECT_EQ(m_record.questProgress["q_guide"], "done");
    EXPECT_EQ(bubble->TextKey(), "guide_thanks");
    EXPECT_FALSE(quests.manager->IsInputBlocked());
    ASSERT_TRUE(dynamic_cast<cPlainMessageBubble&>(*bubble).Press("b_1"));
    EXPECT_TRUE(FramesUntil(2.0f, [&] { return !bubble->IsVisible(); }));

    // The stand's button runs its job: the materials go at once, the money comes once at its end.
    auto* stand = BuildingAt<cScriptedBuilding>(field, kBayStandCell);
    ASSERT_NE(stand, nullptr);
    ClickBuilding(*stand, field);
    ASSERT_EQ(cBuilding::Selected(), stand);
    const int32_t moneyBeforeJob = m_record.levelMoney;
    const int32_t materialsBeforeJob = m_record.levelMaterials;
    ASSERT_TRUE(services.Press("kiosk_run"));
    EXPECT_EQ(m_record.levelMaterials, materialsBeforeJob - kStandMaterials);
    ASSERT_TRUE(FramesUntil(1.0f, [&] { return stand->ProgressObject() != nullptr; }));
    ASSERT_TRUE(FramesUntil(30.0f, [&] { return stand->ProgressObject() == nullptr; }));
    EXPECT_EQ(m_record.levelMoney, moneyBeforeJob + kStandPay);
    FramesUntil(2.0f, [] { return false; });
    EXPECT_EQ(m_record.levelMoney, moneyBeforeJob + kStandPay) << "paid once";

    // A second hotel of the player's, built with the mouse beside the road.
    ASSERT_TRUE(services.PickTool("hotel_button_0"));
    Click(field.CellCenter(kBayNewHotelColumn, kBayNewHotelRow));
    ASSERT_EQ(OwnedOfType(field, "hotel_button_0"), 2);

    // The offered hotel on the beach, bought from its offer page.
    auto* offered = BuildingAt<cHotel>(field, kBayOfferedHotelCell);
    ASSERT_NE(offered, nullptr);
    ASSERT_TRUE(FramesUntil(30.0f, [&] { return !offered->CanBeOffered(); })) << "its sale sign shows";
    ClickBuilding(*offered, field);
    ASSERT_EQ(services.LastBuyCost(), offered->OfferPrice());
    int32_t moneyBefore = m_record.levelMoney;
    ASSERT_TRUE(services.Press("buy"));
    EXPECT_TRUE(offered->IsPlayerOwn());
    EXPECT_EQ(m_record.levelMoney, moneyBefore - offered->OfferPrice());

    // The plot, offered right after, bought the same way: it pays once its animation is over
    // and leaves the field.
    auto* plot = BuildingAt<cBuildingBuyButton>(field, kBayPlotCell);
    ASSERT_NE(plot, nullptr);
    ASSERT_TRUE(FramesUntil(5.0f, [&] { return !plot->CanBeOffered(); }));
    const int32_t plotPrice = plot->OfferPrice();
    ClickBuilding(*plot, field);
    moneyBefore = m_record.levelMoney;
    ASSERT_TRUE(services.Press("buy"));
    ASSERT_TRUE(FramesUntil(5.0f, [&] { return BuildingAt(field, kBayPlotCell) == nullptr; }));
    EXPECT_EQ(m_record.levelMoney, moneyBefore - plotPrice);
    ASSERT_TRUE(FramesUntil(30.0f, [&] { return HasGoalLine(services, "goal_hotels_bay 3/3"); }));

    // The player's first hotel upgraded from its shop page.
    auto* ownHotel = BuildingAt<cHotel>(field, kBayOwnHotelCell);
    ASSERT_NE(ownHotel, nullptr);
    ASSERT_TRUE(FramesUntil(30.0f, [&] { return !ownHotel->IsBroken() && !ownHotel->ProgressObject(); }));
    ClickBuilding(*ownHotel, field);
    ASSERT_EQ(cBuilding::Selected(), ownHotel);
    const int32_t materialsBefore = m_record.levelMaterials;
    ASSERT_TRUE(services.Press("upgrade"));
    EXPECT_EQ(m_record.levelMaterials, materialsBefore - ownHotel->UpgradeMaterials()[0]);
    ASSERT_TRUE(FramesUntil(60.0f, [&] { return ownHotel->UpgradeLevel() == 1 && !ownHotel->IsUpgrading(); }));

    // Once the random events run, a breakdown hits a hotel; the income building, selected,
    // shows its range and the hotels it reaches.
    cHotel* broken = nullptr;
    ASSERT_TRUE(FramesUntil(120.0f, [&] { return (broken = BrokenHotel()) != nullptr; }));
    EXPECT_EQ(broken->GetIncome(), 0);
    auto* income = BuildingAt<cIncomeBuilding>(field, kBayIncomeCell);
    ASSERT_NE(income, nullptr);
    ClickBuilding(*income, field);
    ASSERT_EQ(cBuilding::Selected(), income);
    Frame();
    EXPECT_GT(income->TouristsInRange(), 0);
    // The broken hotel is the upgraded one beside it: its marker and its repair sign show.
    EXPECT_EQ(broken, ownHotel);
    ASSERT_NE(broken->RangeMarker(), nullptr);
    EXPECT_TRUE(broken->RangeMarker()->IsVisible());
    const cGameObject* repairSign = broken->FindByPath("parent/repair");
    ASSERT_NE(repairSign, nullptr);
    EXPECT_TRUE(repairSign->IsVisible());
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "location2_income_range_broken_hotel"));

    // A click on the broken hotel sends its repair.
    const int32_t materialsBeforeRepair = m_record.levelMaterials;
    ClickBuilding(*broken, field);
    EXPECT_EQ(m_record.levelMaterials, materialsBeforeRepair - broken->RepairMaterials());
    ASSERT_TRUE(FramesUntil(60.0f, [&] { return !broken->IsBroken(); }));

    // A rating building brings the people that fill the three hotels: the goals are met.
    EXPECT_TRUE(services.ResultsLine().empty());
    ASSERT_TRUE(services.PickTool("raiting_button_0"));
    Click(field.CellCenter(kBayRatingColumn, kBayRatingRow));
    ASSERT_EQ(OwnedOfType(field, "raiting_button_0"), 1);
    ASSERT_TRUE(FramesUntil(60.0f, [&] { return !services.ResultsLine().empty(); }));
    EXPECT_TRUE(HasGoalLine(services, "goal_guests_bay 12/12"));
    EXPECT_TRUE(services.CloseResults());
    EXPECT_EQ(demo->Successor(), nullptr) << "the bay is the last location";

    const LocationResult& result = m_record.completedLocations["location2"];
    EXPECT_EQ(result.medal, cLevelInfo::RESULT_GOLD);
    EXPECT_EQ(m_record.researchPoints, pointsBefore + bayInfo.researchByMedal.back());

    cMemoryStream saved;
    m_record.Write(saved);
    cPlayerProgress reloaded;
    cMemoryStream stream = StreamOf(BytesOf(saved));
    ASSERT_TRUE(reloaded.Read(stream, 1));
    EXPECT_EQ(reloaded.completedLocations["location2"].medal, result.medal);
    EXPECT_EQ(reloaded.researchPoints, m_record.researchPoints);
    EXPECT_EQ(reloaded.questProgress["q_guide"], "done");
}

// While the guide waits for its flag, the flag is ringed with the request beside it, what
// ever became of the bubble; the whole figure takes the click, not only what it draws of its
// thin pole and cloth; the request goes once the flag is found.
TEST_F(Location2PlayTest, TheGuideMarksTheFlagItWaitsForAndTheWholeFlagTakesTheClick)
{
    const sBayQuests quests;
    cLocationDemo* demo = nullptr;
    cMessageBubble* bubble = PlayToTheGuidesGreeting(*quests.manager, demo);
    ASSERT_NE(bubble, nullptr);
    ASSERT_TRUE(dynamic_cast<cPlainMessageBubble&>(*bubble).Press("b_1"));
    ASSERT_TRUE(FramesUntil(2.0f, [&] { return !bubble->IsVisible(); }));
    cGameObject* flag = quests.manager->WatchedObject();
    ASSERT_NE(flag, nullptr);

    cGameForm* request = quests.manager->SceneForm("guide_flag_request");
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(request->IsVisible());
    const cVector3 placed = request->Transform().GetWorldMatrix().GetTranslation();
    const cVector3 flagAt = flag->Transform().GetWorldMatrix().GetTranslation();
    EXPECT_EQ(placed.x, flagAt.x);
    EXPECT_EQ(placed.y, flagAt.y);
    EXPECT_NE(request->FindByPath("ring/note/request"), nullptr);

    // Right of the pole and under the cloth: inside the figure, off what it draws.
    cVector3 besideThePole;
    TransformPoint(besideThePole, cVector3{8.0f, 10.0f, 0.0f}, flag->Transform().GetWorldMatrix());
    MouseAt(besideThePole);
    ASSERT_FALSE(flag->Transform().CollisionShape().HitTest(flag->GetLocalMouseRay()));
    Click(besideThePole);
    EXPECT_EQ(m_record.questProgress["q_guide"], "done");
    EXPECT_TRUE(FramesUntil(2.0f, [&] { return !request->IsVisible(); }));
}

// A player whose guests stay at one count short of the goal, with no sight built, hears
// from the guide that sights draw more of them.
TEST_F(Location2PlayTest, GuestsThatStallWithoutASightBringTheGuidesWordOnSights)
{
    const sBayQuests quests;
    cLocationDemo* demo = nullptr;
    cMessageBubble* bubble = PlayToTheGuidesGreeting(*quests.manager, demo);
    ASSERT_NE(bubble, nullptr);
    cLevel& bay = demo->Level();
    ASSERT_TRUE(dynamic_cast<cPlainMessageBubble&>(*bubble).Press("b_1"));
    demo->Services().SetFrozen(false);
    EXPECT_TRUE(FramesUntil(90.0f, [&] { return bubble->IsVisible() && bubble->TextKey() == "guide_sights_hint"; }));
    EXPECT_EQ(OwnedOfType(bay.GetField(), "raiting_button_0"), 0);
}

} // namespace
