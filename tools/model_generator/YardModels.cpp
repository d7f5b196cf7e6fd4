#include "YardModels.h"

#include "GSceneBuilder.h"
#include "MeshBuilder.h"
#include "common/YardPalette.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kCell = 40.0f;

struct sPoint
{
    float x, y;
};

// A plan seen from the camera: every face lies flat at its height (toward -z) and
// faces the camera, painted with one swatch. Later faces draw over earlier ones.
struct sPlan
{
    sMesh mesh;

    // A convex polygon, its points counter-clockwise as seen by the camera.
    void Polygon(const std::vector<sPoint>& points, float height, eYardColour colour)
    {
        float u = 0, v = 0;
        YardSwatchCentre(colour, u, v);
        const uint16_t first = uint16_t(mesh.vertices.size());
        for (const sPoint& p : points)
            mesh.vertices.push_back({{p.x, p.y, -height}, {0, 0, -1}, u, v});
        // Clockwise as the camera sees them.
        for (uint16_t i = 1; i + 1 < uint16_t(points.size()); ++i)
            for (uint16_t corner : {uint16_t(0), uint16_t(i + 1), i})
                mesh.indices.push_back(uint16_t(first + corner));
    }
    void Rect(float x0, float y0, float x1, float y1, float height, eYardColour colour)
    {
        Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, height, colour);
    }
    // A bar of the given width from a to b.
    void Beam(sPoint a, sPoint b, float width, float height, eYardColour colour)
    {
        const float dx = b.x - a.x, dy = b.y - a.y, length = std::sqrt(dx * dx + dy * dy);
        const float nx = -dy / length * width / 2, ny = dx / length * width / 2;
        Polygon({{a.x - nx, a.y - ny}, {b.x - nx, b.y - ny}, {b.x + nx, b.y + ny}, {a.x + nx, a.y + ny}}, height,
                colour);
    }
    void Disc(float cx, float cy, float radius, float height, eYardColour colour, int segments = 16)
    {
        Ellipse(cx, cy, radius, radius, height, colour, segments);
    }
    void Ellipse(float cx, float cy, float rx, float ry, float height, eYardColour colour, int segments = 16)
    {
        std::vector<sPoint> points;
        for (int i = 0; i < segments; ++i) {
            const float angle = 2 * kPi * float(i) / float(segments);
            points.push_back({cx + rx * std::cos(angle), cy + ry * std::sin(angle)});
        }
        Polygon(points, height, colour);
    }
    void Ring(float cx, float cy, float inner, float outer, float height, eYardColour colour, int segments = 16)
    {
        for (int i = 0; i < segments; ++i) {
            const float a0 = 2 * kPi * float(i) / float(segments), a1 = 2 * kPi * float(i + 1) / float(segments);
            Polygon({{cx + inner * std::cos(a0), cy + inner * std::sin(a0)},
                     {cx + outer * std::cos(a0), cy + outer * std::sin(a0)},
                     {cx + outer * std::cos(a1), cy + outer * std::sin(a1)},
                     {cx + inner * std::cos(a1), cy + inner * std::sin(a1)}},
                    height, colour);
        }
    }
    // The outline of a rectangle, width units thick inside it.
    void Frame(float x0, float y0, float x1, float y1, float width, float height, eYardColour colour)
    {
        Rect(x0, y0, x1, y0 + width, height, colour);
        Rect(x0, y1 - width, x1, y1, height, colour);
        Rect(x0, y0 + width, x0 + width, y1 - width, height, colour);
        Rect(x1 - width, y0 + width, x1, y1 - width, height, colour);
    }
    // A hipped roof over the rectangle: the faces toward +y and -x catch the light, the
    // others lie in shade; the ridge runs along the longer side.
    void HipRoof(float x0, float y0, float x1, float y1, float height, eYardColour light, eYardColour shade)
    {
        const float inset = std::min(x1 - x0, y1 - y0) / 2;
        const sPoint r0{x0 + inset, y0 + inset}, r1{x1 - inset, y1 - inset};
        Polygon({{x0, y0}, {x1, y0}, {r1.x, r0.y}, {r0.x, r0.y}}, height, shade);
        Polygon({{x1, y0}, {x1, y1}, {r1.x, r1.y}, {r1.x, r0.y}}, height, shade);
        Polygon({{x1, y1}, {x0, y1}, {r0.x, r1.y}, {r1.x, r1.y}}, height, light);
        Polygon({{x0, y1}, {x0, y0}, {r0.x, r0.y}, {r0.x, r1.y}}, height, light);
    }
    // A round shade seen from above: panels alternating between two colours, a knob on top.
    void Parasol(float cx, float cy, float radius, float height, eYardColour colour, eYardColour stripe,
                 int panels = 8)
    {
        Disc(cx, cy, radius, height, colour, panels * 2);
        for (int i = 0; i < panels; i += 2) {
            const float a0 = 2 * kPi * float(i) / float(panels), a1 = 2 * kPi * float(i + 1) / float(panels);
            Polygon({{cx, cy},
                     {cx + radius * std::cos(a0), cy + radius * std::sin(a0)},
                     {cx + radius * std::cos(a1), cy + radius * std::sin(a1)}},
                    height + 0.5f, stripe);
        }
        Disc(cx, cy, radius / 6 + 0.5f, height + 1, YC_WHITE, 6);
    }
    // A palm seen from above: its shadow, then fronds fanning out around the crown.
    void Palm(float cx, float cy, float radius, float height, float turn = 0)
    {
        Ellipse(cx + radius / 3, cy - radius / 3, radius * 0.8f, radius * 0.6f, height - 1, YC_SHADOW, 12);
        constexpr int kFronds = 7;
        for (int i = 0; i < kFronds; ++i) {
            const float angle = turn + 2 * kPi * float(i) / float(kFronds), side = 0.42f;
            const float mid = radius * 0.6f;
            Polygon({{cx, cy},
                     {cx + mid * std::cos(angle - side), cy + mid * std::sin(angle - side)},
                     {cx + radius * std::cos(angle), cy + radius * std::sin(angle)},
                     {cx + mid * std::cos(angle + side), cy + mid * std::sin(angle + side)}},
                    height, i % 2 == 0 ? YC_GREEN_SIGN : YC_LEAF);
        }
        Disc(cx, cy, radius * 0.16f + 0.6f, height + 0.5f, YC_WOOD, 8);
    }
    void Star(float cx, float cy, float outer, float inner, float height, eYardColour colour)
    {
        Disc(cx, cy, inner, height, colour, 10);
        for (int i = 0; i < 5; ++i) {
            const float tip = kPi / 2 + 2 * kPi * float(i) / 5, side = kPi / 5;
            Polygon({{cx + inner * std::cos(tip - side), cy + inner * std::sin(tip - side)},
                     {cx + outer * std::cos(tip), cy + outer * std::sin(tip)},
                     {cx + inner * std::cos(tip + side), cy + inner * std::sin(tip + side)}},
                    height, colour);
        }
    }
};

