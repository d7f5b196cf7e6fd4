#include "YardBuildingLooks.h"

#include <tuple>

// 2 x 2: a flat-roofed office with a corner tower and a flag.
sPlan Headquarters()
{
    sPlan p;
    p.Rect(-34, -28, 34, 32, 2, YC_SHADOW);
    p.Rect(-32, -26, 32, 32, 4, YC_STONE_SHADE);
    p.Rect(-29, -23, 29, 29, 5, YC_STONE);
    p.Rect(-6, -34, 6, -26, 3, YC_WOOD);
    p.Rect(-22, -16, -8, -6, 6, YC_STONE_SHADE);
    p.Rect(-4, -16, 10, -6, 6, YC_STONE_SHADE);
    p.Rect(12, 6, 32, 32, 8, YC_ROOF_BLUE_SHADE);
    p.HipRoof(14, 8, 30, 30, 10, YC_ROOF_BLUE, YC_ROOF_BLUE_SHADE);
    p.Disc(-20, 18, 2, 12, YC_DARK, 8);
    p.Polygon({{-20, 14}, {-4, 18}, {-20, 22}}, 13, YC_RED);
    return p;
}

namespace {

// A block of rooms seen from above and a little from the front: its shadow and walls, as
// many rows of windows on the front (toward -y) as it has storeys above the ground, and a
// hipped roof behind them. Stacked blocks draw at rising heights.
struct sGuestBlock
{
    float x0, y0, x1, y1;
    int storeys;
    eYardColour roof, roofShade;
    float height = 2;
    // A flat roof for a terrace, else a hipped one.
    bool flat = false;
};

constexpr float kStoreyHeight = 8;

void GuestBlock(sPlan& p, const sGuestBlock& block)
{
    const float h = block.height, front = block.y0 + kStoreyHeight * float(block.storeys);
    p.Rect(block.x0 - 2, block.y0 - 2, block.x1 + 2, block.y1 + 2, h, YC_SHADOW);
    p.Rect(block.x0, block.y0, block.x1, block.y1, h + 2, YC_WALL);
    for (int storey = 0; storey < block.storeys; ++storey) {
        const float y = block.y0 + kStoreyHeight * float(storey);
        p.Rect(block.x0, y, block.x1, y + 1, h + 2.5f, YC_STONE);
        for (float x = block.x0 + 4; x + 4 <= block.x1 - 2; x += 8)
            p.Rect(x, y + 2.5f, x + 4, y + 6.5f, h + 3, YC_WINDOW);
    }
    if (block.flat)
        p.Rect(block.x0, front, block.x1, block.y1, h + 4, block.roof);
    else
        p.HipRoof(block.x0 + 2, front + 2, block.x1 - 2, block.y1 - 2, h + 4, block.roof, block.roofShade);
}

} // namespace

// 2 x 2: a hotel with a red hipped roof and a pool with loungers in front.
sPlan Hotel()
{
    sPlan p;
    GuestBlock(p, {-34, 0, 34, 34, 0, YC_ROOF_RED, YC_ROOF_RED_SHADE});
    p.Rect(-32, -36, 12, -6, 1, YC_WHITE);
    p.Rect(-29, -33, 9, -9, 2, YC_WATER);
    p.Rect(-27, -31, -10, -26, 3, YC_WATER_LIGHT);
    for (int i = 0; i < 3; ++i) {
        const float y = -32 + 8 * float(i);
        p.Rect(18, y, 32, y + 5, 3, YC_WHITE);
        p.Rect(18, y, 22, y + 5, 4, YC_TEAL);
    }
    p.Disc(26, -4, 7, 6, YC_ORANGE, 8);
    p.Disc(26, -4, 2, 7, YC_WHITE, 8);
    return p;
}

