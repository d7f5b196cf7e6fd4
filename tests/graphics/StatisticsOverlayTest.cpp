/*
 * Feeds the overlay frame times that add up to one second and checks the rate, the extremes and
 * the printed line.
 */
#include "graphics/GraphicsBase.h"
#include "graphics/StatisticsOverlay.h"

#include <gtest/gtest.h>

namespace {

TEST(StatisticsOverlayTest, SecondlyRateWithSlowestAndFastestFrames)
{
    cStatisticsOverlay overlay(1024, 768, 1, 2000, 0, 0, 0);
    EXPECT_EQ(overlay.GetTextRect().right, 1024);
    EXPECT_EQ(overlay.GetTextRect().bottom, 768);
    // Four drawn frames of 0.25, 0.1, 0.4 and 0.25 seconds, then the second is over.
    for (float dt : {0.25f, 0.1f, 0.4f}) {
        overlay.Update(dt);
        overlay.Draw();
    }
    // Only 0.75 seconds have passed, so no rate exists yet.
    EXPECT_EQ(overlay.GetFramesPerSecond(), 0.0f);
    overlay.Update(0.25f);
    // Three Draw calls came before the second ended, hence 3. The longest frame prints as 1 / 0.4
    // = 2.50, the shortest as 1 / 0.1 = 10.00.
    EXPECT_FLOAT_EQ(overlay.GetFramesPerSecond(), 3.0f);
    EXPECT_FLOAT_EQ(overlay.GetLastLongestFrame(), 0.4f);
    EXPECT_FLOAT_EQ(overlay.GetLastShortestFrame(), 0.1f);
    overlay.Draw();

    cGraphicsBase::ClearCounters();
    EXPECT_EQ(overlay.GetText(), "FPS=3.00 (2.50 - 10.00), tri: 0, dip: 0");
}

}  // namespace
