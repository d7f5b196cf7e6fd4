// The golden comparison against real golden pictures, the drawing tests' and the
// playthrough's: a button turned grey, a location's ring recoloured or one line of text in
// another colour fails it; the same picture with the noise of a rasteriser (a level or two
// everywhere, a few stray edge pixels) passes, and so do figures walking elsewhere on the
// level's field.
#include "common/PictureComparison.h"
#include "playthrough/PlaythroughGoldens.h"
#include "support/ImageFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

TestImage GoldenIn(const std::string& folder, const std::string& name)
{
    std::ifstream file(RESORT_SOURCE_DIR "/" + folder + "/" + name + ".png", std::ios::binary);
    return DecodePng(Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
}

TestImage Golden(const std::string& name)
{
    return GoldenIn("tests/graphics/golden", name);
}

// The playthrough's pictures, at half the screen's size.
TestImage Played(const std::string& name)
{
    return GoldenIn("tools/playthrough/golden", name);
}

uint32_t ChannelOf(uint32_t pixel, int shift)
{
    return (pixel >> shift) & 0xFFu;
}

uint32_t Grey(uint32_t pixel)
{
    const uint32_t level = (ChannelOf(pixel, 16) * 3 + ChannelOf(pixel, 8) * 6 + ChannelOf(pixel, 0)) / 10;
    return (pixel & 0xFF000000u) | level << 16 | level << 8 | level;
}

uint32_t RedAndBlueSwapped(uint32_t pixel)
{
    return (pixel & 0xFF00FF00u) | ChannelOf(pixel, 0) << 16 | ChannelOf(pixel, 16);
}

// Light text turned yellow; the darker background between the letters stays.
uint32_t LightToYellow(uint32_t pixel)
{
    return ChannelOf(pixel, 0) > 0xC0 ? (pixel & 0xFFFFFF00u) | 0x20 : pixel;
}

// Text lighter than the panel's blue behind it, its edges included, turned yellow.
uint32_t PaleToYellow(uint32_t pixel)
{
    return ChannelOf(pixel, 0) > 0xA0 ? (pixel & 0xFFFFFF00u) | 0x20 : pixel;
}

// Dark text turned red; the lighter paper between the letters stays.
uint32_t DarkToRed(uint32_t pixel)
{
    return ChannelOf(pixel, 8) < 0xC0 ? (pixel & 0xFF000000u) | 0xC02020u : pixel;
}

uint32_t Black(uint32_t pixel)
{
    return pixel & 0xFF000000u;
}

// Every pixel whose distance from the centre lies within [inner, outer).
void Recolour(TestImage& image, int cx, int cy, double inner, double outer, uint32_t (*change)(uint32_t))
{
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x) {
            const double distance = std::hypot(double(x) - cx, double(y) - cy);
            if (distance >= inner && distance < outer)
                image.pixels[size_t(y) * image.width + x] = change(image.pixels[size_t(y) * image.width + x]);
        }
}

void RecolourBox(TestImage& image, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom,
                 uint32_t (*change)(uint32_t))
{
    for (uint32_t y = top; y < bottom; ++y)
        for (uint32_t x = left; x < right; ++x)
            image.pixels[size_t(y) * image.width + x] = change(image.pixels[size_t(y) * image.width + x]);
}

// The box of width x height at (fromX, fromY) drawn again at (toX, toY).
void CopyBox(TestImage& image, uint32_t fromX, uint32_t fromY, uint32_t toX, uint32_t toY, uint32_t width,
             uint32_t height)
{
    const TestImage before = image;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            image.pixels[size_t(toY + y) * image.width + toX + x] = before.At(fromX + x, fromY + y);
}