// 2 x 2: a beach hotel: a long two-storey house under a teal roof, a sand terrace with a
// rounded pool, loungers and striped parasols.
sPlan BeachHotel()
{
    sPlan p;
    p.Rect(-38, -38, 38, 4, 1, YC_SAND);
    GuestBlock(p, {-37, 2, 37, 36, 2, YC_ROOF_TEAL, YC_ROOF_TEAL_SHADE});
    p.Rect(-4, 2, 4, 7, 5, YC_WOOD_SHADE);
    p.Ellipse(-15, -18, 19, 12, 2, YC_WHITE, 18);
    p.Ellipse(-15, -18, 16, 9.5f, 3, YC_WATER, 18);
    p.Ellipse(-20, -15, 6, 3, 4, YC_WATER_LIGHT, 10);
    for (int i = 0; i < 3; ++i) {
        const float x = 12 + 9 * float(i);
        p.Rect(x, -34, x + 5, -20, 3, YC_WHITE);
        p.Rect(x, -24, x + 5, -20, 4, YC_BLUE_SIGN);
    }
    p.Parasol(20, -10, 8, 6, YC_YELLOW, YC_WHITE);
    p.Parasol(33, -33, 6, 6, YC_RED, YC_WHITE);
    return p;
}

// 2 x 2: a garden villa: two terracotta wings around a lawn with a round pool, trees and
// flower beds.
sPlan GardenVilla()
{
    sPlan p;
    p.Rect(-38, -38, 38, 38, 1, YC_LEAF);
    p.Rect(-6, -38, 2, 6, 1.5f, YC_SAND);
    GuestBlock(p, {-36, 8, 10, 36, 1, YC_TERRACOTTA, YC_TERRACOTTA_SHADE});
    GuestBlock(p, {12, -12, 36, 36, 2, YC_TERRACOTTA, YC_TERRACOTTA_SHADE, 2.5f});
    p.Disc(-22, -16, 14, 2, YC_STONE, 20);
    p.Disc(-22, -16, 12, 3, YC_WATER, 20);
    p.Ellipse(-26, -12, 5, 2.5f, 4, YC_WATER_LIGHT, 10);
    for (const auto& [x, y, r] : {std::tuple{-31.0f, 2.0f, 5.0f}, std::tuple{7.0f, -28.0f, 6.0f},
                                  std::tuple{30.0f, -28.0f, 5.5f}}) {
        p.Disc(x + 1.5f, y - 1.5f, r, 3, YC_SHADOW, 12);
        p.Disc(x, y, r, 4, YC_LEAF_SHADE, 12);
        p.Disc(x - r / 3, y + r / 3, r / 2, 5, YC_LEAF, 10);
    }
    const eYardColour flowers[] = {YC_PINK, YC_YELLOW, YC_RED, YC_WHITE};
    for (int i = 0; i < 4; ++i) {
        p.Disc(-34 + 4 * float(i), -34, 1.8f, 3, flowers[i], 8);
        p.Disc(16 + 4 * float(i), -17, 1.8f, 3, flowers[3 - i], 8);
    }
    return p;
}

// 2 x 2: the grand hotel: a wide base with a roof terrace, a three-storey tower with a
// golden cupola and flags, an awning over the entrance and a red carpet between two pools.
sPlan GrandHotel()
{
    sPlan p;
    p.Rect(-38, -38, 38, -14, 1, YC_PAVING);
    GuestBlock(p, {-38, -14, 38, 37, 1, YC_STONE, YC_STONE_SHADE, 2, true});
    GuestBlock(p, {-28, -4, 28, 35, 3, YC_ROOF_SLATE, YC_ROOF_SLATE_SHADE, 7});
    p.Disc(0, 26, 7, 12, YC_GOLD_SHADE, 16);
    p.Disc(-1, 27, 5, 13, YC_GOLD, 14);
    p.Beam({-33, 24}, {-33, 38}, 1.5f, 13, YC_DARK);
    p.Polygon({{-33, 38}, {-33, 31}, {-24, 34.5f}}, 13.5f, YC_RED);
    p.Beam({33, 24}, {33, 38}, 1.5f, 13, YC_DARK);
    p.Polygon({{33, 31}, {33, 38}, {24, 34.5f}}, 13.5f, YC_BLUE_SIGN);
    p.Rect(-10, -20, 10, -13, 10, YC_ROOF_RED_SHADE);
    p.Rect(-10, -20, 10, -18, 10.5f, YC_GOLD);
    p.Rect(-5, -38, 5, -20, 2, YC_RED);
    for (float x : {-24.0f, 24.0f}) {
        p.Disc(x, -27, 9, 2, YC_STONE, 16);
        p.Disc(x, -27, 7, 3, YC_WATER, 16);
        p.Disc(x, -27, 2, 4, YC_WHITE, 8);
    }
    for (float x : {-9.0f, 9.0f})
        p.Disc(x, -32, 2, 3, YC_GOLD, 8);
    return p;
}

