/*
 * Converts between float colours and packed ARGB integers. Packing clamps and truncates each
 * channel, so a packed colour holds only steps of 1/255.
 */
#include "math/Color.h"

namespace {

// Clamped first, so that a channel never spills into its neighbours' bits.
uint32_t Channel(float value)
{
    // The negated comparison also catches NaN, for which every ordered comparison is false;
    // converting NaN to an integer would be undefined.
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return 255;
    return static_cast<uint32_t>(value * 255.0f);
}

} // namespace

uint32_t PackArgb(float a, float r, float g, float b)
{
    return Channel(a) << 24 | Channel(r) << 16 | Channel(g) << 8 | Channel(b);
}

uint32_t PackArgb(const cColor& color)
{
    return PackArgb(color.a, color.r, color.g, color.b);
}

cColor UnpackArgb(uint32_t argb)
{
    return {static_cast<float>((argb >> 16) & 0xFFu) / 255.0f, static_cast<float>((argb >> 8) & 0xFFu) / 255.0f,
            static_cast<float>(argb & 0xFFu) / 255.0f, static_cast<float>((argb >> 24) & 0xFFu) / 255.0f};
}

void cColor::FromArgb(uint32_t argb)
{
    *this = UnpackArgb(argb);
}

bool IsBetween(float value, float low, float high)
{
    return low <= value && value <= high && low <= high;
}
