// Float colours and their packed 32-bit ARGB form.
#pragma once

#include <cstdint>

struct cColor
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr cColor() = default;
    constexpr cColor(float cr, float cg, float cb, float ca) : r(cr), g(cg), b(cb), a(ca) {}

    void FromArgb(uint32_t argb);

    friend bool operator==(const cColor& x, const cColor& y)
    {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
};

// Each channel clamped to 0..1 (NaN as 0), times 255 and truncated toward zero, combined
// as a << 24 | r << 16 | g << 8 | b.
uint32_t PackArgb(float a, float r, float g, float b);
uint32_t PackArgb(const cColor& color);
// Channels as bytes / 255.
cColor UnpackArgb(uint32_t argb);
// Per-channel minimum (the first on ties, as std::min). Inline: the transform pass runs it
// for every tinted object each frame.
inline void MinColor(const cColor& c1, const cColor& c2, cColor& out)
{
    const auto least = [](float x, float y) { return y < x ? y : x; };
    out = cColor(least(c1.r, c2.r), least(c1.g, c2.g), least(c1.b, c2.b), least(c1.a, c2.a));
}
// low <= value <= high, and low <= high.
bool IsBetween(float value, float low, float high);
