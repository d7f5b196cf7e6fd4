/*
 * Steps a flash by hand and checks its cycle: hidden for a random time between two limits, then
 * shown for a fixed time. UntilChange runs it to its next change and returns the seconds taken,
 * which both tests compare. A manual flash leaves this cycle and stays hidden until "show_model"
 * is written.
 */
#include "SceneFixture.h"

#include "framework/GameFlash.h"

namespace {

using FlashTest = cSceneFixture;

// Updates until the flash changes between shown and hidden; the seconds it took.
float UntilChange(cGameFlash& flash, float dt = 0.25f)
{
    // The result is a whole number of steps: 0.3 s of showing takes two steps of 0.25 and gives
    // 0.5. A flash that doesn't change stops the loop at exactly 100, as 0.25 adds up without
    // rounding.
    const bool before = flash.IsShown();
    float elapsed = 0.0f;
    while (flash.IsShown() == before && elapsed < 100.0f) {
        flash.Update(dt);
        elapsed += dt;
    }
    return elapsed;
}

TEST_F(FlashTest, HidesForItsRandomTimeAndShowsForVisibleTime)
{
    // In the second row the minimum is above the maximum; the minimum, 7, is then the time used.
    const struct
    {
        const char* min;
        const char* max;
        float lowest;
        float highest;
    } cases[] = {
        {"5", "5", 5.0f, 5.0f},
        {"7", "3", 7.0f, 7.0f},
        {"2", "4", 2.0f, 4.0f},
    };
    for (const auto& c : cases) {
        auto* flash = new cGameFlash("flash", Root());
        flash->SetPropertyByName("random_min", c.min);
        flash->SetPropertyByName("random_max", c.max);
        // The first update hides it.
        flash->Update(0.01f);
        EXPECT_FALSE(flash->IsShown()) << c.min;
        EXPECT_EQ(flash->Transform().GetLocalColor().a, 0.0f);
        for (int cycle = 0; cycle < 3; ++cycle) {
            EXPECT_GE(flash->GetTimer(), c.lowest) << c.min;
            EXPECT_LE(flash->GetTimer(), c.highest) << c.min;
            UntilChange(*flash);
            EXPECT_TRUE(flash->IsShown()) << c.min;
            EXPECT_FLOAT_EQ(flash->GetTimer(), 0.3f);
            EXPECT_EQ(flash->Transform().GetLocalColor().a, 1.0f);
            EXPECT_FLOAT_EQ(UntilChange(*flash), 0.5f) << c.min;
        }
        delete flash;
    }
}

TEST_F(FlashTest, AManualFlashShowsOnlyWhenAsked)
{
    auto* flash = new cGameFlash("flash", Root());
    flash->SetPropertyByName("manual", "true");
    flash->SetPropertyByName("random_min", "1");
    flash->SetPropertyByName("random_max", "1");
    flash->Update(0.01f);
    EXPECT_FALSE(flash->IsShown());
    // Both limits are 1, so an automatic flash would have shown long before the 100 s are over.
    EXPECT_EQ(UntilChange(*flash), 100.0f);

    flash->SetPropertyByName("show_model", "false");
    // Writing "false" shows the flash at once, before any update. It then hides as usual and stays
    // hidden.
    EXPECT_TRUE(flash->IsShown());
    EXPECT_FLOAT_EQ(UntilChange(*flash), 0.5f);
    EXPECT_EQ(UntilChange(*flash), 100.0f);
}

} // namespace
