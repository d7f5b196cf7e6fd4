/*
 * Checks how a display mode is chosen and turned into a window or fullscreen layout. Each test
 * runs a table of inputs through one step: classifying an aspect ratio, narrowing a mode list, or
 * preparing a mode with its viewport and origin. The choosers overwrite the request passed to
 * them, so the tests hand over a fresh request and read the result from it. The last two tests
 * cover the whole preparation, where the chosen size also decides the viewport and the centring.
 */
#include "graphics/ModePreparation.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayModeTest, AspectClassesKeepTheExactRatio)
{
    struct
    {
        // The ratios fall between, on and outside the known classes: 1.0 lies below 5:4 and 2.4
        // above 16:9, and both go to the nearest end. 1.2916666 is the middle of 1.25 and 1.3333.
        float ratio;
        int32_t numerator, denominator;
    } cases[] = {{1.75f, 16, 9}, {1.45f, 4, 3}, {1.25f, 5, 4}, {1.6f, 8, 5}, {1.0f, 5, 4}, {2.4f, 16, 9},
                 {1.2916666f, 5, 4} /* about halfway: 5:4 */};
    for (const auto& c : cases) {
        const AspectClass aspect = GetAspectClass(c.ratio);
        EXPECT_EQ(aspect.numerator, c.numerator) << c.ratio;
        EXPECT_EQ(aspect.denominator, c.denominator) << c.ratio;
        // The class keeps the ratio it was given, not numerator / denominator: 1.75 stays 1.75
        // although 16 / 9 is about 1.778.
        EXPECT_EQ(aspect.ratio, c.ratio);
    }
}

TEST(DisplayModeTest, ClosestModeNarrowsByWidthHeightDepthAndRefresh)
{
    const std::vector<DisplayMode> listed = {{800, 600, 60, 32},  {1024, 768, 60, 16}, {1024, 768, 75, 32},
                                             {1024, 768, 60, 32}, {1280, 720, 60, 32}, {1280, 1024, 60, 32},
                                             {1280, 960, 85, 32}};
    struct
    {
        std::vector<DisplayMode> modes;
        // A refresh rate of 0 in the request leaves the rate open. Height is settled before rate:
        // for a width of 1100 the result is 1280 x 1024 at 60, although 1280 x 960 offers 85.
        DisplayMode request, expected;
    } cases[] = {
        // Listed: taken, at the fastest refresh rate among the survivors.
        {listed, {1024, 768, 0, 32}, {1024, 768, 75, 32}},
        {listed, {1024, 768, 0, 16}, {1024, 768, 60, 16}},
        // No mode 1100 wide: the widest remain, and among them the tallest.
        {listed, {1100, 768, 0, 32}, {1280, 1024, 60, 32}},
        {listed, {1280, 768, 0, 32}, {1280, 1024, 60, 32}},
        // No depth match: the deepest.
        {listed, {800, 600, 0, 24}, {800, 600, 60, 32}},
    };
    for (const auto& c : cases) {
        // ChooseClosest writes its answer into the request, so it works on a copy and c.request
        // still names the case in a failure message.
        DisplayMode request = c.request;
        ChooseClosest(c.modes, request);
        EXPECT_EQ(request.width, c.expected.width) << c.request.width << "x" << c.request.height;
        EXPECT_EQ(request.height, c.expected.height) << c.request.width << "x" << c.request.height;
        EXPECT_EQ(request.bpp, c.expected.bpp) << c.request.width << "x" << c.request.height;
        EXPECT_EQ(request.refreshRate, c.expected.refreshRate) << c.request.width << "x" << c.request.height;
    }
}

TEST(DisplayModeTest, ChoiceByAspectTakesTheSmallestTallEnoughModeNearTheTarget)
{
    const AspectClass wide = GetAspectClass(16.0f / 9.0f);
    struct
    {
        // The request below is 768 high. In the first list 1280 x 720 is too short, and 1600 x 900
        // is expected even before 1366 x 768, whose height equals the request.
        std::vector<DisplayMode> modes;
        DisplayMode expected;
    } cases[] = {
        {{{800, 600, 60, 32},
          {1024, 768, 60, 32},
          {1280, 720, 60, 32},
          {1366, 768, 60, 32},
          {1600, 900, 60, 32},
          {1920, 1080, 60, 32}},
         {1600, 900, 60, 32}},
        // Equal heights: the deeper mode, then the faster one.
        {{{1920, 1080, 60, 16}, {1920, 1080, 60, 32}, {1920, 1080, 75, 32}}, {1920, 1080, 75, 32}},
        // Nothing wide is tall enough: a closer fit by size wins when it is taller.
        {{{1280, 720, 60, 32}, {1024, 768, 60, 32}}, {1024, 768, 60, 32}},
    };
    for (const auto& c : cases) {
        GraphicsVideoMode chooser;
        chooser.SetChooseByAspect(true);
        DisplayMode request{1024, 768, 0, 32};
        chooser.ChooseMode(c.modes, wide, request);
        EXPECT_EQ(request.width, c.expected.width);
        EXPECT_EQ(request.height, c.expected.height);
        EXPECT_EQ(request.bpp, c.expected.bpp);
        EXPECT_EQ(request.refreshRate, c.expected.refreshRate);
    }
}