sGScenePart& AddPlan(cGSceneBuilder& b, const std::string& name, const sPlan& plan)
{
    return AddMesh(b, name, plan.mesh, "yard_palette");
}

struct sFootprint
{
    int columns, rows;
    std::string Suffix() const { return std::to_string(columns) + "x" + std::to_string(rows); }
    float HalfWidth() const { return float(columns) * kCell / 2; }
    float HalfHeight() const { return float(rows) * kCell / 2; }
};

constexpr sFootprint kFootprints[] = {{1, 1}, {1, 2}, {2, 2}};

// Per footprint: the paved slab, the site, and the two outlines.
void AddFootprintParts(cGSceneBuilder& b, const sFootprint& f)
{
    const float w = f.HalfWidth(), h = f.HalfHeight();
    sPlan base;
    base.Rect(-w, -h, w, h, 0.0f, YC_KERB);
    base.Rect(-w + 2, -h + 2, w - 2, h - 2, 0.5f, YC_PAVING);
    AddPlan(b, "base_" + f.Suffix(), base);

    sPlan site;
    site.Rect(-w + 3, -h + 3, w - 3, h - 3, 1.0f, YC_SOIL);
    site.Frame(-w + 5, -h + 5, w - 5, h - 5, 3.0f, 4.0f, YC_WOOD);
    site.Beam({-w + 6, -h + 6}, {w - 6, h - 6}, 2.5f, 5.0f, YC_WOOD_SHADE);
    site.Beam({-w + 6, h - 6}, {w - 6, -h + 6}, 2.5f, 5.0f, YC_WOOD_SHADE);
    site.Rect(-w + 9, -h + 9, -w + 17, -h + 17, 6.0f, YC_WOOD);
    site.Frame(-w + 9, -h + 9, -w + 17, -h + 17, 1.0f, 6.5f, YC_WOOD_SHADE);
    site.Rect(w - 15, h - 15, w - 9, h - 9, 6.0f, YC_ORANGE);
    AddPlan(b, "site_" + f.Suffix(), site);

    sPlan glow;
    glow.Frame(-w - 2, -h - 2, w + 2, h + 2, 4.0f, 0.0f, YC_GLOW);
    AddPlan(b, "glow_" + f.Suffix(), glow);
    sPlan light;
    light.Rect(-w, -h, w, h, 0.0f, YC_HIGHLIGHT);
    light.Frame(-w - 1, -h - 1, w + 1, h + 1, 3.0f, 0.0f, YC_HIGHLIGHT);
    AddPlan(b, "light_" + f.Suffix(), light);
}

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

