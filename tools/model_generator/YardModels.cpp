#include "YardModels.h"

#include "YardBuildingLooks.h"
#include "YardFigures.h"
#include "YardPlan.h"

#include <string>
#include <tuple>
#include <utility>

namespace {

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
    AddPlan(b, "flower_garden", FlowerGarden());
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

// A rectangle of moving water: the ripple frames repeat every 64 units from its top left.
void AddWater(cGSceneBuilder& b, const std::string& name, float left, float bottom, float right, float top)
{
    sMesh water;
    water.ScreenRect(left, bottom, right, top, 0.0f, 0.0f, (right - left) / 64, (top - bottom) / 64);
    AddMesh(b, name, water, "water_ripples");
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
    // Rows 10 and 11 of the field: the sand above them and the surf line, over the moving
    // water ("sea_water", its ripple frames repeating every 64 units).
    const float seaLine = -h + 2 * kCell, bayLine = -h + 3 * kCell;
    sPlan sea;
    sea.Rect(-w - 10, seaLine, w + 10, seaLine + 6, 0, YC_SAND);
    sea.Rect(-w - 10, seaLine - 4, w + 10, seaLine - 2, 1, YC_WATER_LIGHT);
    AddPlan(b, "sea", sea);
    AddWater(b, "sea_water", -w - 10, -h - 10, w + 10, seaLine);
    // The bay of the second location: rows 9 to 11 one moving sea under its surf line, row 8
    // its beach.
    sPlan bay;
    bay.Rect(-w - 10, bayLine, w + 10, -h + 4 * kCell, 0, YC_SAND);
    bay.Rect(-w - 10, bayLine - 4, w + 10, bayLine - 2, 1, YC_WATER_LIGHT);
    AddPlan(b, "bay", bay);
    AddWater(b, "bay_water", -w - 10, -h - 10, w + 10, bayLine);
    AddDressing(b);
    return b.content;
}

// How far a walker's feet and arms reach forward and back over a stride, and how long
// a swimmer's wave lasts.
constexpr float kFootReach = 2.5f;
constexpr float kArmReach = 1.5f;
constexpr float kWaveTurn = 0.35f;
constexpr float kWaveSeconds = 1.2f;

// A worker seen from above: hard hat, shoulders, and feet, about 16 units across.
sGSceneContent Worker()
{
    cGSceneBuilder b;
    sFigurePlan figure;
    figure.plan.Ellipse(1, -2, 8, 5, 0, YC_SHADOW, 12);
    figure.Limb(kFootReach, 0, {}, [](sPlan& p) { p.Ellipse(-3, -5, 2.5f, 3, 1, YC_DARK, 8); });
    figure.Limb(-kFootReach, 0, {}, [](sPlan& p) { p.Ellipse(3, -5, 2.5f, 3, 1, YC_DARK, 8); });
    figure.plan.Ellipse(0, 0, 7, 4.5f, 2, YC_ORANGE, 12);
    figure.plan.Disc(0, 1, 3.5f, 3, YC_SKIN, 10);
    figure.plan.Disc(0, 2, 4, 4, YC_YELLOW, 10);
    figure.plan.Rect(-4, 1.5f, 4, 2.5f, 5, YC_GOLD_SHADE);
    AddSwingingFigure(b, "dummy", figure, "walk", 1.0f);
    return b.content;
}

// A person seen from above, facing +y: feet, shirt, arms, head and hat. Each arm swings
// against the foot on its side.
void Person(sFigurePlan& f, eYardColour shirt, eYardColour hat)
{
    f.plan.Ellipse(1, -1, 8, 6, 0, YC_SHADOW, 12);
    f.Limb(kFootReach, 0, {}, [](sPlan& p) { p.Ellipse(-2.5f, 4, 2, 3, 1, YC_DARK, 8); });
    f.Limb(-kFootReach, 0, {}, [](sPlan& p) { p.Ellipse(2.5f, 4, 2, 3, 1, YC_DARK, 8); });
    f.plan.Ellipse(0, 0, 6.5f, 4, 2, shirt, 12);
    f.Limb(-kArmReach, 0, {}, [](sPlan& p) { p.Disc(-6, 0.5f, 1.8f, 2.5f, YC_SKIN, 6); });
    f.Limb(kArmReach, 0, {}, [](sPlan& p) { p.Disc(6, 0.5f, 1.8f, 2.5f, YC_SKIN, 6); });
    f.plan.Disc(0, 0, 3, 3, YC_SKIN, 10);
    f.plan.Disc(0, -0.5f, 2.6f, 4, hat, 10);
}

// A swimmer in trouble: a splash ring, a striped rubber ring and two arms waving from the
// shoulders.
sFigurePlan Swimmer(eYardColour ring)
{
    sFigurePlan f;
    sPlan& p = f.plan;
    p.Ring(0, 0, 11, 14, 0, YC_WATER_LIGHT, 16);
    p.Ring(0, 0, 4, 8, 1, ring, 12);
    for (int i = 0; i < 4; ++i) {
        const float angle = kPi / 4 + kPi / 2 * float(i);
        p.Beam({4.2f * std::cos(angle), 4.2f * std::sin(angle)}, {7.8f * std::cos(angle), 7.8f * std::sin(angle)}, 3,
               1.5f, YC_WHITE);
    }
    f.Limb(0, kWaveTurn, {-2, 1}, [](sPlan& arm) { arm.Beam({-2, 1}, {-9, 9}, 2.2f, 2, YC_SKIN); });
    f.Limb(0, -kWaveTurn, {2, 1}, [](sPlan& arm) { arm.Beam({2, 1}, {9, 9}, 2.2f, 2, YC_SKIN); });
    p.Disc(0, 0, 3.2f, 3, YC_SKIN, 10);
    p.Disc(0, 0.5f, 2.6f, 4, YC_SOIL, 10);
    return f;
}

// Passers-by and an arriving tourist with a suitcase (clip "walk"), swimmers (clip
// "working"), the rescued swimmer on the rope, and the rescue helicopter with its rotor
// (clip "spin").
sGSceneContent People()
{
    cGSceneBuilder b;
    const eYardColour shirts[5] = {YC_PINK, YC_TEAL, YC_BLUE_SIGN, YC_GREEN_SIGN, YC_ORANGE};
    const eYardColour hats[5] = {YC_YELLOW, YC_WHITE, YC_ORANGE, YC_RED, YC_GOLD};
    for (int i = 0; i < 5; ++i) {
        sFigurePlan stroller;
        Person(stroller, shirts[i], hats[i]);
        AddSwingingFigure(b, "stroller_" + std::to_string(i + 1), stroller, "walk", 1.0f);
    }
    // The first passer-by standing still, for rows of guests drawn as one mesh.
    sFigurePlan guest;
    Person(guest, shirts[0], hats[0]);
    AddPlan(b, "guest", guest.plan);
    sFigurePlan suitcase;
    suitcase.plan.Rect(-5, -15, 5, -7, 0.5f, YC_SHADOW);
    suitcase.plan.Rect(-4.5f, -14, 4.5f, -7, 1, YC_BLUE_SIGN);
    suitcase.plan.Rect(-4.5f, -11, 4.5f, -10, 1.5f, YC_DARK);
    suitcase.plan.Beam({0, -7}, {0, -3}, 1, 1.5f, YC_DARK);
    Person(suitcase, YC_WHITE, YC_PINK);
    AddSwingingFigure(b, "suitcase", suitcase, "walk", 1.0f);

    const eYardColour rings[4] = {YC_RED, YC_ORANGE, YC_PINK, YC_TEAL};
    for (int kind = 0; kind < 4; ++kind)
        AddSwingingFigure(b, "swimmer_" + std::to_string(kind), Swimmer(rings[kind]), "working", kWaveSeconds);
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
    // A turn a tenth of a second: a blur with its blades flickering round.
    AddQuarterTurningPlan(b, "rotor", rotor, "spin", 0.1f);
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