TEST(DisplayModeTest, EmptyModeListKeepsTheRequestAndSaysSo)
{
    cLogCapture log;
    GraphicsVideoMode chooser;
    DisplayMode request{1024, 768, 0, 32};
    chooser.ChooseMode({}, GetAspectClass(1.25f), request);
    EXPECT_EQ(request.width, 1024u);
    EXPECT_EQ(request.height, 768u);
    // The count matches the logged text literally, spelling included, so rewording that message
    // means changing this line too.
    EXPECT_EQ(log.Count("can't found any fullscreen mode"), 1);
}

TEST(DisplayModeTest, WindowShrinksToTheWorkAreaAndIsCentred)
{
    struct
    {
        // The rectangle holds left, top, right and bottom. For the last row the area is 1280 x
        // 738, as in the second, so x is 100 + (1280 - 737) / 2 = 371 and y is 30 + (738 - 553) /
        // 2 = 122, halves dropped.
        sGfxRect workArea;
        int32_t width, height, x, y;
    } cases[] = {
        {{0, 0, 1920, 1040}, 1024, 768, 448, 136},
        {{0, 0, 1280, 738}, 737, 553, 271, 92},
        {{0, 0, 1024, 738}, 768, 576, 128, 81},
        {{100, 30, 1380, 768}, 737, 553, 371, 122},
    };
    for (const auto& c : cases) {
        const PreparedMode prepared = PrepareWindowedMode(VideoMode{0, 0, 1024, 768, 32, true}, c.workArea, 1024, 768);
        EXPECT_EQ(prepared.mode.width, c.width);
        EXPECT_EQ(prepared.mode.height, c.height);
        EXPECT_EQ(prepared.mode.x, c.x);
        EXPECT_EQ(prepared.mode.y, c.y);
        EXPECT_EQ(prepared.viewport.Width, uint32_t(c.width));
        EXPECT_EQ(prepared.viewport.Height, uint32_t(c.height));
        EXPECT_EQ(prepared.originX, 0);
    }
}

TEST(DisplayModeTest, WideDesktopCentresTheGameBetweenSideBars)
{
    const std::vector<DisplayMode> modes = {{1024, 768, 60, 32}, {1280, 720, 60, 32}, {1920, 1080, 60, 32}};
    struct
    {
        float desktopRatio;
        bool byAspect;
        // On the 16:9 desktop the 4:3 picture is 1080 * 4 / 3 = 1440 wide, which leaves (1920 -
        // 1440) / 2 = 240 for each bar.
        int32_t width, height, originX;
        uint32_t viewportWidth;
    } cases[] = {
        {16.0f / 9.0f, true, 1920, 1080, 240, 1440},
        // A desktop no wider than the game: the closest mode, no bars.
        {4.0f / 3.0f, false, 1024, 768, 0, 1024},
        {1.25f, false, 1024, 768, 0, 1024},
    };
    for (const auto& c : cases) {
        // Preparing the mode sets the chooser's aspect flag, so a new chooser per case keeps one
        // result from carrying into the next.
        GraphicsVideoMode chooser;
        const PreparedMode prepared =
            PrepareFullscreenMode(VideoMode{0, 0, 1024, 768, 32, false}, modes, GetAspectClass(c.desktopRatio), chooser);
        EXPECT_EQ(chooser.IsChoosingByAspect(), c.byAspect);
        EXPECT_EQ(prepared.mode.width, c.width);
        EXPECT_EQ(prepared.mode.height, c.height);
        EXPECT_EQ(prepared.originX, c.originX);
        EXPECT_EQ(prepared.originY, 0);
        EXPECT_EQ(prepared.viewport.Width, c.viewportWidth);
        EXPECT_EQ(prepared.viewport.Height, uint32_t(c.height));
    }
}

}  // namespace
