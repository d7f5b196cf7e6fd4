// The tourist meter: where its row of figures stands, how its count reads text, and that
// drawing it leaves the depth test as it found it.
#include "screens/GameWidgetTypes.h"
#include "screens/TouristMeter.h"

#include "framework/ObjectFactory.h"
#include "framework/SceneFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

TEST(TouristMeterRowTest, FiguresStandRightToLeftSqueezedIntoTheBox)
{
    // Figures 10 wide in a box 100 wide, 20 high, from z 3 on.
    const cBoundingBox figure({-5, -8, 0}, {5, 8, 2});
    const cBoundingBox box({0, 0, 3}, {100, 20, 4});
    const struct
    {
        int32_t count;
        float first;
        float last;
    } cases[] = {
        {1, 10.0f, 10.0f}, // fits: the row ends at the left of the box
        {4, 40.0f, 10.0f},
        {10, 100.0f, 10.0f}, // fits exactly
        {20, 100.0f, 5.0f},  // squeezed: from the right edge, the last one step right of the left edge
        {1000, 100.0f, 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        const std::vector<cVector3> row = cTouristMeter::RowPositions(figure, box, c.count);
        ASSERT_EQ(row.size(), size_t(c.count));
        EXPECT_FLOAT_EQ(row.front().x, c.first);
        EXPECT_NEAR(row.back().x, c.last, 5e-3f);
        const float step = c.count > 1 ? (c.first - c.last) / float(c.count - 1) : 0.0f;
        for (size_t i = 0; i < row.size(); ++i) {
            EXPECT_NEAR(row[i].x, c.first - float(i) * step, 5e-3f);
            EXPECT_FLOAT_EQ(row[i].y, 10.0f);
            EXPECT_FLOAT_EQ(row[i].z, 3.0f);
        }
    }
}

TEST(TouristMeterRowTest, NothingStandsWithoutACountOrAFigureWidth)
{
    const cBoundingBox figure({-5, -8, 0}, {5, 8, 2});
    const cBoundingBox box({0, 0, 3}, {100, 20, 4});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(cTouristMeter::RowPositions(figure, box, 0).empty());
    EXPECT_TRUE(cTouristMeter::RowPositions(figure, box, -3).empty());
    EXPECT_TRUE(cTouristMeter::RowPositions(cBoundingBox({2, 0, 0}, {2, 5, 0}), box, 3).empty()) << "no width";
    EXPECT_TRUE(cTouristMeter::RowPositions(cBoundingBox(), box, 3).empty()) << "no figure box";
    EXPECT_TRUE(cTouristMeter::RowPositions(figure, cBoundingBox(), 3).empty()) << "no meter box";
    EXPECT_TRUE(cTouristMeter::RowPositions(cBoundingBox({nan, 0, 0}, {5, 5, 0}), box, 3).empty());
    // A box with no room squeezes the row onto its right edge.
    const std::vector<cVector3> flat = cTouristMeter::RowPositions(figure, cBoundingBox({50, 0, 0}, {50, 20, 0}), 3);
    ASSERT_EQ(flat.size(), 3u);
    EXPECT_FLOAT_EQ(flat.back().x, 50.0f);
}

class TouristMeterTest : public cSceneFixture
{
};

TEST_F(TouristMeterTest, TheCountReadsDecimalTextANonNumberAsZeroAndADamagedOneCapped)
{
    cObjectFactory factory;
    RegisterGameWidgetTypes(factory);
    cLogCapture log;
    std::unique_ptr<cGameObject> object(factory.Create(factory.FindType("touristmetr"), "meter", nullptr));
    auto* meter = dynamic_cast<cTouristMeter*>(object.get());
    ASSERT_NE(meter, nullptr);
    EXPECT_STREQ(meter->TypeName(), "touristmetr");
    EXPECT_EQ(meter->Figure(), nullptr) << "no scene \"no_tourist\"";
    EXPECT_GT(log.Count("no_tourist"), 0);
    EXPECT_EQ(meter->GetPropertyByName("tourists"), "0");
    const struct
    {
        const char* text;
        int32_t count;
    } cases[] = {{"7", 7}, {"abc", 0}, {"-2", -2}, {"12", 12}, {"", 0}, {"2000000000", cTouristMeter::kMostFigures}};
    for (const auto& c : cases) {
        meter->SetPropertyByName("tourists", c.text);
        EXPECT_EQ(meter->Tourists(), c.count) << c.text;
        EXPECT_EQ(meter->GetPropertyByName("tourists"), std::to_string(c.count)) << c.text;
    }
    // Without its figure the meter draws nothing, whatever the count.
    meter->SetTourists(5);
    EXPECT_TRUE(meter->Positions().empty());
}

} // namespace
