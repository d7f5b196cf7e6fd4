#include "BuildIcons.h"

#include "IconShapes.h"
#include "common/BuildIconSheet.h"

#include <cmath>
#include <cstring>

namespace {

using namespace icon_shapes;

constexpr float kPi = 3.14159265f;

// A gabled roof whose ridge stands at (0, ridge) and whose eaves reach half width at y eaves.
bool InRoof(float x, float y, float ridge, float eaves, float halfWidth)
{
    return y >= ridge && y <= eaves && std::fabs(x) <= (y - ridge) / (eaves - ridge) * halfWidth;
}

// Cell coordinates from the centre, y down as in the picture.

// The guest house: a small cottage under a red roof.
uint32_t GuestHouse(float x, float y)
{
    if (InRoof(x, y, -24, -4, 26))
        return Opaque(0xC0392B);
    if (!InBox(x, y, -19, -4, 19, 24))
        return kNone;
    if (InBox(x, y, -5, 8, 5, 24))
        return Opaque(0x6E4B2A);
    if (InBox(x, y, -15, 2, -8, 10) || InBox(x, y, 8, 2, 15, 10))
        return Opaque(0x9AD4F0);
    return Opaque(0xF2E2B6);
}

// The beach hotel: a wide block of rooms with a flat blue roof over a band of sea.
uint32_t BeachHotel(float x, float y)
{
    if (y > 18 && y < 27 && std::fabs(x) < 28) {
        const float crest = std::sin(x * 0.45f) * 2.0f;
        return y - 22 > crest ? Opaque(0x1E6FA8) : Opaque(0x4FB3D9);
    }
    if (InBox(x, y, -26, -22, 26, -16))
        return Opaque(0x2F80ED);
    if (!InBox(x, y, -23, -16, 23, 18))
        return kNone;
    const bool window = std::fmod(x + 23.0f, 9.0f) > 3.0f && std::fmod(y + 16.0f, 9.0f) > 3.5f && y < 12;
    return window ? Opaque(0x9AD4F0) : Opaque(0xF6F0DC);
}

// The garden villa: a house with a green roof beside a round tree.
uint32_t GardenVilla(float x, float y)
{
    if (InDisc(x, y, 16, -6, 12))
        return InDisc(x, y, 13, -9, 5) ? Opaque(0x57B65F) : Opaque(0x2E8B3E);
    if (InBox(x, y, 14, 4, 18, 26))
        return Opaque(0x7A5230);
    if (InRoof(x + 8, y, -18, 0, 20))
        return Opaque(0x3E8E41);
    if (!InBox(x + 8, y, -15, 0, 15, 26))
        return kNone;
    if (InBox(x + 8, y, -4, 12, 4, 26))
        return Opaque(0x6E4B2A);
    if (InBox(x + 8, y, -12, 5, -6, 11) || InBox(x + 8, y, 6, 5, 12, 11))
        return Opaque(0x9AD4F0);
    return Opaque(0xFFF4D6);
}

// The grand hotel: a tall tower of many windows with a flag on top.
uint32_t GrandHotel(float x, float y)
{
    if (InBox(x, y, -1, -30, 1, -20))
        return Opaque(0x5A3E2B);
    if (y >= -30 && y <= -24 && x > 1 && x < 1 + (y + 30) * 1.6f && x < 11 - (y + 30) * 1.6f + 9.6f)
        return Opaque(0xD93025);
    if (InBox(x, y, -14, -20, 14, 28)) {
        if (InBox(x, y, -4, 18, 4, 28))
            return Opaque(0x6E4B2A);
        const bool window = std::fmod(x + 14.0f, 7.0f) > 2.5f && std::fmod(y + 20.0f, 7.0f) > 3.0f && y < 15;
        return window ? Opaque(0xFAD246) : Opaque(0xB0A6D8);
    }
    if (InBox(x, y, -24, 4, 24, 28))
        return std::fmod(y - 4.0f, 7.0f) > 3.0f && std::fabs(x) > 17 && std::fabs(x) < 22 ? Opaque(0x9AD4F0)
                                                                                       : Opaque(0x8A80B8);
    return kNone;
}

// The flower garden: three blossoms on stalks over a strip of grass.
uint32_t FlowerGarden(float x, float y)
{
    const struct
    {
        float x, y;
        uint32_t petals;
    } blossoms[] = {{-15, -8, 0xE86AA6}, {0, -16, 0xF5C542}, {15, -6, 0xA46AE8}};
    for (const auto& blossom : blossoms) {
        const float dx = x - blossom.x, dy = y - blossom.y;
        const float r = std::sqrt(dx * dx + dy * dy), angle = std::atan2(dy, dx);
        if (r < 3.5f)
            return Opaque(0xFFFFFF);
        const float petal = 0.5f + 0.5f * std::cos(5.0f * angle);
        if (r < 5 + 6 * petal)
            return Opaque(blossom.petals);
        if (std::fabs(dx) < 1.5f && dy > 0 && y < 20)
            return Opaque(0x3E8E41);
    }
    if (InBox(x, y, -26, 18, 26, 26))
        return Opaque(0x57B65F);
    return kNone;
}

// The palm walk: a palm bending over a path of stones.
uint32_t PalmWalk(float x, float y)
{
    constexpr float crownX = 4, crownY = -16;
    for (int leaf = 0; leaf < 5; ++leaf) {
        const float angle = -kPi + 0.2f + 0.68f * float(leaf);
        const float dx = std::cos(angle), dy = std::sin(angle) * 0.6f + 0.35f;
        const float length = std::hypot(dx, dy);
        const float along = ((x - crownX) * dx + (y - crownY) * dy) / length;
        const float across = std::fabs((x - crownX) * dy - (y - crownY) * dx) / length;
        if (along > 0 && along < 22 && across < 5.0f * std::sin(along / 22.0f * kPi))
            return leaf % 2 ? Opaque(0x2E8B3E) : Opaque(0x3FA34D);
    }
    if (y > crownY && y < 20) {
        const float t = (y - crownY) / (20 - crownY);
        if (std::fabs(x - (crownX - 8 * t * t)) < 2.0f + 1.5f * t)
            return int(y / 3.0f) % 2 ? Opaque(0x7A5432) : Opaque(0x68462A);
    }
    for (int stone = 0; stone < 4; ++stone)
        if (InDisc(x, y, -21.0f + 14.0f * float(stone), 24, 5.5f))
            return Opaque(0xD8CFC0);
    return kNone;
}

// The music stage: a pair of joined notes.
uint32_t MusicStage(float x, float y)
{
    const auto head = [&](float cx, float cy) {
        const float dx = (x - cx) / 8.0f, dy = (y - cy) / 6.0f;
        const float rx = dx * 0.87f + dy * 0.5f, ry = -dx * 0.5f + dy * 0.87f;
        return rx * rx + ry * ry <= 1.0f;
    };
    if (head(-12, 18) || head(14, 12))
        return Opaque(0x2D2A4A);
    if (InBox(x, y, -7, -20, -3, 17) || InBox(x, y, 19, -26, 23, 11))
        return Opaque(0x2D2A4A);
    if (SegmentDistance(x, y, -5, -18, 21, -24) < 4.0f)
        return Opaque(0x2D2A4A);
    return kNone;
}

// The snack kiosk: a counter under a red and white striped awning.
uint32_t SnackKiosk(float x, float y)
{
    if (InBox(x, y, -24, -20, 24, -6)) {
        const bool scallop = y > -10 && std::fmod(x + 24.0f, 8.0f) > 4.0f + (y + 10) * 1.0f;
        if (scallop)
            return kNone;
        return int(std::floor((x + 24.0f) / 8.0f)) % 2 ? Opaque(0xFFFFFF) : Opaque(0xD93025);
    }
    if (InBox(x, y, -24, -26, 24, -20))
        return Opaque(0xA8281E);
    if (InBox(x, y, -20, -6, -17, 10) || InBox(x, y, 17, -6, 20, 10))
        return Opaque(0x7A5230);
    if (InBox(x, y, -22, 10, 22, 26))
        return InBox(x, y, -22, 10, 22, 14) ? Opaque(0x7A5230) : Opaque(0xC99A5B);
    if (InDisc(x, y, -6, 4, 5))
        return Opaque(0xF5C542);
    if (InDisc(x, y, 7, 5, 4))
        return Opaque(0xE67E22);
    return kNone;
}

// The souvenir shop: a shopping bag with handles and a star on it.
uint32_t SouvenirShop(float x, float y)
{
    const float handle = std::sqrt(x * x + (y + 10) * (y + 10));
    if (y < -10 && handle > 9 && handle < 13)
        return Opaque(0x5A3E2B);
    if (!InBox(x, y, -20 - (y + 10) * 0.1f, -10, 20 + (y + 10) * 0.1f, 26))
        return kNone;
    const float sx = x, sy = y - 8;
    const float r = std::sqrt(sx * sx + sy * sy), angle = std::atan2(sy, sx);
    const float arm = 0.5f + 0.5f * std::cos(5.0f * (angle + kPi / 2));
    if (r < 4 + 7 * arm * arm)
        return Opaque(0xFAD246);
    return InBox(x, y, -30, -10, 30, -6) ? Opaque(0x1C8C7C) : Opaque(0x26B5A0);
}

// The seaside cafe: a steaming cup on its saucer.
uint32_t SeasideCafe(float x, float y)
{
    for (int wisp = 0; wisp < 2; ++wisp) {
        const float cx = -6.0f + 12.0f * float(wisp) + 3.0f * std::sin(y * 0.35f);
        if (y > -28 && y < -10 && std::fabs(x - cx) < 1.8f)
            return 0xC0FFFFFFu;
    }
    if (InBox(x, y, -26, 20, 26, 25))
        return Opaque(0xE8E2D4);
    const float ring = std::sqrt((x - 18) * (x - 18) + (y - 4) * (y - 4));
    if (ring > 5 && ring < 9 && x > 16)
        return Opaque(0xF6F0DC);
    if (InBox(x, y, -18 + (y + 6) * 0.15f, -6, 18 - (y + 6) * 0.15f, 20))
        return y < -2 ? Opaque(0x7A4A26) : Opaque(0xF6F0DC);
    return kNone;
}

// The workshop: a hammer crossed with a wrench.
uint32_t Workshop(float x, float y)
{
    if (SegmentDistance(x, y, -18, -16, 14, 22) < 3.5f || InDisc(x, y, -18, -16, 9))
        return InDisc(x, y, -21, -19, 4.5f) ? kNone : Opaque(0x8FA1AD);
    if (SegmentDistance(x, y, 18, -10, -14, 24) < 3.5f)
        return Opaque(0xB07A3E);
    if (SegmentDistance(x, y, 8, -24, 26, -6) < 6.0f)
        return Opaque(0x5B6770);
    return kNone;
}

// The information booth: a white "i" on a blue round sign.
uint32_t InformationBooth(float x, float y)
{
    const float r = std::sqrt(x * x + y * y);
    if (r > 27)
        return kNone;
    if (r > 24)
        return Opaque(0x1C4E8C);
    if (InDisc(x, y, 0, -12, 4.5f) || InBox(x, y, -4, -3, 4, 16) || InBox(x, y, -8, 13, 8, 17) ||
        InBox(x, y, -8, -3, 0, 1))
        return Opaque(0xFFFFFF);
    return Opaque(0x2F80ED);
}

// The lifeguard hut: a red and white life ring.
uint32_t LifeguardHut(float x, float y)
{
    const float r = std::sqrt(x * x + y * y);
    if (r > 27 || r < 13)
        return kNone;
    if (r > 25.5f || r < 14.5f)
        return Opaque(0x8C1C14);
    const float turn = std::atan2(y, x) + kPi / 4;
    return int(std::floor(turn / (kPi / 2) + 4.0f)) % 2 ? Opaque(0xFFFFFF) : Opaque(0xD93025);
}

// The pushed mark over a picked button: a golden frame round a shaded face.
uint32_t Pushed(float x, float y)
{
    const float edge = std::fmax(std::fabs(x), std::fabs(y));
    if (edge > 31)
        return kNone;
    return edge > 27 ? Opaque(0xFFD34A) : 0x50102030u;
}

// The locked mark: a padlock.
uint32_t Lock(float x, float y)
{
    const float shackle = std::sqrt(x * x + (y + 4) * (y + 4));
    if (y < -4 && shackle > 9 && shackle < 14)
        return Opaque(0x8FA1AD);
    if (InBox(x, y, -16, -4, 16, 24)) {
        if (InDisc(x, y, 0, 6, 4) || InBox(x, y, -1.5f, 6, 1.5f, 16))
            return Opaque(0x3A2A10);
        return Opaque(0xE0A526);
    }
    return kNone;
}

using tCellPainter = uint32_t (*)(float, float);

struct sCellPainter
{
    const char* cell;
    tCellPainter paint;
};

constexpr sCellPainter kPainters[] = {
    {"hotel_button_0", GuestHouse},     {"hotel_button_1", BeachHotel},   {"hotel_button_2", GardenVilla},
    {"hotel_button_3", GrandHotel},     {"raiting_button_0", FlowerGarden}, {"raiting_button_1", PalmWalk},
    {"raiting_button_2", MusicStage},   {"income_button_0", SnackKiosk},  {"income_button_1", SouvenirShop},
    {"income_button_2", SeasideCafe},   {"help_button_0", Workshop},      {"help_button_1", InformationBooth},
    {"help_button_2", LifeguardHut},    {"push", Pushed},                 {"lock", Lock},
};
static_assert(sizeof(kPainters) / sizeof(kPainters[0]) == kBuildIconCellCount, "one painter per cell of the sheet");

} // namespace

uint32_t BuildIconPixel(uint32_t x, uint32_t y)
{
    const uint32_t cell = y / 64 * kBuildIconColumns + x / 64;
    if (cell >= kBuildIconCellCount)
        return kNone;
    const float cx = float(x % 64) + 0.5f - 32.0f, cy = float(y % 64) + 0.5f - 32.0f;
    for (const sCellPainter& painter : kPainters)
        if (std::strcmp(painter.cell, kBuildIconCells[cell]) == 0)
            return painter.paint(cx, cy);
    return kNone;
}