// 1 x 1: a flower garden: four beds of blossoms in a low hedge, parted by a gravel cross
// with a sundial where the paths meet.
sPlan FlowerGarden()
{
    sPlan p;
    p.Rect(-19, -19, 19, 19, 1, YC_LEAF_SHADE);
    p.Rect(-17, -17, 17, 17, 1.5f, YC_LEAF);
    p.Rect(-17, -2.5f, 17, 2.5f, 2, YC_PAVING);
    p.Rect(-2.5f, -17, 2.5f, 17, 2, YC_PAVING);
    const eYardColour blossoms[][3] = {{YC_PINK, YC_YELLOW, YC_WHITE},
                                       {YC_RED, YC_ORANGE, YC_YELLOW},
                                       {YC_PURPLE, YC_WHITE, YC_PINK},
                                       {YC_YELLOW, YC_RED, YC_PURPLE}};
    int bed = 0;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            const float cx = sx * 10, cy = sy * 10;
            p.Rect(cx - 6.5f, cy - 6.5f, cx + 6.5f, cy + 6.5f, 2.5f, YC_SOIL);
            for (int i = 0; i < 5; ++i) {
                const float bx = cx + (i % 2 == 0 ? -3.5f : 3.5f) * (i == 4 ? 0.0f : 1.0f);
                const float by = cy + (i < 2 ? -3.5f : i < 4 ? 3.5f : 0.0f);
                p.Disc(bx, by, 2.3f, 3.5f, blossoms[bed][i % 3], 8);
                p.Disc(bx, by, 0.8f, 4, YC_GOLD, 6);
            }
            ++bed;
        }
    p.Disc(0, 0, 3.5f, 3, YC_STONE_SHADE, 12);
    p.Disc(0, 0, 2.5f, 4, YC_STONE, 12);
    p.Beam({0, 0}, {1.5f, 1.8f}, 0.8f, 5, YC_DARK);
    return p;
}

// 1 x 1: a palm walk: a paved path winding between three palms, a bench on each side.
sPlan PalmWalk()
{
    sPlan p;
    p.Rect(-19, -19, 19, 19, 1, YC_SAND);
    p.Beam({-19, -12}, {-4, -2}, 9, 2, YC_PAVING);
    p.Beam({-4, -2}, {4, 2}, 9, 2, YC_PAVING);
    p.Beam({4, 2}, {19, 12}, 9, 2, YC_PAVING);
    p.Disc(0, 0, 5.5f, 2.5f, YC_PAVING, 12);
    p.Rect(-14, 4, -6, 7, 3, YC_WOOD);
    p.Rect(6, -7, 14, -4, 3, YC_WOOD);
    p.Disc(-15, -17, 1.6f, 3, YC_PINK, 6);
    p.Disc(17, 17, 1.6f, 3, YC_YELLOW, 6);
    p.Palm(-10, 12, 9, 8, 0.3f);
    p.Palm(11, -10, 9, 8, 1.1f);
    p.Palm(12, 13, 7, 7, 0.7f);
    return p;
}

