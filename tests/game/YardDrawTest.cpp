// The yard played by its demo driver from the real content, headless, with fixed time
// steps: every type built by walking workers, one sold and one demolished; the end is
// drawn against a golden image.
#include "ContentScene.h"
#include "ScreenSetup.h"
#include "support/YardDemo.h"

#include "core/Random.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "sim/Building.h"
#include "sim/BuildingCatalogue.h"
#include "sim/Level.h"
#include "sim/PlainScreenServices.h"
#include "sim/PlayerProgress.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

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
    // Thirty frames a second for at most two minutes of play.
    for (int frame = 0; frame < 3600 && demo->Phase() != cYardDemo::PHASE_DONE; ++frame)
        m_content.scene->Update(1.0f / 30.0f);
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

    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "yard_after_demo", 24, 0.01));
}

} // namespace
