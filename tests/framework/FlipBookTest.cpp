/*
 * Checks the arithmetic that turns a running time into a matrix selecting one frame of a grid, and
 * the water object that keeps such a time. Advance returns the new time and MatrixAt takes it
 * back, so the caller holds the clock and the flip book only the settings. Unusable settings give
 * time 0 and the identity matrix.
 */
#include "SceneFixture.h"

#include "framework/FlipBook.h"
#include "framework/GameWater2D.h"

#include <gtest/gtest.h>

namespace {

TEST(FlipBookTest, FramesFollowTheTimeAndTheCycleStartsAgain)
{
    const sFlipBook water;  // 60 frames, 8 per line, 2 s per cycle
    float time = 0.0f;
    for (int step = 0; step < 4; ++step)
        time = water.Advance(time, 0.25f);
    ASSERT_FLOAT_EQ(time, 1.0f);
    // Half of the 2 s cycle is frame 60 / 2 = 30, and 30 = 3 * 8 + 6. A cell is 1 / 8 = 0.125
    // wide, so the offsets are 0.75 and 0.375.
    const cMatrix4 half = water.MatrixAt(time);
    // Frame 30: column 6, row 3.
    EXPECT_FLOAT_EQ(half.m[0][0], 0.125f);
    EXPECT_FLOAT_EQ(half.m[1][1], 0.125f);
    // The offset stands in the third row, not in the fourth, where a matrix keeps its translation.
    EXPECT_FLOAT_EQ(half.m[2][0], 6 * 0.125f);
    EXPECT_FLOAT_EQ(half.m[2][1], 3 * 0.125f);

    for (int step = 0; step < 4; ++step)
        time = water.Advance(time, 0.25f);
    // Four more quarters reach the full 2 s, which must already count as 0 of the next cycle.
    EXPECT_EQ(time, 0.0f);
    EXPECT_EQ(water.MatrixAt(time).m[2][0], 0.0f);
    EXPECT_EQ(water.MatrixAt(time).m[2][1], 0.0f);
}

TEST(FlipBookTest, ContentWithoutLinesOrSpeedStaysStill)
{
    // The values are frames, frames per line and speed, with one of them unusable in each case.
    const sFlipBook cases[] = {{60, 0, 2.0f}, {60, 8, 0.0f}, {60, 8, -1.0f}, {0, 8, 2.0f}, {60, -3, 2.0f}};
    for (const sFlipBook& book : cases) {
        // The time passed in is 0.5, so a clock already running is set back, not just stopped.
        EXPECT_EQ(book.Advance(0.5f, 0.25f), 0.0f) << book.framesPerLine << " " << book.speed;
        const cMatrix4 m = book.MatrixAt(0.75f);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(m.m[r][c], cMatrix4::Identity.m[r][c]) << book.framesPerLine << " " << book.speed;
    }
}

using WaterTest = cSceneFixture;

TEST_F(WaterTest, PropertiesSetTheFlipBookAndBadOnesKeepTheWaterStill)
{
    auto* water = new cGameWater2D("water", Root());
    water->SetPropertyByName("frames", "16");
    water->SetPropertyByName("frames_per_line", "4");
    water->SetPropertyByName("speed", "1.5");
    EXPECT_EQ(water->FlipBook().frames, 16);
    EXPECT_EQ(water->FlipBook().framesPerLine, 4);
    EXPECT_EQ(water->FlipBook().speed, 1.5f);
    // Without a model effect nothing is set, but the clock runs.
    Manager()->Update(0.5f);
    EXPECT_EQ(water->GetTime(), 0.5f);

    water->SetPropertyByName("frames_per_line", "0");
    Manager()->Update(0.5f);
    EXPECT_EQ(water->GetTime(), 0.0f);
    water->SetPropertyByName("frames_per_line", "4");
    // The line length is made valid again first, so that the zero speed alone has to stop the
    // clock.
    water->SetPropertyByName("speed", "0");
    Manager()->Update(0.5f);
    EXPECT_EQ(water->GetTime(), 0.0f);
}

} // namespace