// 1 x 1: a music stage: a wooden floor under a purple shell, speakers and coloured lights,
// and benches before it.
sPlan MusicStage()
{
    sPlan p;
    p.Rect(-19, -19, 19, 19, 1, YC_PAVING);
    p.Ellipse(0, 4, 17, 12, 2, YC_WOOD_SHADE, 18);
    p.Ellipse(0, 4, 15, 10, 3, YC_WOOD, 18);
    for (int i = 0; i < 6; ++i) {
        const float a0 = kPi * float(i) / 6, a1 = kPi * float(i + 1) / 6;
        const eYardColour colour = i % 2 == 0 ? YC_PURPLE : YC_PURPLE_SHADE;
        p.Polygon({{10 * std::cos(a0), 4 + 8 * std::sin(a0)},
                   {18 * std::cos(a0), 4 + 15 * std::sin(a0)},
                   {18 * std::cos(a1), 4 + 15 * std::sin(a1)},
                   {10 * std::cos(a1), 4 + 8 * std::sin(a1)}},
                  4, colour);
    }
    p.Rect(-17, -4, -12, 3, 5, YC_DARK);
    p.Rect(12, -4, 17, 3, 5, YC_DARK);
    p.Disc(-14.5f, 0, 1.5f, 6, YC_STONE_SHADE, 8);
    p.Disc(14.5f, 0, 1.5f, 6, YC_STONE_SHADE, 8);
    const eYardColour lights[] = {YC_YELLOW, YC_PINK, YC_TEAL, YC_ORANGE};
    for (int i = 0; i < 4; ++i)
        p.Disc(-7.5f + 5 * float(i), 14, 1.8f, 5, lights[i], 8);
    // A note on the floor: its head, stem and flag.
    p.Disc(-2, -1, 2.4f, 5, YC_WHITE, 10);
    p.Beam({0.2f, -1}, {0.2f, 8}, 1, 5, YC_WHITE);
    p.Polygon({{0.2f, 8}, {0.2f, 5}, {4, 4}}, 5, YC_WHITE);
    for (float y : {-11.0f, -16.0f}) {
        p.Rect(-14, y, -3, y + 2.5f, 3, YC_WOOD);
        p.Rect(3, y, 14, y + 2.5f, 3, YC_WOOD);
    }
    return p;
}

// 1 x 1: a souvenir shop under a purple roof and a striped awning, a rail of shirts and a
// stand of postcards before it.
sPlan SouvenirShop()
{
    sPlan p;
    p.Rect(-17, -1, 17, 18, 2, YC_SHADOW);
    p.Rect(-16, 0, 16, 17, 4, YC_WALL);
    p.HipRoof(-15, 3, 15, 17, 5, YC_PURPLE, YC_PURPLE_SHADE);
    p.Disc(0, 10, 3, 6, YC_GOLD, 10);
    p.Disc(0, 10, 1.5f, 6.5f, YC_WHITE, 8);
    for (int i = 0; i < 8; ++i) {
        const float x = -16 + 4 * float(i);
        p.Rect(x, -5, x + 4, 1, 6, i % 2 == 0 ? YC_PURPLE : YC_WHITE);
    }
    p.Beam({-17, -9}, {1, -9}, 1, 3, YC_DARK);
    const eYardColour shirts[] = {YC_PINK, YC_TEAL, YC_YELLOW};
    for (int i = 0; i < 3; ++i) {
        const float x = -13 + 6 * float(i);
        p.Rect(x - 3.5f, -12, x + 3.5f, -9, 4, shirts[i]);
        p.Rect(x - 2, -17, x + 2, -9, 4, shirts[i]);
    }
    p.Disc(10, -12, 6, 3, YC_STONE_SHADE, 12);
    const eYardColour cards[] = {YC_BLUE_SIGN, YC_ORANGE, YC_GREEN_SIGN, YC_RED};
    for (int i = 0; i < 4; ++i) {
        const float angle = kPi / 4 + kPi / 2 * float(i);
        const float cx = 10 + 4 * std::cos(angle), cy = -12 + 4 * std::sin(angle);
        p.Rect(cx - 2, cy - 1.5f, cx + 2, cy + 1.5f, 4, cards[i]);
    }
    p.Disc(10, -12, 1.5f, 5, YC_DARK, 8);
    return p;
}

