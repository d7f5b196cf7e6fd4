/*
 * Computes an icon sheet pixel by pixel: the entry point at the end turns a sheet position into a
 * cell number and a point relative to the cell's centre, then asks that cell's shape function for
 * a colour. The shape functions keep no state and mostly return at the first part that matches, so
 * the order of their tests decides what lies in front. Points outside a shape give the transparent
 * kNone.
 */
#include "LabTextures.h"

#include "IconShapes.h"

#include <cmath>

namespace {

using namespace icon_shapes;

// Cell coordinates from the centre, y down as in the picture.
uint32_t House(float x, float y)
{
    // The half-width grows by one per row, from 2 at the blunt top to 26 at the eaves, 6 beyond
    // the walls.
    if (y < -4 && std::fabs(x) < 26 + (y + 4) * 1.0f && y > -28)
        return Opaque(0xC0392B); // roof
    if (InBox(x, y, -20, -4, 20, 26)) {
        if (InBox(x, y, -5, 8, 5, 26))
            return Opaque(0x6E4B2A); // door
        if (InBox(x, y, -16, 2, -8, 10) || InBox(x, y, 8, 2, 16, 10))
            return Opaque(0x9AD4F0); // windows
        return Opaque(0xF2E2B6);
    }
    return kNone;
}

uint32_t Coins(float x, float y)
{
    // From the bottom coin (centre 18) to the top one (-12); neighbours overlap by 6, and the
    // lower coin wins there.
    for (int coin = 0; coin < 4; ++coin) {
        const float cy = 18.0f - float(coin) * 10.0f;
        const float dx = x / 22.0f, dy = (y - cy) / 8.0f;
        if (dx * dx + dy * dy <= 1.0f)
            return dx * dx + dy * dy > 0.6f ? Opaque(0xC8961E) : Opaque(0xFAD246);
    }
    return kNone;
}

uint32_t Flower(float x, float y)
{
    const float r = std::sqrt(x * x + y * y), angle = std::atan2(y, x);
    if (r < 8)
        return Opaque(0xF5C542);
    // Swings between 0 and 1 six times a turn, so the edge runs from radius 12 to 26. Straight
    // down it is 0, which lets the stem show between two petals.
    const float petal = 0.5f + 0.5f * std::cos(6.0f * angle);
    if (r < 12 + 14 * petal)
        return Opaque(0xE86AA6);
    if (std::fabs(x) < 2.5f && y > 0 && y < 30)
        return Opaque(0x3E8E41);
    return kNone;
}

uint32_t Gear(float x, float y)
{
    const float r = std::sqrt(x * x + y * y), angle = std::atan2(y, x);
    // Eight teeth reaching radius 27, with gaps cut back to 21.
    const float tooth = std::cos(8.0f * angle) > 0.3f ? 27.0f : 21.0f;
    if (r > tooth || r < 8)
        return kNone;
    return r < 12 ? Opaque(0x5B6770) : Opaque(0x8FA1AD);
}

uint32_t Crate(float x, float y)
{
    if (!InBox(x, y, -24, -20, 24, 22))
        return kNone;
    const bool rim = !InBox(x, y, -20, -16, 20, 18);
    const bool brace = std::fabs(x * 0.85f - y) < 3.0f;
    // Planks 7 high in alternating shades; adding 20 keeps the row number from going negative
    // inside the box.
    const bool seam = int(std::floor((y + 20.0f) / 7.0f)) % 2 == 0;
    if (rim || brace)
        return Opaque(0x7A5230);
    return seam ? Opaque(0xC99A5B) : Opaque(0xB8894D);
}

uint32_t Tick(float x, float y)
{
    const float r = std::sqrt(x * x + y * y);
    if (r > 28)
        return kNone;
    if (SegmentDistance(x, y, -14, 2, -4, 12) < 4 || SegmentDistance(x, y, -4, 12, 15, -11) < 4)
        return Opaque(0xFFFFFF);
    return r > 25 ? Opaque(0x1E7B34) : Opaque(0x34A853);
}

uint32_t TooDear(float x, float y)
{
    const float r = std::sqrt(x * x + y * y);
    if (r > 28)
        return kNone;
    if (r > 21 || std::fabs(x - y) < 5.0f)
        return Opaque(0xD93025);
    // Quarter-opaque white, so whatever is behind shows through the ring.
    return 0x40FFFFFFu;
}

// Two guests side by side, the nearer one lower and in front.
uint32_t Guests(float x, float y)
{
    const struct
    {
        float x, y;
        uint32_t shirt;
    } guests[] = {{9, -4, 0xF2994A}, {-9, 2, 0x2F80ED}};
    uint32_t colour = kNone;
    // Later guests overwrite earlier ones, so the array must run from back to front.
    for (const auto& guest : guests) {
        const float hx = x - guest.x, hy = y - (guest.y - 12);
        if (hx * hx + hy * hy <= 49)
            colour = Opaque(0xF1C27D);
        const float by = y - guest.y;
        // The body widens downwards, from half-width 9 at by = 0 to 13.4 at 22; its outer 2 units
        // and the part above 0 form the outline.
        if (by >= -3 && by <= 22 && std::fabs(hx) <= 9 + by * 0.2f)
            colour = by < 0 || std::fabs(hx) > 7 + by * 0.2f ? Opaque(0x5A3E2B) : Opaque(guest.shirt);
    }
    return colour;
}

// A stopwatch: white face, dark rim, crown on top, two hands.
uint32_t Stopwatch(float x, float y)
{
    // Only the dial and hands use the lowered centre; the crown stays in cell coordinates.
    const float cy = y - 4;
    const float r = std::sqrt(x * x + cy * cy);
    if (InBox(x, y, -4, -28, 4, -20))
        return Opaque(0x37474F);
    if (r > 23)
        return kNone;
    if (r > 19)
        return Opaque(0x37474F);
    if (SegmentDistance(x, cy, 0, 0, 0, -14) < 2 || SegmentDistance(x, cy, 0, 0, 10, 5) < 2)
        return Opaque(0xC0392B);
    return Opaque(0xFDFBF4);
}

// A holiday postcard: a sunset over the sea on its left half, a stamp and the address
// lines on its right.
uint32_t Postcard(float x, float y)
{
    if (!InBox(x, y, -28, -19, 28, 19))
        return kNone;
    if (!InBox(x, y, -26, -17, 26, 17))
        return Opaque(0x8C7B5E); // edge
    if (x < -1) {
        // Tested before the sun, whose centre is at y = 3, so only its upper half shows. Every
        // fourth row is a lighter wave.
        if (y > 3)
            return int(std::floor(y)) % 4 == 0 ? Opaque(0x7FC4E8) : Opaque(0x2E86C1); // sea
        if (InDisc(x, y, -13, 3, 8))
            return Opaque(0xFFE066); // sun
        return Opaque(0xF29B4B); // sky
    }
    if (x < 1)
        return Opaque(0xC9BFA8); // divider
    if (InBox(x, y, 12, -13, 23, -1))
        return InBox(x, y, 14, -11, 21, -3) ? Opaque(0xD9534F) : Opaque(0xFFFFFF); // stamp
    for (int line = 0; line < 3; ++line)
        if (std::fabs(y - 4.0f - 5.0f * float(line)) < 0.9f && x > 5 && x < 23)
            return Opaque(0x6B7785);
    return Opaque(0xFDF6E3);
}

uint32_t Halo(float x, float y)
{
    const float r = std::sqrt(x * x + y * y);
    const float glow = 1.0f - std::fabs(r - 24.0f) / 7.0f;
    // Must precede the cast below, since converting a negative float to unsigned is undefined. The
    // glow peaks at radius 24 and is gone at 17 and 31; at 20.5 it is 0.5, giving alpha 115.
    if (glow <= 0)
        return kNone;
    return (uint32_t(glow * 230.0f) << 24) | 0xFFD34Au;
}

} // namespace

uint32_t ResearchIconPixel(uint32_t x, uint32_t y)
{
    // The half samples pixel centres, giving -31.5 to 31.5 on both axes.
    const float cx = float(x % 64) + 0.5f - 32.0f, cy = float(y % 64) + 0.5f - 32.0f;
    // Row times 8 plus column: (130, 70) gives 8 + 2 = 10, the postcard. x must stay below 512, or
    // it runs into the next row's cells.
    switch (y / 64 * 8 + x / 64) {
    case 0:
        return House(cx, cy);
    case 1:
        return Coins(cx, cy);
    case 2:
        return Flower(cx, cy);
    case 3:
        return Gear(cx, cy);
    case 4:
        return Crate(cx, cy);
    case 5:
        return Tick(cx, cy);
    case 6:
        return TooDear(cx, cy);
    case 7:
        return Halo(cx, cy);
    case 8:
        return Guests(cx, cy);
    case 9:
        return Stopwatch(cx, cy);
    case 10:
        return Postcard(cx, cy);
    default:
        return kNone;
    }
}
