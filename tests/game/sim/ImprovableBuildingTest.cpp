// The income of improvable buildings: the special cells under them and the income sum
// of a frame.
#include "UpgradableFixture.h"
#include "sim/LevelSession.h"

#include <algorithm>
#include <vector>

class ImprovableBuildingTest : public cUpgradableFixture
{
};

TEST_F(ImprovableBuildingTest, ImprovementsCountEachCellTypeOnceAndRaiseTheIncomeTruncated)
{
    // The factors add up once per type: sand's 0.25 and palm's 0.1 make 0.35, and 150 * 0.35 =
    // 52.5 is cut to 52, which gives 202.
    const struct
    {
        std::vector<std::string> names;
        std::vector<std::string> kept;
        float factor;
        int32_t income;
    } cases[] = {
        {{}, {}, 0.0f, 150},
        // 150 + trunc(37.5)
        {{"sand", "sand"}, {"sand"}, 0.25f, 187},
        {{"sand", "palm", "sand"}, {"sand", "palm"}, 0.35f, 202},
        // Without a catalogue value the name is kept and its child shown; the factor stays.
        {{"rock"}, {"rock"}, 0.0f, 150},
    };
    int32_t column = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.names));
        // Each row takes the next column because the inns of earlier rows stay on the field.
        cUpgradableBuilding* inn = Place(column++);
        ASSERT_NE(inn, nullptr);
        // Hidden by hand first, so a child that is visible at the end was shown by AddImprovement.
        for (const char* child : {"sand", "palm", "rock"})
            inn->FindChild(child)->SetVisible(false);
        for (const std::string& name : c.names)
            inn->AddImprovement(name);
        EXPECT_EQ(inn->Improvements(), c.kept);
        EXPECT_FLOAT_EQ(inn->ImprovementFactor(), c.factor);
        EXPECT_EQ(inn->GetIncome(), c.income);
        EXPECT_EQ(inn->GetCurrentIncome(), c.income);
        for (const char* child : {"sand", "palm", "rock"})
            EXPECT_EQ(inn->FindChild(child)->IsVisible(), std::find(c.kept.begin(), c.kept.end(), child) != c.kept.end())
                << child;
    }
}

TEST_F(ImprovableBuildingTest, OnlyWorkingOwnedBuildingsAddTheirIncomeToTheFrameSumWhileNoLevelEnds)
{
    const struct
    {
        const char* label;
        bool owned, built, ending;
        int32_t sum;
    } cases[] = {
        {"working", true, true, false, 150},
        {"another's", false, true, false, 0},
        {"being built", true, false, false, 0},
        {"level ending", true, true, true, 0},
    };
    int32_t column = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        cUpgradableBuilding* inn = Place(column++, "inn", c.built);
        ASSERT_NE(inn, nullptr);
        inn->SetPlayerOwn(c.owned);
        // The leaving level is session state that outlives a row, so each row sets or clears it,
        // and the call after the loop clears it for whatever runs next.
        cLevelSession::SetLeaving(c.ending ? level : nullptr);
        // Update adds to a running sum, so it has to start from zero. The inns of earlier rows are
        // not updated here and add nothing.
        ScreenServices().Hud().ClearIncome();
        inn->Update(0.0f);
        EXPECT_EQ(ScreenServices().Hud().Income(), c.sum);
    }
    cLevelSession::SetLeaving(nullptr);
}

TEST_F(ImprovableBuildingTest, ImprovementChildrenHideWhileTheBuildRunsAndShowWhenItEnds)
{
    // The cell type is set before the inn is placed, because Improvements already lists it right
    // after placing, while the build still runs. Only the child's visibility waits for the working
    // state.
    level->GetField().SetCellType(5, "sand");
    cUpgradableBuilding* inn = Place(0, "inn", false);
    ASSERT_NE(inn, nullptr);
    EXPECT_EQ(inn->Improvements(), std::vector<std::string>{"sand"});
    EXPECT_FALSE(inn->FindChild("sand")->IsVisible());
    ASSERT_TRUE(StepUntil([&] { return inn->ProcessState() == cBuilding::STATE_WORKING; }));
    EXPECT_TRUE(inn->FindChild("sand")->IsVisible());
}
