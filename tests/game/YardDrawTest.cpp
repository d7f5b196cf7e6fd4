// The yard played by its demo driver from the real content, headless, with fixed time
// steps: every type built by walking workers, one sold and one demolished; the end is
// drawn against a golden image.
#include "ContentScene.h"
#include "ScreenSetup.h"
#include "support/YardDemo.h"

#include "core/Random.h"
#include "framework/SceneEffects.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "sim/Building.h"
#include "sim/BuildingCatalogue.h"
#include "sim/Level.h"
#include "sim/PlayerProgress.h"
#include "support/GoldenImage.h"
#include "support/PlainScreenServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

namespace {

class YardDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_content.Open());
        ASSERT_NO_FATAL_FAILURE(cContentScene::AddDemoScenes());
        cDirectXGraphicsText* text = cDirectXGraphicsText::Instance();
        text->AddFont(0, "font_body");
        SetUpDefaultCamera();
        m_record.MakeCurrent();
        m_catalogue = cBuildingCatalogue::Instance();
    }
    void TearDown() override
    {
        m_content.DestroyScene();
        DestroySingleton(m_catalogue);
        m_content.Close();
    }

    cContentScene m_content;
    cPlayerProgress m_record;
    cBuildingCatalogue* m_catalogue = nullptr;
};

TEST_F(YardDrawTest, TheDemoBuildsEveryTypeSellsOneDemolishesOneAndShowsTheCounters)
{
    // Passers-by draw their looks and ways: the same every run.
    RandomSeedWith(7);
    cYardDemo* demo = cYardDemo::Start(*m_content.scene->GetRoot());
    ASSERT_NE(demo, nullptr);
    cLevel& level = demo->Level();
    const size_t placed = level.GetField().Buildings().size();
    EXPECT_EQ(placed, 7u);
    EXPECT_EQ(level.RoadPieceCount(), 16u);
    // Thirty frames a second for at most two minutes of play. The effects' sparks draw from
    // the random numbers the passers-by take too, and only once a camera is current: the
    // yard plays without them, so that its picture is the same whatever ran before.
    for (int frame = 0; frame < 3600 && demo->Phase() != cYardDemo::PHASE_DONE; ++frame) {
        ShowSceneEffects(*m_content.scene->GetRoot(), false);
        m_content.scene->Update(1.0f / 30.0f);
    }
    ASSERT_EQ(demo->Phase(), cYardDemo::PHASE_DONE);

    EXPECT_EQ(level.GetField().Buildings().size(), placed - 1);
    EXPECT_TRUE(level.WaitingList().empty());
    size_t owned = 0;
    for (iFieldBuilding* building : level.GetField().Buildings())
        owned += building->IsPlayerOwn() ? 1 : 0;
    // Neither the sold building nor the plot of ground for sale is the player's.
    EXPECT_EQ(owned, placed - 3);
    // Every worker came back; the materials of the builds went out, part of the
    // demolished one came back, and the sale paid its price.
    EXPECT_EQ(m_record.busyWorkers, 0);
    EXPECT_EQ(demo->Services().CounterLine(), "money 5400  materials 88  workers 6/6");

    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "yard_after_demo"));
}

// Every kind of the catalogue standing finished beside a road, the player's own: the
// picture to tell the kinds apart by.
TEST_F(YardDrawTest, EveryBuildingKindStandsBesideTheRoadInItsOwnLook)
{
    RandomSeedWith(7);
    auto* level = new cLevel("yard");
    ASSERT_GT(level->GetField().Width(), 0);
    level->SetParent(m_content.scene->GetRoot(), false);
    auto services = std::make_unique<cPlainScreenServices>(*level);
    const cScopedScreenServices installed(services.get());
    level->Show();
    services->SetFrozen(false);
    level->SetRoadSet("roads_yard");

    cField& field = level->GetField();
    const int32_t width = field.Width();
    const auto cell = [width](int32_t column, int32_t row) { return row * width + column; };
    for (int32_t row = 10; row < 12; ++row)
        for (int32_t column = 0; column < width; ++column)
            field.SetCellWater(cell(column, row), true);
    for (int32_t column = 0; column < width; ++column)
        field.PlaceRoad(cell(column, 5));
    for (int32_t row = 6; row < 10; ++row)
        field.PlaceRoad(cell(12, row));
    // Column and row of the top left cell: the big ones above the road, the small ones
    // beside them and below it, the lifeguards' post on the shore.
    const std::tuple<int32_t, int32_t, const char*> sites[] = {
        {0, 3, "hq"},
        {2, 3, "hotel_button_0"},
        {4, 3, "hotel_button_1"},
        {6, 3, "hotel_button_2"},
        {8, 3, "hotel_button_3"},
        {10, 3, "ground_1"},
        {12, 4, "raiting_button_0"},
        {13, 4, "raiting_button_1"},
        {14, 4, "raiting_button_2"},
        {15, 4, "income_button_0"},
        {1, 6, "income_button_1"},
        {3, 6, "income_button_2"},
        {5, 6, "help_button_0"},
        {7, 6, "help_button_1"},
        {9, 6, "kiosk"},
        {13, 9, "help_button_2"},
    };
    for (const auto& [column, row, type] : sites) {
        auto* building = dynamic_cast<cBuilding*>(field.PlaceBuilding(cell(column, row), type, true));
        ASSERT_NE(building, nullptr) << type;
        if (std::string(type) != "ground_1")
            building->SetPlayerOwn(true);
    }
    for (int frame = 0; frame < 60; ++frame)
        m_content.scene->Update(1.0f / 30.0f);

    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "yard_building_kinds"));
    m_content.DestroyScene();
}

} // namespace