// 1 x 1: a seaside cafe: a little house with a teal roof and a cup on its sign, a terrace of
// tables under parasols.
sPlan SeasideCafe()
{
    sPlan p;
    p.Rect(-19, -19, 19, 19, 1, YC_WOOD_SHADE);
    for (int i = 0; i < 9; ++i)
        p.Rect(-19, -19 + 4.2f * float(i), 19, -18 + 4.2f * float(i), 1.5f, YC_WOOD);
    GuestBlock(p, {-17, 1, 17, 19, 1, YC_ROOF_TEAL, YC_ROOF_TEAL_SHADE});
    p.Disc(-9, 13, 3.5f, 7, YC_WHITE, 10);
    p.Disc(-9, 13, 2, 7.5f, YC_SOIL, 8);
    p.Ring(-5.5f, 13, 0.8f, 1.8f, 7.5f, YC_WHITE, 8);
    for (const auto& [x, y, colour] : {std::tuple{-10.0f, -10.0f, YC_TEAL}, std::tuple{9.0f, -9.0f, YC_ORANGE}}) {
        for (float dx : {-6.5f, 6.5f})
            p.Rect(x + dx - 1.8f, y - 1.8f, x + dx + 1.8f, y + 1.8f, 3, YC_DARK);
        p.Parasol(x, y, 6.5f, 5, colour, YC_WHITE);
    }
    return p;
}

// 1 x 1: a snack kiosk under a striped awning, a parasol beside it.
sPlan Kiosk()
{
    sPlan p;
    p.Rect(-15, -4, 15, 17, 2, YC_SHADOW);
    p.Rect(-14, -2, 14, 16, 4, YC_WOOD);
    p.HipRoof(-13, -1, 13, 15, 5, YC_WOOD_SHADE, YC_WOOD_SHADE);
    for (int i = 0; i < 7; ++i) {
        const float x = -14 + 4 * float(i);
        p.Rect(x, -12, x + 4, -2, 6, i % 2 == 0 ? YC_RED : YC_WHITE);
    }
    p.Disc(-12, -16, 3, 7, YC_YELLOW, 8);
    p.Disc(13, -13, 5, 7, YC_PINK, 8);
    return p;
}

// 1 x 1: a first-aid hut: a white roof with a red cross.
sPlan FirstAid()
{
    sPlan p;
    p.Rect(-16, -14, 16, 16, 2, YC_SHADOW);
    p.Rect(-15, -13, 15, 15, 4, YC_WALL);
    p.HipRoof(-14, -12, 14, 14, 5, YC_WHITE, YC_STONE);
    p.Rect(-2, -8, 2, 10, 6, YC_RED);
    p.Rect(-8, -1, 8, 3, 6, YC_RED);
    p.Rect(-4, -18, 4, -13, 3, YC_WOOD);
    return p;
}

// 1 x 2, on the shore: a lifeguard tower on the land cell, a jetty and a boat on the water cell.
sPlan Lifeguard()
{
    sPlan p;
    p.Rect(-5, -38, 5, 6, 1, YC_WOOD);
    for (int i = 0; i < 11; ++i)
        p.Rect(-5, -38 + 4 * float(i), 5, -37 + 4 * float(i), 2, YC_WOOD_SHADE);
    p.Ellipse(12, -24, 5, 11, 2, YC_ORANGE, 12);
    p.Ellipse(12, -24, 3, 8, 3, YC_WOOD, 10);
    p.Ring(-12, -16, 3, 5, 3, YC_RED, 10);
    p.Rect(-14, 6, 14, 34, 3, YC_SHADOW);
    p.Rect(-12, 8, 12, 32, 5, YC_WOOD);
    p.HipRoof(-13, 9, 13, 33, 7, YC_YELLOW, YC_ORANGE);
    p.Rect(-2, 18, 2, 24, 8, YC_RED);
    return p;
}

