#include "math/Color.h"

#include <algorithm>

namespace {

uint32_t Channel(float value)
{
    const float scaled = value * 255.0f;
    if (!(scaled >= -2147483648.0f && scaled < 2147483648.0f))
        return 0x80000000u;
    return static_cast<uint32_t>(static_cast<int32_t>(scaled));
}

} // namespace

uint32_t PackArgb(float a, float r, float g, float b)
{
    return Channel(a) << 24 | Channel(r) << 16 | Channel(g) << 8 | Channel(b);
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

void MinColor(const cColor& c1, const cColor& c2, cColor& out)
{
    out = cColor(std::min(c1.r, c2.r), std::min(c1.g, c2.g), std::min(c1.b, c2.b), std::min(c1.a, c2.a));
}

bool IsBetween(float value, float low, float high)
{
    return low <= value && value <= high && low <= high;
}