// 1 x 1: a round fountain on a small plaza.
sPlan Fountain()
{
    sPlan p;
    p.Disc(0, 0, 19, 1, YC_STONE_SHADE, 16);
    p.Disc(0, 0, 16, 2, YC_WATER, 16);
    p.Ring(0, 0, 12, 14, 3, YC_WATER_LIGHT, 16);
    p.Disc(0, 0, 6, 4, YC_STONE, 12);
    p.Disc(0, 0, 3, 6, YC_WATER_LIGHT, 8);
    p.Disc(0, 0, 1.5f, 7, YC_WHITE, 6);
    for (int i = 0; i < 4; ++i) {
        const float angle = kPi / 4 + kPi / 2 * float(i);
        p.Disc(9 * std::cos(angle), 9 * std::sin(angle), 1.5f, 5, YC_WHITE, 6);
    }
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

// 2 x 2: an empty plot behind a low fence, waiting for a buyer.
sPlan Plot()
{
    sPlan p;
    p.Rect(-36, -36, 36, 36, 1, YC_SOIL);
    for (int i = 0; i < 4; ++i)
        p.Rect(-30, -26 + 16 * float(i), 30, -22 + 16 * float(i), 2, YC_LEAF_SHADE);
    p.Frame(-38, -38, 38, 38, 2, 3, YC_WOOD);
    for (float x : {-38.0f, 34.0f})
        for (float y : {-38.0f, 34.0f})
            p.Rect(x, y, x + 4, y + 4, 4, YC_WOOD_SHADE);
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

// What a cell type adds to a building standing on it, in the building's lower left corner:
// a towel and a parasol on the beach, a flower bed in the garden.
void AddDecorations(cGSceneBuilder& b)
{
    sPlan beach;
    beach.Rect(-6, -9, 6, 9, 1, YC_SAND);
    beach.Rect(-4, -7, 4, 7, 2, YC_BLUE_SIGN);
    for (int i = 0; i < 3; ++i)
        beach.Rect(-4, -5 + 5 * float(i), 4, -4 + 5 * float(i), 3, YC_WHITE);
    beach.Disc(7, 6, 7, 4, YC_YELLOW, 12);
    beach.Ring(7, 6, 4, 5, 5, YC_ORANGE, 12);
    AddPlan(b, "decor_beach", beach);

    sPlan garden;
    garden.Ellipse(0, 0, 11, 7, 1, YC_SOIL, 14);
    garden.Ellipse(0, 0, 9, 5, 2, YC_LEAF_SHADE, 14);
    const eYardColour flowers[] = {YC_PINK, YC_YELLOW, YC_RED, YC_WHITE, YC_ORANGE};
    for (int i = 0; i < 5; ++i)
        garden.Disc(-6 + 3 * float(i), (i % 2 == 0 ? 1.5f : -1.5f), 1.8f, 3, flowers[i], 8);
    AddPlan(b, "decor_garden", garden);
}

void AddSigns(cGSceneBuilder& b)
{
    sPlan sale;
    sale.Rect(-1.5f, -14, 1.5f, 0, 1, YC_WOOD_SHADE);
    sale.Rect(-18, 0, 18, 16, 2, YC_DARK);
    sale.Rect(-16, 2, 16, 14, 3, YC_GOLD);
    sale.Disc(-10, 8, 4, 4, YC_GOLD_SHADE, 10);
    AddPlan(b, "sale_sign", sale);

    sPlan buy;
    buy.Disc(0, 0, 10, 1, YC_DARK, 16);
    buy.Disc(0, 0, 9, 2, YC_GREEN_SIGN, 16);
    buy.Rect(-6, -1.5f, 6, 1.5f, 3, YC_WHITE);
    buy.Rect(-1.5f, -6, 1.5f, 6, 3, YC_WHITE);
    AddPlan(b, "buy_button", buy);

    sPlan info;
    info.Disc(0, 0, 9, 1, YC_WHITE, 16);
    info.Disc(0, 0, 8, 2, YC_BLUE_SIGN, 16);
    info.Rect(-1.5f, -5, 1.5f, 2, 3, YC_WHITE);
    info.Disc(0, 4.5f, 1.6f, 3, YC_WHITE, 8);
    AddPlan(b, "info_badge", info);

    sPlan coin;
    coin.Disc(0, 0, 8, 1, YC_GOLD_SHADE, 16);
    coin.Disc(0, 0, 6.5f, 2, YC_GOLD, 16);
    coin.Rect(-1, -4, 1, 4, 3, YC_GOLD_SHADE);
    AddPlan(b, "income_coin", coin);

    sPlan notOwned;
    notOwned.Ring(0, 0, 7, 9, 1, YC_RED, 16);
    notOwned.Beam({-5, -5}, {5, 5}, 2.5f, 2, YC_RED);
    AddPlan(b, "not_owned", notOwned);

    sPlan lux;
    lux.Star(0, 0, 9, 4, 1, YC_YELLOW);
    lux.Disc(0, 0, 2, 2, YC_WHITE, 8);
    AddPlan(b, "lux", lux);

    sPlan noRoad;
    noRoad.Disc(0, 0, 12, 1, YC_RED, 16);
    noRoad.Disc(0, 0, 9.5f, 2, YC_WHITE, 16);
    noRoad.Rect(-9, -3, 9, 3, 3, YC_STONE_SHADE);
    noRoad.Beam({-7, -7}, {7, 7}, 3, 4, YC_RED);
    AddPlan(b, "no_road", noRoad);

    sPlan marker;
    marker.Star(0, 0, 5, 2.2f, 1, YC_GOLD_SHADE);
    marker.Disc(0, 0, 1.5f, 2, YC_YELLOW, 6);
    AddPlan(b, "level_marker", marker);

    sPlan repair;
    repair.Disc(0, 0, 10, 1, YC_DARK, 16);
    repair.Disc(0, 0, 9, 2, YC_ORANGE, 16);
    repair.Beam({-5, -5}, {4, 4}, 3, 3, YC_STONE);
    repair.Ring(4.5f, 4.5f, 1.5f, 3.5f, 3, YC_STONE, 8);
    AddPlan(b, "repair_icon", repair);

    // Over a hotel that has rooms to let: a bed under a green roof.
    sPlan vacancy;
    vacancy.Rect(-9, -7, 9, 7, 1, YC_DARK);
    vacancy.Rect(-8, -6, 8, 6, 2, YC_GREEN_SIGN);
    vacancy.Rect(-6, -4, 6, 0, 3, YC_WHITE);
    vacancy.Rect(-6, 0, -2, 3, 3, YC_WHITE);
    AddPlan(b, "vacancy", vacancy);

    // A popup's panel and the speech bubble of the guide, its tail toward the lower left.
    sPlan panel;
    panel.Rect(-82, -46, 82, 46, 0, YC_DARK);
    panel.Rect(-80, -44, 80, 44, 0.5f, YC_WALL);
    AddPlan(b, "panel", panel);
    sPlan bubble;
    bubble.Polygon({{-120, -60}, {-150, -92}, {-90, -60}}, 0, YC_DARK);
    bubble.Rect(-162, -62, 162, 62, 0, YC_DARK);
    bubble.Rect(-160, -60, 160, 60, 0.5f, YC_WHITE);
    bubble.Polygon({{-118, -58}, {-146, -88}, {-92, -58}}, 0.5f, YC_WHITE);
    AddPlan(b, "bubble", bubble);
    sPlan ok;
    ok.Rect(-30, -12, 30, 12, 0, YC_DARK);
    ok.Rect(-28, -10, 28, 10, 0.5f, YC_GREEN_SIGN);
    AddPlan(b, "ok_button", ok);

    // The flag by the beach that the guide asks the player to find.
    sPlan flag;
    flag.Disc(1, -1, 6, 0, YC_SHADOW, 10);
    flag.Disc(0, 0, 5, 1, YC_STONE_SHADE, 10);
    flag.Beam({0, 0}, {0, 30}, 2, 2, YC_WOOD_SHADE);
    flag.Polygon({{0, 30}, {0, 18}, {18, 24}}, 3, YC_ORANGE);
    flag.Polygon({{0, 28}, {0, 20}, {12, 24}}, 4, YC_YELLOW);
    AddPlan(b, "guide_flag", flag);

    // Only their bounds count: the frames texts are laid out in.
    sPlan caption, small, wide;
    caption.Rect(-60, -12, 60, 12, 0, YC_HIGHLIGHT);
    small.Rect(-40, -8, 40, 8, 0, YC_HIGHLIGHT);
    wide.Rect(-150, -40, 150, 40, 0, YC_HIGHLIGHT);
    AddPlan(b, "caption", caption);
    AddPlan(b, "caption_small", small);
    AddPlan(b, "caption_wide", wide);
}

// The area a building covers, W x H cells centred on it: its box marks the cells.
void AddArea(cGSceneBuilder& b, int columns, int rows)
{
    const float w = float(columns) * kCell / 2, h = float(rows) * kCell / 2;
    sPlan area;
    area.Rect(-w, -h, w, h, 0, YC_HIGHLIGHT);
    area.Frame(-w, -h, w, h, 2, 0.5f, YC_GLOW);
    AddPlan(b, "area_" + std::to_string(columns) + "x" + std::to_string(rows), area);
}

// One key of the pose track: offset, scale added to the object's own, alpha.
struct sPoseKey
{
    float frame;
    cVector3 offset;
    float scale;
    float alpha;
};

// The stretches of the track, each starting and ending on a key:
//   0-10 rest; 20-30 appear (grow in with a small overshoot); 40-60 grow from three
//   quarters to full size; 70-80 vanish (swell, then shrink and fade); 90-110 float (fade
//   in, rise 50 units, fade out); 120-130 pulse; 140-150 fall (from rest, so that a fall
//   stopped at its start shows the object in place, to twice the size and clear, dropping in);
//   160-170 prepare (grow in to three quarters, where 40-60 takes over); 180-190 step (a
//   small dip); 200-220 bob (two swells); 230-240 climb (grow by a third, as if nearer).
void AddPose(cGSceneBuilder& b)
{
    const sPoseKey keys[] = {
        {0, {}, 0, 1},           {10, {}, 0, 1},
        {20, {}, -0.9f, 0},      {26, {}, 0.08f, 1},        {30, {}, 0, 1},
        {40, {}, -0.25f, 1},     {60, {}, 0, 1},
        {70, {}, 0, 1},          {74, {}, 0.1f, 1},         {80, {}, -0.95f, 0},
        {90, {}, -0.5f, 0},      {94, {0, 10, 0}, 0, 1},    {106, {0, 40, 0}, 0, 1}, {110, {0, 50, 0}, 0, 0},
        {120, {}, 0, 1},         {125, {}, 0.25f, 1},       {130, {}, 0, 1},
        {140, {}, 0, 1},         {141, {}, 1.0f, 0},        {148, {}, -0.05f, 1},    {150, {}, 0, 1},
        {160, {}, -0.9f, 0},     {170, {}, -0.25f, 1},
        {180, {}, 0, 1},         {185, {}, -0.08f, 1},      {190, {}, 0, 1},
        {200, {}, 0, 1},         {205, {}, 0.1f, 1},        {210, {}, 0, 1},         {215, {}, 0.1f, 1}, {220, {}, 0, 1},
        {230, {}, 0, 1},         {240, {}, 0.35f, 1},
    };
    std::vector<float> times;
    std::vector<cVector3> positions, scales;
    std::vector<cQuaternion> colours;
    for (const sPoseKey& key : keys) {
        times.push_back(key.frame);
        positions.push_back(key.offset);
        scales.push_back({key.scale, key.scale, key.scale});
        colours.push_back({1, 1, 1, key.alpha});
    }
    sGSceneMotion pose;
    pose.nameIndex = b.Name("pose");
    pose.keyTimes = b.Append(b.content.keyTimes, times);
    pose.positions = b.Append(b.content.vector3Data, positions);
    pose.scales = b.Append(b.content.vector3Data, scales);
    pose.colours = b.Append(b.content.rotationKeys, colours);
    b.content.motions.push_back(pose);
}

sGSceneContent Buildings()
{
    cGSceneBuilder b;
    for (const sFootprint& f : kFootprints)
        AddFootprintParts(b, f);
    AddPlan(b, "hq", Headquarters());
    AddPlan(b, "hotel", Hotel());
    AddPlan(b, "beach_hotel", BeachHotel());
    AddPlan(b, "garden_villa", GardenVilla());
    AddPlan(b, "grand_hotel", GrandHotel());
    AddPlan(b, "palm_walk", PalmWalk());
    AddPlan(b, "music_stage", MusicStage());
    AddPlan(b, "souvenir_shop", SouvenirShop());
    AddPlan(b, "seaside_cafe", SeasideCafe());
    AddPlan(b, "fountain", Fountain());
    AddPlan(b, "kiosk", Kiosk());
    AddPlan(b, "first_aid", FirstAid());
    AddPlan(b, "lifeguard", Lifeguard());
    AddPlan(b, "plot", Plot());
    AddPlan(b, "cart", Cart());
    AddPlan(b, "info_booth", InfoBooth());
    AddDecorations(b);
    AddSigns(b);
    for (const auto& [columns, rows] : {std::pair{3, 3}, std::pair{5, 5}, std::pair{7, 7}, std::pair{5, 4}})
        AddArea(b, columns, rows);
    AddPose(b);
    return b.content;
}

// yard_bars.png: bands of 8 pixels, one per fill in this order, then the frame's band.
constexpr const char* kBarFills[] = {"fill_build", "fill_sell", "fill_demolish", "fill_upgrade", "fill_repair"};
constexpr float kBarLength = 60.0f;

sGSceneContent Bars()
{
    cGSceneBuilder b;
    auto band = [](int index, float& v0, float& v1) {
        v0 = (float(index) * 8 + 2) / 64;
        v1 = (float(index) * 8 + 6) / 64;
    };
    float v0 = 0, v1 = 0;
    sMesh frame;
    band(5, v0, v1);
    frame.ScreenRect(-kBarLength / 2 - 3, -6, kBarLength / 2 + 3, 6, 0.1f, v0, 0.9f, v1);
    AddMesh(b, "frame", frame, "yard_bars");
    // The stripes move 6 of their 8 pixels over a process.
    const uint32_t flipBook = b.Append(b.content.flipBooks, {{2.0f / 64, 0.0f, 4, 4}}).first;
    for (int i = 0; i < 5; ++i) {
        sMesh fill;
        band(i, v0, v1);
        fill.ScreenRect(0, -4, kBarLength, 4, 0.0f, v0, 1.0f, v1);
        sGScenePart& part = AddMesh(b, kBarFills[i], fill, "yard_bars");
        part.animationKind = GSCENE_ANIMATION_TEXTURE;
        part.animationDataIndex = flipBook;
        part.clips = b.Append(b.content.clips, {b.Clip("build", 0.0f, 3.0f, 1.0f, 0)});
    }
    // Added to the fill's own x scale: from nothing to full length. Opaque throughout, so
    // that a fill kept clear until its process runs shows from then on.
    sGSceneMotion grow;
    grow.nameIndex = b.Name("grow");
    grow.keyTimes = b.Append(b.content.keyTimes, {0.0f, 60.0f});
    grow.scales = b.Append(b.content.vector3Data, {cVector3(-0.999f, 0.0f, 0.0f), cVector3(0.0f, 0.0f, 0.0f)});
    grow.colours = b.Append(b.content.rotationKeys, {cQuaternion(1, 1, 1, 1), cQuaternion(1, 1, 1, 1)});
    b.content.motions.push_back(grow);
    return b.content;
}

// Piece 8 up + 4 left + 2 down + 1 right: a paved square with an arm toward each
// neighbouring road, a kerb around the paving.
sGSceneContent Roads()
{
    cGSceneBuilder b;
    constexpr float kEdge = kCell / 2 + 0.5f, kKerb = 14.0f, kPaving = 11.0f;
    for (int piece = 0; piece < 16; ++piece) {
        sPlan road;
        for (const auto& [half, height, colour] :
             {std::tuple{kKerb, 0.0f, YC_KERB}, std::tuple{kPaving, 0.5f, YC_PAVING}}) {
            road.Rect(-half, -half, half, half, height, colour);
            if (piece & 8)
                road.Rect(-half, half, half, kEdge, height, colour);
            if (piece & 4)
                road.Rect(-kEdge, -half, -half, half, height, colour);
            if (piece & 2)
                road.Rect(-half, -kEdge, half, -half, height, colour);
            if (piece & 1)
                road.Rect(half, -half, kEdge, half, height, colour);
        }
        AddPlan(b, "road_" + std::to_string(piece), road);
    }
    return b.content;
}

// What every level sets around its field: a palm, a round tree, a bush, a bench and a lamp,
// each centred on its origin.
void AddDressing(cGSceneBuilder& b)
{
    sPlan palm;
    palm.Palm(0, 0, 26, 2);
    AddPlan(b, "palm", palm);

    sPlan tree;
    tree.Disc(5, -5, 20, 0, YC_SHADOW, 18);
    tree.Disc(0, 0, 20, 1, YC_LEAF_SHADE, 18);
    tree.Disc(-4, 3, 14, 2, YC_LEAF, 16);
    tree.Disc(-8, 7, 6, 3, YC_LEAF, 12);
    AddPlan(b, "tree", tree);

    sPlan bush;
    for (const auto& [x, y, r] : {std::tuple{-7.0f, -2.0f, 8.0f}, std::tuple{6.0f, -3.0f, 9.0f},
                                  std::tuple{0.0f, 5.0f, 8.0f}})
        bush.Disc(x + 2, y - 2, r, 0, YC_SHADOW, 12);
    for (const auto& [x, y, r] : {std::tuple{-7.0f, -2.0f, 8.0f}, std::tuple{6.0f, -3.0f, 9.0f},
                                  std::tuple{0.0f, 5.0f, 8.0f}}) {
        bush.Disc(x, y, r, 1, YC_LEAF_SHADE, 12);
        bush.Disc(x - r / 4, y + r / 4, r / 2, 2, YC_LEAF, 10);
    }
    AddPlan(b, "bush", bush);

    sPlan bench;
    bench.Rect(-15, -6, 17, 4, 0, YC_SHADOW);
    bench.Rect(-16, -4, 16, 4, 1, YC_WOOD_SHADE);
    for (int i = 0; i < 3; ++i)
        bench.Rect(-16, -4 + 3 * float(i), 16, -2 + 3 * float(i), 2, YC_WOOD);
    bench.Rect(-16, 4, 16, 6, 2, YC_DARK);
    AddPlan(b, "bench", bench);

    sPlan lamp;
    lamp.Ellipse(6, -3, 8, 3, 0, YC_SHADOW, 10);
    lamp.Disc(0, 0, 3, 1, YC_DARK, 8);
    lamp.Disc(0, 0, 5, 2, YC_YELLOW, 12);
    lamp.Disc(0, 0, 2, 3, YC_WHITE, 8);
    AddPlan(b, "lamp", lamp);
}

// The field of 16 x 12 cells centred on its origin, and the ground around it.
sGSceneContent Field()
{
    cGSceneBuilder b;
    const float w = 16 * kCell / 2, h = 12 * kCell / 2;
    sMesh overlay;
    overlay.ScreenRect(-w, -h, w, h);
    AddMesh(b, "overlay", overlay, "yard_overlay");
    // Wider than the 1024 x 768 screen, the grass repeating every 128 units.
    sMesh lawn;
    lawn.ScreenRect(-560, -420, 560, 420, 0, 0, 1120.0f / 128, 840.0f / 128);
    AddMesh(b, "lawn", lawn, "ground_grass");
    sPlan rim;
    rim.Frame(-w - 10, -h - 10, w + 10, h + 10, 10, 0, YC_SAND);
    AddPlan(b, "rim", rim);
    // Rows 10 and 11 of the field, and the sand above them.
    sPlan sea;
    sea.Rect(-w - 10, -h - 10, w + 10, -h + 2 * kCell + 6, 0, YC_SAND);
    sea.Rect(-w - 10, -h - 10, w + 10, -h + 2 * kCell, 0.5f, YC_WATER);
    sea.Rect(-w - 10, -h + 2 * kCell - 4, w + 10, -h + 2 * kCell - 2, 1, YC_WATER_LIGHT);
    AddPlan(b, "sea", sea);
    // The bay of the second location: rows 9 to 11 the sea, row 8 its beach.
    sPlan bay;
    bay.Rect(-w - 10, -h - 10, w + 10, -h + 4 * kCell, 0, YC_SAND);
    bay.Rect(-w - 10, -h - 10, w + 10, -h + 3 * kCell, 0.5f, YC_WATER);
    bay.Rect(-w - 10, -h + 3 * kCell - 4, w + 10, -h + 3 * kCell - 2, 1, YC_WATER_LIGHT);
    bay.Rect(-w - 10, -h + kCell - 2, w + 10, -h + kCell, 1, YC_WATER_LIGHT);
    AddPlan(b, "bay", bay);
    AddDressing(b);
    return b.content;
}

// A worker seen from above: hard hat, shoulders, and feet, about 16 units across.
sGSceneContent Worker()
{
    cGSceneBuilder b;
    sPlan figure;
    figure.Ellipse(1, -2, 8, 5, 0, YC_SHADOW, 12);
    figure.Ellipse(-3, -5, 2.5f, 3, 1, YC_DARK, 8);
    figure.Ellipse(3, -5, 2.5f, 3, 1, YC_DARK, 8);
    figure.Ellipse(0, 0, 7, 4.5f, 2, YC_ORANGE, 12);
    figure.Disc(0, 1, 3.5f, 3, YC_SKIN, 10);
    figure.Disc(0, 2, 4, 4, YC_YELLOW, 10);
    figure.Rect(-4, 1.5f, 4, 2.5f, 5, YC_GOLD_SHADE);
    AddPlan(b, "dummy", figure);
    return b.content;
}

// A person seen from above, facing +y: feet, shirt, arms, head and hat.
void Person(sPlan& p, eYardColour shirt, eYardColour hat)
{
    p.Ellipse(1, -1, 8, 6, 0, YC_SHADOW, 12);
    p.Ellipse(-2.5f, 4, 2, 3, 1, YC_DARK, 8);
    p.Ellipse(2.5f, 4, 2, 3, 1, YC_DARK, 8);
    p.Ellipse(0, 0, 6.5f, 4, 2, shirt, 12);
    p.Disc(-6, 0.5f, 1.8f, 2.5f, YC_SKIN, 6);
    p.Disc(6, 0.5f, 1.8f, 2.5f, YC_SKIN, 6);
    p.Disc(0, 0, 3, 3, YC_SKIN, 10);
    p.Disc(0, -0.5f, 2.6f, 4, hat, 10);
}

// A swimmer in trouble: a splash ring, a striped rubber ring and two waving arms.
sPlan Swimmer(eYardColour ring)
{
    sPlan p;
    p.Ring(0, 0, 11, 14, 0, YC_WATER_LIGHT, 16);
    p.Ring(0, 0, 4, 8, 1, ring, 12);
    for (int i = 0; i < 4; ++i) {
        const float angle = kPi / 4 + kPi / 2 * float(i);
        p.Beam({4.2f * std::cos(angle), 4.2f * std::sin(angle)}, {7.8f * std::cos(angle), 7.8f * std::sin(angle)}, 3,
               1.5f, YC_WHITE);
    }
    p.Beam({-2, 1}, {-9, 9}, 2.2f, 2, YC_SKIN);
    p.Beam({2, 1}, {9, 9}, 2.2f, 2, YC_SKIN);
    p.Disc(0, 0, 3.2f, 3, YC_SKIN, 10);
    p.Disc(0, 0.5f, 2.6f, 4, YC_SOIL, 10);
    return p;
}

// Passers-by, an arriving tourist with a suitcase, swimmers, the rescued swimmer on the
// rope, and the rescue helicopter with its rotor (motion "spin" turns it about z).
sGSceneContent People()
{
    cGSceneBuilder b;
    const eYardColour shirts[5] = {YC_PINK, YC_TEAL, YC_BLUE_SIGN, YC_GREEN_SIGN, YC_ORANGE};
    const eYardColour hats[5] = {YC_YELLOW, YC_WHITE, YC_ORANGE, YC_RED, YC_GOLD};
    for (int i = 0; i < 5; ++i) {
        sPlan stroller;
        Person(stroller, shirts[i], hats[i]);
        AddPlan(b, "stroller_" + std::to_string(i + 1), stroller);
    }
    sPlan suitcase;
    suitcase.Rect(-5, -15, 5, -7, 0.5f, YC_SHADOW);
    suitcase.Rect(-4.5f, -14, 4.5f, -7, 1, YC_BLUE_SIGN);
    suitcase.Rect(-4.5f, -11, 4.5f, -10, 1.5f, YC_DARK);
    suitcase.Beam({0, -7}, {0, -3}, 1, 1.5f, YC_DARK);
    Person(suitcase, YC_WHITE, YC_PINK);
    AddPlan(b, "suitcase", suitcase);

    const eYardColour rings[4] = {YC_RED, YC_ORANGE, YC_PINK, YC_TEAL};
    for (int kind = 0; kind < 4; ++kind)
        AddPlan(b, "swimmer_" + std::to_string(kind), Swimmer(rings[kind]));
    sPlan hanging;
    hanging.Beam({0, 0}, {0, 40}, 1.2f, 1, YC_DARK);
    hanging.Beam({-2, 2}, {-1, 9}, 2, 2, YC_SKIN);
    hanging.Beam({2, 2}, {1, 9}, 2, 2, YC_SKIN);
    hanging.Ellipse(0, 0, 5, 3.5f, 2, YC_WHITE, 10);
    hanging.Disc(0, 1, 2.6f, 3, YC_SOIL, 10);
    AddPlan(b, "hanging", hanging);
    // Only its shape counts: where a click rescues the swimmer.
    sPlan clickArea;
    clickArea.Disc(0, 0, 18, 0, YC_CLEAR, 12);
    AddPlan(b, "click_area", clickArea);

    // Nose toward -x, where it flies in from.
    sPlan helicopter;
    helicopter.Ellipse(6, -8, 18, 10, 0, YC_SHADOW, 14);
    helicopter.Rect(-12, -10, 10, -8, 1, YC_DARK);
    helicopter.Rect(-12, 8, 10, 10, 1, YC_DARK);
    helicopter.Beam({8, 0}, {40, 0}, 4, 2, YC_RED);
    helicopter.Rect(37, -7, 43, 7, 3, YC_ROOF_RED_SHADE);
    helicopter.Ellipse(0, 0, 16, 9, 3, YC_RED, 14);
    helicopter.Ellipse(-8, 0, 6, 6, 4, YC_GLASS, 10);
    helicopter.Disc(40, 0, 4, 4, YC_DARK, 8);
    AddPlan(b, "helicopter", helicopter);
    sPlan rotor;
    rotor.Disc(0, 0, 30, 0, YC_HIGHLIGHT, 20);
    rotor.Beam({-30, -1}, {30, 1}, 3, 1, YC_DARK);
    rotor.Beam({-1, 30}, {1, -30}, 3, 1, YC_DARK);
    rotor.Disc(0, 0, 3, 2, YC_STONE, 8);
    AddPlan(b, "rotor", rotor);

    sGSceneMotion spin;
    spin.nameIndex = b.Name("spin");
    spin.keyTimes = b.Append(b.content.keyTimes, {0.0f, 10.0f, 20.0f, 30.0f});
    const cVector3 z{0.0f, 0.0f, 1.0f};
    std::vector<cQuaternion> turns;
    for (float degrees : {0.0f, 120.0f, 240.0f, 360.0f}) {
        const float half = degrees * kPi / 360.0f;
        turns.push_back({z.x * std::sin(half), z.y * std::sin(half), z.z * std::sin(half), std::cos(half)});
    }
    spin.rotations = b.Append(b.content.rotationKeys, turns);
    b.content.motions.push_back(spin);
    return b.content;
}

} // namespace

std::vector<sDemoModel> MakeYardModels()
{
    return {{"yard_buildings.gscene", Buildings()},
            {"yard_bars.gscene", Bars()},
            {"yard_roads.gscene", Roads()},
            {"yard_field.gscene", Field()},
            {"yard_worker.gscene", Worker()},
            {"yard_people.gscene", People()}};
}