// 2 x 2: land for sale: a bare lot with tufts of grass, roped off in red and white
// between surveyor's stakes.
sPlan Plot()
{
    sPlan p;
    p.Rect(-36, -36, 36, 36, 1, YC_SAND);
    const float tufts[][2] = {{-24, -18}, {-8, 20}, {14, -26}, {22, 12}, {-20, 24}, {4, -4}, {28, -8}};
    for (const auto& tuft : tufts)
        p.Disc(tuft[0], tuft[1], 2.5f, 1.5f, YC_LEAF, 6);
    // The rope, a dash of each colour by turns along each side.
    for (int side = 0; side < 4; ++side)
        for (int dash = 0; dash < 8; ++dash) {
            const float a = -34 + 8.5f * float(dash), b = a + 8.5f;
            const eYardColour colour = dash % 2 == 0 ? YC_RED : YC_WHITE;
            switch (side) {
            case 0: p.Beam({a, -34}, {b, -34}, 1.5f, 3, colour); break;
            case 1: p.Beam({a, 34}, {b, 34}, 1.5f, 3, colour); break;
            case 2: p.Beam({-34, a}, {-34, b}, 1.5f, 3, colour); break;
            default: p.Beam({34, a}, {34, b}, 1.5f, 3, colour); break;
            }
        }
    for (float x : {-34.0f, 0.0f, 34.0f})
        for (float y : {-34.0f, 0.0f, 34.0f})
            if (x != 0.0f || y != 0.0f)
                p.Disc(x, y, 2, 4, YC_WOOD_SHADE, 8);
    return p;
}

// 1 x 1, the level script's own stand: an ice-cream cart under a parasol, a cool box beside it.
sPlan Cart()
{
    sPlan p;
    p.Rect(-13, -9, 13, 9, 2, YC_SHADOW);
    p.Rect(-12, -7, 10, 7, 3, YC_WHITE);
    p.Rect(-12, -7, 10, -4, 4, YC_TEAL);
    for (float x : {-9.0f, 7.0f})
        p.Disc(x, -8, 3, 4, YC_DARK, 8);
    p.Disc(-2, 2, 12, 6, YC_PINK, 12);
    for (int i = 0; i < 6; ++i) {
        const float angle = kPi / 3 * float(i);
        p.Beam({-2, 2}, {-2 + 12 * std::cos(angle), 2 + 12 * std::sin(angle)}, 1.2f, 7, YC_WHITE);
    }
    p.Disc(-2, 2, 2, 8, YC_YELLOW, 8);
    p.Rect(10, 8, 18, 16, 3, YC_BLUE_SIGN);
    p.Rect(11, 9, 17, 11, 4, YC_WHITE);
    return p;
}

// 1 x 1: a visitors' information booth: a round kiosk with a big "i" on its roof.
sPlan InfoBooth()
{
    sPlan p;
    p.Disc(1, -1, 17, 2, YC_SHADOW, 16);
    p.Disc(0, 0, 15, 4, YC_WALL, 16);
    p.Disc(0, 0, 13, 5, YC_GREEN_SIGN, 16);
    p.Ring(0, 0, 11, 13, 6, YC_LEAF_SHADE, 16);
    p.Rect(-2, -7, 2, 3, 7, YC_WHITE);
    p.Disc(0, 7, 2.2f, 7, YC_WHITE, 8);
    p.Rect(-6, -19, 6, -15, 3, YC_WOOD);
    return p;
}