// A fixed pseudo-random sequence, so that the noise is the same every run.
uint32_t Next(uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

uint32_t Shifted(uint32_t pixel, int shift, int by)
{
    const int value = std::clamp(int(ChannelOf(pixel, shift)) + by, 0, 255);
    return (pixel & ~(0xFFu << shift)) | uint32_t(value) << shift;
}

// Every colour channel one or two levels off, and one pixel in 3000 far off, as an edge
// moved by a pixel leaves it.
void AddRasteriserNoise(TestImage& image)
{
    uint32_t state = 7;
    for (uint32_t& pixel : image.pixels) {
        for (int shift = 0; shift < 24; shift += 8)
            pixel = Shifted(pixel, shift, int(Next(state) % 5) - 2);
        if (Next(state) % 3000 == 0)
            pixel = Shifted(pixel, 8, 90);
    }
}

TEST(PictureComparisonTest, ARecolouredButtonRingOrLineFailsAndRasteriserNoisePasses)
{
    struct sCase
    {
        const char* what;
        const char* golden;
        std::function<void(TestImage&)> change;
        bool matches;
    };
    const sCase cases[] = {
        {"a location button turned grey", "screen_island_map",
         [](TestImage& image) { Recolour(image, 250, 423, 0, 20, Grey); }, false},
        {"the current location's ring recoloured", "screen_island_map",
         [](TestImage& image) { Recolour(image, 490, 263, 22, 33, RedAndBlueSwapped); }, false},
        {"the welcome line in yellow", "menu_main",
         [](TestImage& image) { RecolourBox(image, 428, 158, 598, 178, LightToYellow); }, false},
        {"the map with rasteriser noise", "screen_island_map", AddRasteriserNoise, true},
        {"the menu with rasteriser noise", "menu_main", AddRasteriserNoise, true},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TestImage golden = Golden(c.golden);
        ASSERT_FALSE(golden.pixels.empty());
        TestImage drawn = golden;
        c.change(drawn);
        ASSERT_NE(drawn.pixels, golden.pixels);
        const std::string mismatch = ComparePictures(drawn.pixels, golden.pixels, golden.width, golden.height);
        EXPECT_EQ(mismatch.empty(), c.matches) << mismatch;
    }
}

// The playthrough's pictures are compared as the drawing tests' are, so that a small change
// anywhere fails; only on the level's road and beside it, where figures walk about
// differently every run, may they differ as much as a few figures make, and the panel's
// clock, which counts the frames a start took, by a digit or two.
TEST(PictureComparisonTest, APlayedPictureFailsOnARecolouredButtonRingOrLineButNotOnWalkers)
{
    // The road across the location played and the cells beside it, where figures walk, on
    // the playthrough's pictures of the level.
    const sPictureRoom road{{{96, 162, 417, 233}}, kWalkersTolerance};
    // The panel's clock on the island map.
    const sPictureRoom clock{{{168, 33, 219, 45}}, kClockTolerance};
    // Walking figures, each a patch a little larger than one: where the golden picture had
    // them and where they are now.
    const auto walkers = [](TestImage& image) {
        const uint32_t spots[][2] = {{110, 196}, {130, 200}, {150, 198}, {240, 196},
                                     {300, 203}, {200, 180}, {380, 215}};
        for (const auto& spot : spots)
            RecolourBox(image, spot[0], spot[1], spot[0] + 7, spot[1] + 12, Black);
    };
    struct sCase
    {
        const char* what;
        const char* golden;
        std::function<void(TestImage&)> change;
        const sPictureRoom* room;
        bool matches;
    };
    const sCase cases[] = {
        {"the location's button turned grey", "run1_map",
         [](TestImage& image) { Recolour(image, 80, 218, 0, 10, Grey); }, nullptr, false},
        {"the ring of the first location recoloured", "run1_map",
         [](TestImage& image) { Recolour(image, 80, 218, 12, 18, RedAndBlueSwapped); }, nullptr, false},
        {"the ring of the second location recoloured", "run1_map_after",
         [](TestImage& image) { Recolour(image, 125, 211, 12, 18, RedAndBlueSwapped); }, nullptr, false},
        {"the name prompt's line in red", "run1_main_menu",
         [](TestImage& image) { RecolourBox(image, 204, 150, 308, 162, DarkToRed); }, nullptr, false},
        {"the map with rasteriser noise", "run1_map", AddRasteriserNoise, nullptr, true},
        {"a line of the story in red", "run1_dialog",
         [](TestImage& image) { RecolourBox(image, 110, 298, 360, 308, DarkToRed); }, &road, false},
        {"the hotels' button turned grey", "run1_hotel",
         [](TestImage& image) { RecolourBox(image, 24, 170, 82, 188, Grey); }, &road, false},
        {"the road repainted", "run1_hotel",
         [](TestImage& image) { RecolourBox(image, 100, 195, 412, 209, RedAndBlueSwapped); }, &road, false},
        {"figures walking elsewhere on the road", "run1_hotel", walkers, &road, true},
        {"figures walking, the story told", "run1_dialog", walkers, &road, true},
        {"figures walking, held as a drawing", "run1_hotel", walkers, nullptr, false},
        {"the level with rasteriser noise", "run1_hotel", AddRasteriserNoise, &road, true},
        // "277:45:29" turned "277:45:27": the seconds as a start a little longer leaves them.
        {"the clock two seconds on", "run2_map",
         [](TestImage& image) { CopyBox(image, 174, 35, 205, 35, 11, 8); }, &clock, true},
        {"the clock in yellow", "run2_map",
         [](TestImage& image) { RecolourBox(image, 168, 33, 219, 45, PaleToYellow); }, &clock, false},
        {"the clock two seconds on, held as a drawing", "run2_map",
         [](TestImage& image) { CopyBox(image, 174, 35, 205, 35, 11, 8); }, nullptr, false},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TestImage golden = Played(c.golden);
        ASSERT_FALSE(golden.pixels.empty());
        TestImage drawn = golden;
        c.change(drawn);
        ASSERT_NE(drawn.pixels, golden.pixels);
        const std::string mismatch = ComparePictures(drawn.pixels, golden.pixels, golden.width, golden.height, {},
                                                     c.room ? *c.room : sPictureRoom{});
        EXPECT_EQ(mismatch.empty(), c.matches) << mismatch;
    }
}

TEST(PictureComparisonTest, PicturesOfAnotherSizeDoNotMatch)
{
    const std::vector<uint32_t> four(4, 0xFF000000u);
    EXPECT_NE(ComparePictures(four, four, 3, 1), "");
    EXPECT_EQ(ComparePictures(four, four, 2, 2), "");
}

} // namespace
