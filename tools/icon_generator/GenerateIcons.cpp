// Writes the application icon at the sizes the desktop asks for: a small island with a
// palm and a red-roofed guest house in a turquoise sea under the sun, on a tile with
// rounded corners. One drawing in unit coordinates, sampled 4 x 4 per pixel, so every
// size shows the same picture with soft edges.
#include "common/GeneratedFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct sColour
{
    float r, g, b, a;
};

constexpr sColour kClear{0, 0, 0, 0};

sColour Rgb(int r, int g, int b)
{
    return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1.0f};
}

sColour Mix(sColour a, sColour b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Signed distance to a rounded box given by its corners; negative inside.
float RoundedBox(float x, float y, float left, float top, float right, float bottom, float radius)
{
    const float cx = (left + right) / 2, cy = (top + bottom) / 2;
    const float qx = std::fabs(x - cx) - ((right - left) / 2 - radius);
    const float qy = std::fabs(y - cy) - ((bottom - top) / 2 - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry)
{
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

// The palm: a trunk bending right as it rises, and five leaves from its crown.
bool InPalm(float x, float y, sColour& colour)
{
    constexpr float crownX = 0.37f, crownY = 0.36f;
    for (int leaf = 0; leaf < 5; ++leaf) {
        const float angle = -2.9f + 0.62f * float(leaf);
        const float dx = std::cos(angle), dy = std::sin(angle) * 0.7f + 0.3f;
        const float length = std::hypot(dx, dy);
        const float along = ((x - crownX) * dx + (y - crownY) * dy) / length;
        const float across = std::fabs((x - crownX) * dy - (y - crownY) * dx) / length;
        if (along > 0 && along < 0.2f && across < 0.035f * std::sin(along / 0.2f * 3.14159f)) {
            colour = leaf % 2 ? Rgb(46, 139, 62) : Rgb(34, 112, 52);
            return true;
        }
    }
    if (y > crownY && y < 0.72f) {
        const float t = (y - crownY) / (0.72f - crownY);
        const float centre = crownX - 0.07f * t * t;
        if (std::fabs(x - centre) < 0.016f + 0.01f * t) {
            colour = int(y * 60.0f) % 2 ? Rgb(122, 84, 50) : Rgb(104, 70, 42);
            return true;
        }
    }
    return false;
}

// The guest house: cream walls, a red roof, two windows and a door.
bool InHouse(float x, float y, sColour& colour)
{
    constexpr float left = 0.5f, right = 0.74f, eaves = 0.55f, ground = 0.7f;
    const float ridge = 0.42f, mid = (left + right) / 2;
    if (y >= ridge && y < eaves && std::fabs(x - mid) <= (y - ridge) / (eaves - ridge) * (right - left + 0.06f) / 2) {
        colour = Rgb(196, 58, 44);
        return true;
    }
    if (x < left || x > right || y < eaves || y > ground)
        return false;
    if (x > mid - 0.025f && x < mid + 0.025f && y > 0.62f)
        colour = Rgb(110, 74, 42);
    else if ((x > left + 0.03f && x < left + 0.07f) || (x > right - 0.07f && x < right - 0.03f))
        colour = y > 0.58f && y < 0.62f ? Rgb(120, 200, 235) : Rgb(244, 228, 186);
    else
        colour = Rgb(244, 228, 186);
    return true;
}

// The picture at a point of the unit square, y down.
sColour Icon(float x, float y)
{
    if (RoundedBox(x, y, 0.02f, 0.02f, 0.98f, 0.98f, 0.2f) > 0)
        return kClear;
    sColour colour;
    if (InPalm(x, y, colour) || InHouse(x, y, colour))
        return colour;
    if (InEllipse(x, y, 0.5f, 0.74f, 0.36f, 0.09f))
        return y < 0.7f ? Rgb(240, 214, 150) : Rgb(226, 196, 128);
    if (y < 0.6f) {
        if (std::hypot(x - 0.76f, y - 0.24f) < 0.11f)
            return Rgb(255, 214, 92);
        return Mix(Rgb(255, 196, 140), Rgb(132, 206, 232), std::min(1.0f, (0.6f - y) / 0.5f));
    }
    // Two rows of wavy crests below the island, broken into short strokes.
    const sColour sea = Mix(Rgb(40, 170, 190), Rgb(22, 104, 160), (y - 0.6f) / 0.4f);
    const float crest = y + 0.012f * std::sin(x * 38.0f);
    const bool stroke = std::sin(x * 19.0f + (crest > 0.9f ? 1.5f : 0.0f)) > 0.2f;
    const bool onCrest = std::fabs(crest - 0.87f) < 0.009f || std::fabs(crest - 0.93f) < 0.009f;
    return onCrest && stroke ? Mix(sea, Rgb(220, 245, 250), 0.6f) : sea;
}

std::vector<uint8_t> IconPng(uint32_t size)
{
    constexpr int kSamples = 4;
    std::vector<uint8_t> rgba(size_t(size) * size * 4);
    for (uint32_t py = 0; py < size; ++py) {
        for (uint32_t px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = (float(px) + (float(sx) + 0.5f) / kSamples) / float(size);
                    const float y = (float(py) + (float(sy) + 0.5f) / kSamples) / float(size);
                    const sColour c = Icon(x, y);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            uint8_t* out = &rgba[(size_t(py) * size + px) * 4];
            // Colours are averaged weighted by coverage, so edges do not darken.
            const float cover = a > 0 ? a : 1;
            out[0] = uint8_t(std::lround(255.0f * r / cover));
            out[1] = uint8_t(std::lround(255.0f * g / cover));
            out[2] = uint8_t(std::lround(255.0f * b / cover));
            out[3] = uint8_t(std::lround(255.0f * a / (kSamples * kSamples)));
        }
    }
    return EncodePngImage(size, size, PNG_FORMAT_RGBA, rgba.data());
}

} // namespace

int main(int argc, char** argv)
{
    const sGeneratedFile icons[] = {
        {"resort_48.png", [] { return IconPng(48); }},
        {"resort_128.png", [] { return IconPng(128); }},
        {"resort_256.png", [] { return IconPng(256); }},
    };
    return RunGenerator(argc, argv, icons);
}
