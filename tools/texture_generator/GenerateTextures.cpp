// Writes the demo textures: a UI sheet, a background without lettering, ground tiles,
// building surfaces, a particle sprite, moving-water frames, a glint, the studio's and the
// publisher's emblems and the cursors (an arrow, the road tool, the demolish tool), the yard's swatches, build overlay and progress bars, and the menus' backdrop,
// panel, button and check box sheets and four player pictures, the strip over the map with
// its icons, income ring and character faces, the build buttons' pictures and marks, the
// quests' speech bubble, the research lab's pictures, the postcard, the hidden-object picture with its finds and the cards of the pairs
// game, all drawn from arithmetic and a fixed-seed generator so that every run writes the
// same bytes.
#include "common/GeneratedFiles.h"
#include "common/MapIslands.h"
#include "common/BuildIconSheet.h"
#include "common/YardPalette.h"
#include "texture_generator/BuildIcons.h"
#include "texture_generator/JimgEncoding.h"
#include "texture_generator/LabTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {

struct sImage
{
    uint32_t width, height;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB
    uint32_t& At(uint32_t x, uint32_t y) { return pixels[size_t(y) * width + x]; }
};

class cRandom
{
public:
    explicit cRandom(uint32_t seed) : m_state(seed) {}
    uint32_t Next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    int Range(int low, int high) { return low + int(Next() % uint32_t(high - low + 1)); }

private:
    uint32_t m_state;
};

uint32_t Argb(int a, int r, int g, int b)
{
    auto clamp = [](int v) { return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); };
    return (clamp(a) << 24) | (clamp(r) << 16) | (clamp(g) << 8) | clamp(b);
}

sImage Fill(uint32_t width, uint32_t height, const std::function<uint32_t(uint32_t, uint32_t)>& colour)
{
    sImage image{width, height, std::vector<uint32_t>(size_t(width) * height)};
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            image.At(x, y) = colour(x, y);
    return image;
}

// Value noise that tiles with the given period.
float TiledNoise(uint32_t seed, float x, float y, int period)
{
    auto lattice = [&](int ix, int iy) {
        ix = ((ix % period) + period) % period;
        iy = ((iy % period) + period) % period;
        uint32_t h = seed ^ (uint32_t(ix) * 374761393u) ^ (uint32_t(iy) * 668265263u);
        h = (h ^ (h >> 13)) * 1274126177u;
        return float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
    };
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = lattice(x0, y0) + (lattice(x0 + 1, y0) - lattice(x0, y0)) * sx;
    const float bottom = lattice(x0, y0 + 1) + (lattice(x0 + 1, y0 + 1) - lattice(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Two octaves over a tile of the given size.
float Tile(uint32_t seed, uint32_t x, uint32_t y, uint32_t size)
{
    const float u = float(x) / float(size), v = float(y) / float(size);
    return 0.65f * TiledNoise(seed, u * 8, v * 8, 8) + 0.35f * TiledNoise(seed + 1, u * 32, v * 32, 32);
}

sImage Ground(uint32_t seed, int r, int g, int b, int spread)
{
    return Fill(128, 128, [=](uint32_t x, uint32_t y) {
        const float n = Tile(seed, x, y, 128) - 0.5f;
        return Argb(255, r + int(n * spread), g + int(n * spread), b + int(n * spread * 0.6f));
    });
}

sImage Water()
{
    return Fill(128, 128, [](uint32_t x, uint32_t y) {
        const float wave = std::sin(float(x + y) * 6.2831853f / 32.0f) * 0.5f + 0.5f;
        const float n = Tile(7, x, y, 128);
        return Argb(200, 20 + int(wave * 25), 110 + int(n * 50), 170 + int(n * 60));
    });
}

// 16 frames of 64 x 64 in rows of four, one cycle of moving ripples; each frame tiles.
sImage WaterRipples()
{
    constexpr float kTwoPi = 6.2831853f;
    return Fill(256, 256, [=](uint32_t x, uint32_t y) {
        const float frame = float((y / 64) * 4 + x / 64), u = float(x % 64) / 64.0f, v = float(y % 64) / 64.0f;
        const float phase = kTwoPi * frame / 16.0f;
        const float wave = std::sin(kTwoPi * (2 * u + v) + phase) + 0.7f * std::sin(kTwoPi * (v * 3 - u) + 2 * phase) +
                           0.5f * std::sin(kTwoPi * (u * 3 + v * 2) - phase);
        const float crest = std::max(0.0f, wave - 1.5f) * 0.6f;
        const float n = TiledNoise(41, u * 4, v * 4, 4);
        const float depth = 0.5f + 0.12f * wave + 0.2f * n;
        return Argb(255, int(25 + 40 * depth + 200 * crest), int(105 + 60 * depth + 150 * crest),
                    int(160 + 60 * depth + 90 * crest));
    });
}

// A four-pointed white star on a soft halo: a glint.
sImage Glint()
{
    return Fill(64, 64, [](uint32_t x, uint32_t y) {
        const float dx = std::fabs((float(x) + 0.5f - 32) / 32), dy = std::fabs((float(y) + 0.5f - 32) / 32);
        const float d = std::sqrt(dx * dx + dy * dy);
        const float halo = d >= 1 ? 0.0f : (1 - d) * (1 - d) * 0.6f;
        const float rays = std::max(0.0f, 1 - dx * 8 - dy * 1.1f) + std::max(0.0f, 1 - dy * 8 - dx * 1.1f);
        const float a = std::min(1.0f, halo + rays);
        return Argb(int(a * 255.0f + 0.5f), 255, 250, 225);
    });
}

sImage Planks()
{
    return Fill(128, 128, [](uint32_t x, uint32_t y) {
        const float grain = Tile(11, x, y * 4 % 128, 128);
        const bool seam = y % 32 == 0 || (x + (y / 32) * 40) % 128 == 0;
        const int shade = seam ? -60 : int((grain - 0.5f) * 50);
        return Argb(255, 150 + shade, 100 + shade, 60 + shade / 2);
    });
}

// A white dot whose alpha falls off smoothly to the edge: the particles' sprite.
sImage ParticleSoft()
{
    return Fill(64, 64, [](uint32_t x, uint32_t y) {
        const float dx = (float(x) + 0.5f - 32) / 32, dy = (float(y) + 0.5f - 32) / 32;
        const float d = std::sqrt(dx * dx + dy * dy);
        const float a = d >= 1 ? 0.0f : (1 - d) * (1 - d);
        return Argb(int(a * 255.0f + 0.5f), 255, 255, 255);
    });
}

sImage Thatch()
{
    cRandom random(21);
    std::vector<int> offsets(128);
    for (int& offset : offsets)
        offset = random.Range(-20, 20);
    return Fill(128, 128, [offsets](uint32_t x, uint32_t y) {
        const int strand = offsets[x] + int((y % 16) * 2);
        return Argb(255, 190 + strand / 2, 160 + strand / 2, 80 + strand / 3);
    });
}

sImage Background()
{
    return Fill(512, 384, [](uint32_t x, uint32_t y) {
        const float t = float(y) / 383.0f;
        if (t < 0.55f) {
            const float cloud = std::max(0.0f, TiledNoise(31, float(x) / 64.0f, float(y) / 32.0f, 8) - 0.6f) * 2.5f;
            return Argb(255, int(90 + 100 * t + 160 * cloud), int(160 + 60 * t + 90 * cloud), int(235 + 90 * cloud));
        }
        const float sea = (t - 0.55f) / 0.45f;
        const float shimmer = TiledNoise(37, float(x) / 16.0f, float(y) / 4.0f, 32) * 30.0f;
        return Argb(255, int(20 + 30 * sea + shimmer), int(120 + 40 * sea + shimmer), int(190 - 40 * sea + shimmer));
    });
}

// Rounded rectangle mask with a soft edge; 1 inside.
float RoundedRect(float x, float y, float left, float top, float right, float bottom, float radius)
{
    const float cx = std::max(left + radius - x, std::max(0.0f, x - (right - radius)));
    const float cy = std::max(top + radius - y, std::max(0.0f, y - (bottom - radius)));
    const float distance = std::sqrt(cx * cx + cy * cy) - radius;
    return std::min(1.0f, std::max(0.0f, 0.5f - distance));
}

// 256 x 256: three button states in the top row, a panel, a check box pair and a
// slider track with its knob.
sImage UiSheet()
{
    sImage sheet = Fill(256, 256, [](uint32_t, uint32_t) { return 0u; });
    auto draw = [&](float left, float top, float right, float bottom, float radius, int r, int g, int b, int a) {
        for (uint32_t y = uint32_t(top); y < uint32_t(bottom); ++y) {
            for (uint32_t x = uint32_t(left); x < uint32_t(right); ++x) {
                const float cover = RoundedRect(float(x) + 0.5f, float(y) + 0.5f, left, top, right, bottom, radius);
                if (cover <= 0)
                    continue;
                const float light = 1.0f - 0.35f * (float(y) - top) / (bottom - top);
                sheet.At(x, y) = Argb(int(a * cover), int(r * light), int(g * light), int(b * light));
            }
        }
    };
    draw(0, 0, 80, 32, 8, 70, 150, 220, 255);     // button
    draw(88, 0, 168, 32, 8, 100, 185, 250, 255);  // button, hovered
    draw(176, 0, 256, 32, 8, 40, 100, 160, 255);  // button, pressed
    draw(0, 40, 160, 200, 16, 245, 235, 210, 230);
    draw(168, 40, 200, 72, 6, 250, 250, 250, 255);
    draw(208, 40, 240, 72, 6, 250, 250, 250, 255);
    draw(214, 46, 234, 66, 4, 60, 170, 80, 255);  // ticked
    draw(0, 208, 200, 220, 6, 120, 120, 130, 255);
    draw(208, 200, 240, 232, 16, 230, 180, 60, 255);
    return sheet;
}

// A quill laid over moorland hills at dusk inside a cream ring, on transparent ground:
// the studio's emblem.
sImage StudioEmblem()
{
    return Fill(256, 256, [](uint32_t x, uint32_t y) {
        const float px = float(x) + 0.5f - 128, py = float(y) + 0.5f - 128;
        const float r = std::sqrt(px * px + py * py);
        const float outer = std::min(1.0f, std::max(0.0f, 124.5f - r));
        if (outer <= 0)
            return 0u;
        if (r > 111.5f)
            return Argb(int(255 * outer), 240, 226, 190);
        // The quill runs from its nib at the lower left to its tip at the upper right.
        const float ax = -72, ay = 78, bx = 78, by = -86;
        const float lx = bx - ax, ly = by - ay, length = std::sqrt(lx * lx + ly * ly);
        const float s = ((px - ax) * lx + (py - ay) * ly) / (length * length);
        const float side = ((px - ax) * ly - (py - ay) * lx) / length;
        const float d = std::fabs(side);
        if (s > 0 && s < 1) {
            const float vane = s < 0.22f ? 0.0f : 20.0f * std::pow(std::sin(3.14159f * (s - 0.22f) / 0.78f), 0.7f);
            const bool notch = std::fmod(s * length, 17.0f) < 1.6f && d > vane * 0.45f;
            if (d < 1.6f && s > 0.06f)
                return Argb(255, 130, 105, 80);
            if (d < vane && !notch)
                return side < 0 ? Argb(255, 252, 250, 244) : Argb(255, 214, 218, 232);
            if (s <= 0.06f && d < 3.5f * s / 0.06f)
                return Argb(255, 40, 36, 52);
        }
        const float nearHill = 58 + 10 * std::sin(px / 28 - 0.5f) - 0.18f * px;
        if (py > nearHill)
            return Argb(255, int(46 + 0.1f * (py - nearHill)), 92, 62);
        const float farHill = 26 + 14 * std::sin(px / 40 + 1.0f);
        if (py > farHill)
            return Argb(255, 112, 74, 122);
        const float t = (py + 112) / 140;
        return Argb(255, int(52 + 190 * t), int(42 + 128 * t), int(96 + 20 * t));
    });
}

// A hexagon laid as a mosaic of triangles with cream grout, on transparent ground: the
// publisher's emblem.
sImage PublisherEmblem()
{
    static const int kTiles[4][3] = {{36, 146, 158}, {234, 108, 88}, {244, 188, 70}, {38, 72, 122}};
    constexpr float kSide = 60.0f, kRowHeight = kSide * 0.8660254f;
    return Fill(256, 256, [](uint32_t x, uint32_t y) {
        const float px = float(x) + 0.5f - 128, py = float(y) + 0.5f - 128;
        // Lattice coordinates: p = a (side, 0) + b (side / 2, row height).
        const float b = py / kRowHeight, a = px / kSide - b / 2, c = a + b;
        const float edge = (2 - std::max(std::fabs(a), std::max(std::fabs(b), std::fabs(c)))) * kRowHeight;
        const float cover = std::min(1.0f, std::max(0.0f, edge + 0.5f));
        if (cover <= 0)
            return 0u;
        auto seam = [](float v) { return std::fabs(v - std::round(v)); };
        const float grout = std::min(seam(a), std::min(seam(b), seam(c))) * kRowHeight;
        if (grout < 2.2f || edge < 3.0f)
            return Argb(int(255 * cover), 250, 244, 228);
        const int ia = int(std::floor(a)), ib = int(std::floor(b));
        const int upper = (a - float(ia)) + (b - float(ib)) > 1 ? 1 : 0;
        const int* tile = kTiles[((ia * 3 + ib * 5 + upper * 2) % 4 + 4) % 4];
        const float light = 1.0f - 0.12f * (b - float(ib));
        return Argb(255, int(float(tile[0]) * light), int(float(tile[1]) * light), int(float(tile[2]) * light));
    });
}

// Inside the arrow head (a right triangle leaning on the left edge) or its tail.
bool InArrow(float fx, float fy)
{
    const bool head = fx >= 0 && fy >= fx && fy <= 22 - fx * 0.45f;
    const bool tail = fy >= 14 && fy <= 29 && std::fabs((fx - 7) - (fy - 14) * 0.45f) <= 2.2f;
    return head || tail;
}

// What a cursor shows at its lower right beside the arrow: the tool it holds.
enum class eCursorBadge
{
    None,
    Road,
    Demolish,
};

// The badge's pixel, or 0 outside it: a paved square with a dashed middle line, or a red
// disc with a white cross.
uint32_t CursorBadgePixel(eCursorBadge badge, float fx, float fy)
{
    const uint32_t outline = Argb(255, 30, 40, 60);
    if (badge == eCursorBadge::Road) {
        if (RoundedRect(fx, fy, 15, 15, 32, 32, 4) < 0.5f)
            return 0u;
        if (RoundedRect(fx, fy, 17, 17, 30, 30, 3) < 0.5f)
            return outline;
        const bool dash = std::fabs(fx - 23.5f) < 1.1f && int(fy) % 5 < 3;
        return dash ? Argb(255, 250, 215, 60) : Argb(255, 96, 96, 108);
    }
    if (badge == eCursorBadge::Demolish) {
        const float dx = fx - 23.5f, dy = fy - 23.5f, r = std::sqrt(dx * dx + dy * dy);
        if (r > 8.5f)
            return 0u;
        if (r > 7.0f)
            return outline;
        const bool cross = r < 5.0f && (std::fabs(dx - dy) < 1.4f || std::fabs(dx + dy) < 1.4f);
        return cross ? Argb(255, 255, 255, 255) : Argb(255, 214, 56, 44);
    }
    return 0u;
}

// A white arrow with a dark outline, its tip in the top left corner, and the tool's badge.
sImage Cursor(eCursorBadge badge)
{
    return Fill(32, 32, [badge](uint32_t x, uint32_t y) {
        const float fx = float(x) + 0.5f - 1, fy = float(y) + 0.5f - 1;
        if (const uint32_t pixel = CursorBadgePixel(badge, float(x) + 0.5f, float(y) + 0.5f))
            return pixel;
        if (InArrow(fx, fy) && InArrow(fx - 1.5f, fy - 1.5f) && InArrow(fx + 1.2f, fy - 0.5f))
            return Argb(255, 255, 255, 255);
        if (InArrow(fx, fy) || InArrow(fx - 1, fy) || InArrow(fx, fy - 1))
            return Argb(255, 30, 40, 60);
        return 0u;
    });
}

// The yard's flat colours, one 16 x 16 swatch each; unused swatches are transparent.
sImage YardPalette()
{
    return Fill(kYardPaletteSize, kYardPaletteSize, [](uint32_t x, uint32_t y) {
        const uint32_t index = (y / kYardSwatchPixels) * kYardSwatchesPerRow + x / kYardSwatchPixels;
        if (index >= YC_COUNT)
            return 0u;
        const sYardSwatch& s = kYardSwatches[index];
        return Argb(s.a, s.r, s.g, s.b);
    });
}

// The field's build overlay: four quarters for no mark (clear), a free cell, a cell the
// building fits on, and one it does not. A cell shows the top-left quarter of its
// quarter, which a darker line of the same colour outlines.
sImage YardOverlay()
{
    return Fill(64, 64, [](uint32_t x, uint32_t y) {
        const uint32_t quarter = (y / 32) * 2 + x / 32, tx = x % 32, ty = y % 32;
        const bool edge = tx == 0 || ty == 0 || tx == 15 || ty == 15;
        switch (quarter) {
        case 1: return edge ? Argb(110, 255, 255, 255) : Argb(40, 255, 255, 255);
        case 2: return edge ? Argb(210, 40, 170, 60) : Argb(110, 70, 220, 90);
        case 3: return edge ? Argb(230, 170, 20, 20) : Argb(150, 240, 50, 40);
        default: return 0u;
        }
    });
}

// Progress bars: bands of 8 rows for the fills of building, selling, demolishing,
// upgrading and repairing, each striped diagonally every 8 pixels, then the frame.
sImage YardBars()
{
    static const int colours[5][3] = {{70, 190, 80}, {240, 190, 40}, {220, 70, 60}, {70, 130, 220}, {240, 140, 50}};
    return Fill(64, 64, [](uint32_t x, uint32_t y) {
        const uint32_t band = y / 8;
        if (band == 5)
            return Argb(230, 36, 36, 48);
        if (band > 5)
            return 0u;
        const int* c = colours[band];
        const int lift = ((x + y) / 4) % 2 == 0 ? 40 : 0;
        return Argb(255, c[0] + lift, c[1] + lift, c[2] + lift);
    });
}

// The title screen's backdrop: an evening sky over a lagoon, a sand bar in front.
sImage MenuBackdrop()
{
    return Fill(512, 384, [](uint32_t x, uint32_t y) {
        const float u = float(x) / 511.0f, t = float(y) / 383.0f;
        const float sunX = 0.72f, sunY = 0.42f;
        const float sun = std::sqrt((u - sunX) * (u - sunX) * 1.78f + (t - sunY) * (t - sunY));
        if (t < 0.5f) {
            const float glow = std::max(0.0f, 1.0f - sun * 3.0f);
            if (sun < 0.07f)
                return Argb(255, 255, 236, 170);
            return Argb(255, int(70 + 170 * t * 2 + 60 * glow), int(60 + 90 * t * 2 + 80 * glow),
                        int(140 - 40 * t * 2 + 30 * glow));
        }
        const float shore = 0.86f + 0.03f * std::sin(u * 9.0f);
        if (t > shore) {
            const float grain = TiledNoise(43, float(x) / 8.0f, float(y) / 8.0f, 64) * 24.0f;
            return Argb(255, int(215 + grain), int(185 + grain), int(130 + grain));
        }
        const float path = std::max(0.0f, 1.0f - std::fabs(u - sunX) * 6.0f) * (1.0f - (t - 0.5f) * 2.0f);
        const float ripple = TiledNoise(47, float(x) / 24.0f, float(y) / 3.0f, 32) * 40.0f;
        return Argb(255, int(40 + 180 * path + ripple * 0.5f), int(70 + 120 * path + ripple * 0.6f),
                    int(120 + 60 * path + ripple));
    });
}

// A cream panel in a wooden frame with rounded corners, for the menu windows: opaque, so
// that nothing behind a window shows through its texts.
sImage MenuPanel()
{
    return Fill(128, 128, [](uint32_t x, uint32_t y) {
        const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
        const float outer = RoundedRect(fx, fy, 0, 0, 128, 128, 14);
        const float inner = RoundedRect(fx, fy, 8, 8, 120, 120, 8);
        if (outer <= 0)
            return 0u;
        const float grain = TiledNoise(53, fx / 6.0f, fy / 24.0f, 16) * 30.0f;
        const int wood[3] = {int(125 + grain), int(80 + grain * 0.7f), int(45 + grain * 0.4f)};
        const int cream[3] = {246, 236, 212};
        auto mix = [&](int i) { return int(float(wood[i]) + (float(cream[i]) - float(wood[i])) * inner); };
        return Argb(int(255 * outer), mix(0), mix(1), mix(2));
    });
}

// A rounded button in a sheet of two by two: normal, hovered / pressed, disabled.
sImage MenuButton()
{
    static const int kStates[4][3] = {{40, 140, 170}, {60, 175, 205}, {25, 100, 125}, {140, 150, 155}};
    return Fill(256, 128, [](uint32_t x, uint32_t y) {
        const int* c = kStates[(y / 64) * 2 + x / 128];
        const float fx = float(x % 128) + 0.5f, fy = float(y % 64) + 0.5f;
        const float cover = RoundedRect(fx, fy, 2, 2, 126, 62, 14);
        if (cover <= 0)
            return 0u;
        const float rim = RoundedRect(fx, fy, 5, 5, 123, 59, 11);
        const float light = 1.15f - 0.4f * fy / 64.0f;
        const float shade = 0.55f + 0.45f * rim;
        return Argb(int(255 * cover), int(float(c[0]) * light * shade), int(float(c[1]) * light * shade),
                    int(float(c[2]) * light * shade));
    });
}

// Check box cells of 32 x 32 in the order the check box reads them: unchecked normal,
// hovered, pressed, checked normal; checked hovered, pressed, unchecked disabled,
// checked disabled.
sImage MenuCheck()
{
    struct sCell
    {
        bool ticked;
        int light;
    };
    static const sCell kCells[8] = {{false, 0}, {false, 30}, {false, -30}, {true, 0},
                                    {true, 30},  {true, -30}, {false, -80}, {true, -80}};
    return Fill(128, 64, [](uint32_t x, uint32_t y) {
        const sCell& cell = kCells[(y / 32) * 4 + x / 32];
        const float fx = float(x % 32) + 0.5f, fy = float(y % 32) + 0.5f;
        const float frame = RoundedRect(fx, fy, 2, 2, 30, 30, 6);
        if (frame <= 0)
            return 0u;
        const float inside = RoundedRect(fx, fy, 5, 5, 27, 27, 4);
        const int grey = cell.light < -50 ? 190 : 250;
        uint32_t colour = Argb(255, 90 + cell.light, 60 + cell.light, 35 + cell.light);
        if (inside > 0.5f)
            colour = Argb(255, grey + std::min(0, cell.light / 4), grey, grey - 10);
        // The tick: two strokes, down to the lower middle and up to the right.
        const float d1 = std::fabs((fy - 17) - (fx - 9)) / 1.414f, d2 = std::fabs((fy - 22) + (fx - 14)) / 1.414f;
        const bool onFirst = fx >= 8 && fx <= 14.5f && d1 < 2.2f, onSecond = fx >= 13 && fx <= 25 && d2 < 2.2f;
        if (cell.ticked && (onFirst || onSecond))
            colour = cell.light < -50 ? Argb(255, 120, 130, 120) : Argb(255, 40, 150 + cell.light, 70);
        return (colour & 0x00FFFFFFu) | (uint32_t(255.0f * frame + 0.5f) << 24);
    });
}

// The website badge: a rounded tag with a globe, lit (hovered) or in its normal look.
sImage WebsiteBadge(bool lit)
{
    return Fill(128, 64, [lit](uint32_t x, uint32_t y) {
        const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
        const float edge = RoundedRect(fx, fy, 2, 2, 126, 62, 14);
        if (edge <= 0)
            return 0u;
        const int glow = lit ? 40 : 0;
        uint32_t colour = Argb(255, 40 + glow, 110 + glow, 150 + glow);
        const float gx = fx - 32, gy = fy - 32, r = std::sqrt(gx * gx + gy * gy);
        if (r < 22) {
            // Meridians and parallels over the globe.
            const bool line = std::fabs(gx) < 1.2f || std::fabs(gy) < 1.2f || std::fabs(r - 14) < 1.0f ||
                              std::fabs(std::fabs(gx) - 11) < 1.0f;
            colour = line ? Argb(255, 250, 245, 220) : Argb(255, 70 + glow, 170 + glow / 2, 110);
        }
        // Three dots standing for the address.
        for (int dot = 0; dot < 3; ++dot) {
            const float dx = fx - (72 + 16 * dot), dy = fy - 32;
            if (dx * dx + dy * dy < 20)
                colour = Argb(255, 250, 240, lit ? 150 : 210);
        }
        return (colour & 0x00FFFFFFu) | (uint32_t(255.0f * edge + 0.5f) << 24);
    });
}

// The credits' ground: a sunset sky over a striped sea in a light frame.
sImage CreditsScroll()
{
    return Fill(256, 256, [](uint32_t x, uint32_t y) {
        const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
        const float edge = RoundedRect(fx, fy, 2, 2, 254, 254, 20);
        if (edge <= 0)
            return 0u;
        const float inner = RoundedRect(fx, fy, 10, 10, 246, 246, 14);
        uint32_t colour = Argb(255, 245, 230, 200);
        if (inner > 0.5f) {
            const float t = fy / 256.0f;
            colour = fy < 176 ? Argb(255, int(250 - 60 * t), int(170 - 90 * t), int(120 + 60 * t))
                              : (int(fy / 8) % 2 ? Argb(255, 30, 90, 150) : Argb(255, 40, 110, 170));
        }
        return (colour & 0x00FFFFFFu) | (uint32_t(255.0f * edge + 0.5f) << 24);
    });
}


// Four player pictures of 64 x 64 side by side on round tiles: a starfish, a sun, a
// sailing boat and a shell.
sImage PlayerLogos()
{
    constexpr float kPi = 3.14159265f;
    return Fill(256, 64, [=](uint32_t x, uint32_t y) {
        const uint32_t logo = x / 64;
        const float px = float(x % 64) + 0.5f - 32, py = float(y) + 0.5f - 32;
        const float r = std::sqrt(px * px + py * py), angle = std::atan2(py, px);
        if (r > 31)
            return 0u;
        static const int kTiles[4][3] = {{60, 150, 200}, {250, 200, 120}, {120, 190, 230}, {240, 210, 200}};
        const int* tile = kTiles[logo];
        uint32_t colour = r > 28 ? Argb(255, 250, 250, 245) : Argb(255, tile[0], tile[1], tile[2]);
        switch (logo) {
        case 0: {  // five arms
            const float arm = 0.5f + 0.5f * std::cos(5.0f * (angle + kPi / 2));
            if (r < 8 + 16 * arm * arm)
                colour = Argb(255, 240, 110, 60);
            break;
        }
        case 1: {  // a disc with rays
            const float ray = std::cos(8.0f * angle);
            if (r < 12 || (r < 24 && ray > 0.6f))
                colour = Argb(255, 245, 150, 30);
            break;
        }
        case 2: {  // two sails over a hull
            const bool hull = py > 10 && py < 18 && std::fabs(px) < 20 - (py - 10) * 0.8f;
            const bool big = px > -2 && px < 14 && py > -20 && py < 8 && (px + 2) < (py + 20) * 0.55f;
            const bool small = px < -4 && px > -18 && py > -8 && py < 8 && (-4 - px) < (py + 8) * 0.85f;
            if (hull)
                colour = Argb(255, 140, 80, 40);
            else if (big || small)
                colour = Argb(255, 250, 250, 250);
            break;
        }
        default: {  // a fan of ribs
            const bool fan = py < 14 && py > -20 && r < 22 && angle < -0.35f && angle > -kPi + 0.35f;
            const bool base = py >= 10 && py < 18 && std::fabs(px) < 7;
            if (fan || base) {
                const float rib = 0.5f + 0.5f * std::cos(angle * 14.0f);
                colour = Argb(255, int(220 - 40 * rib), int(130 - 30 * rib), int(120 - 30 * rib));
            }
            break;
        }
        }
        return colour;
    });
}

// The panel's strip: a sea-blue band, lighter at its top, with a sand-coloured rim.
sImage PanelStrip()
{
    return Fill(512, 48, [](uint32_t x, uint32_t y) {
        const float frame = RoundedRect(float(x) + 0.5f, float(y) + 0.5f, 1, 1, 511, 47, 10);
        if (frame <= 0)
            return 0u;
        const bool rim = RoundedRect(float(x) + 0.5f, float(y) + 0.5f, 4, 4, 508, 44, 7) < 0.5f;
        const int shade = int(40.0f * float(y) / 48.0f);
        const uint32_t colour = rim ? Argb(255, 230, 205, 150) : Argb(255, 40 - shade / 2, 110 - shade, 160 - shade);
        return (colour & 0x00FFFFFFu) | (uint32_t(235.0f * frame + 0.5f) << 24);
    });
}

// Four cells of 64 x 64: a coin, a star, a clock face and a portrait's round frame.
sImage PanelIcons()
{
    constexpr float kPi = 3.14159265f;
    return Fill(256, 64, [=](uint32_t x, uint32_t y) {
        const uint32_t icon = x / 64;
        const float px = float(x % 64) + 0.5f - 32, py = float(y) + 0.5f - 32;
        const float r = std::sqrt(px * px + py * py), angle = std::atan2(py, px);
        switch (icon) {
        case 0:  // a gold coin with a darker ring
            if (r > 28)
                return 0u;
            return r > 23 || (r < 12 && std::fabs(px) < 3) ? Argb(255, 200, 150, 30) : Argb(255, 250, 210, 70);
        case 1: {  // a five-pointed star
            const float arm = 0.5f + 0.5f * std::cos(5.0f * (angle + kPi / 2));
            return r < 12 + 16 * arm * arm ? Argb(255, 120, 210, 250) : 0u;
        }
        case 2: {  // a clock face, its hands at ten past two
            if (r > 28)
                return 0u;
            const bool hour = std::fabs(py * 0.94f - px * -0.34f) < 2.5f && px > 0 && r < 14;
            const bool minute = std::fabs(px) < 2.0f && py < 0 && r < 21;
            if (r > 24 || hour || minute)
                return Argb(255, 60, 60, 70);
            return Argb(255, 245, 245, 235);
        }
        default:  // a frame ring, open inside
            if (r > 31 || r < 25)
                return 0u;
            return Argb(255, 230, 205, 150);
        }
    });
}

// Eight frames of 64 x 64, four to a row: a ring filling clockwise from the top in eighths.
sImage PanelProgress()
{
    constexpr float kPi = 3.14159265f;
    return Fill(256, 128, [=](uint32_t x, uint32_t y) {
        const uint32_t frame = (y / 64) * 4 + x / 64;
        const float px = float(x % 64) + 0.5f - 32, py = float(y % 64) + 0.5f - 32;
        const float r = std::sqrt(px * px + py * py);
        if (r > 30 || r < 18)
            return 0u;
        // Clockwise from the top: y grows downwards in the picture.
        float turn = std::atan2(px, -py) / (2 * kPi);
        if (turn < 0)
            turn += 1.0f;
        return turn * 8.0f < float(frame + 1) ? Argb(255, 250, 210, 70) : Argb(160, 20, 50, 80);
    });
}

// Four faces of 64 x 64 on round tiles: a guide in a sun hat, a cook, a diver and the
// assistant with glasses.
sImage PanelPortraits()
{
    return Fill(256, 64, [](uint32_t x, uint32_t y) {
        const uint32_t face = x / 64;
        const float px = float(x % 64) + 0.5f - 32, py = float(y) + 0.5f - 32;
        const float r = std::sqrt(px * px + py * py);
        if (r > 31)
            return 0u;
        static const int kTiles[4][3] = {{250, 220, 140}, {240, 170, 150}, {120, 200, 220}, {190, 220, 170}};
        static const int kHair[4][3] = {{120, 80, 40}, {40, 30, 30}, {200, 160, 90}, {90, 50, 30}};
        const int* tile = kTiles[face];
        const int* hair = kHair[face];
        uint32_t colour = Argb(255, tile[0], tile[1], tile[2]);
        const float hx = px, hy = py + 2;
        const float head = std::sqrt(hx * hx / 1.0f + hy * hy / 1.3f);
        if (py > 18 && std::fabs(px) < 22)
            colour = Argb(255, 70 + 40 * int(face), 110, 170 - 30 * int(face));  // shoulders
        if (head < 15)
            colour = Argb(255, 240, 200, 160);
        if (head < 16 && py < -6)
            colour = Argb(255, hair[0], hair[1], hair[2]);
        const bool eye = std::fabs(py - 0) < 2 && (std::fabs(px - 6) < 2 || std::fabs(px + 6) < 2);
        if (eye)
            colour = Argb(255, 40, 40, 50);
        if (std::fabs(py - 8) < 1.2f && std::fabs(px) < 5)
            colour = Argb(255, 170, 70, 70);  // mouth
        switch (face) {
        case 0:  // a wide sun hat
            if ((py < -10 && py > -14 && std::fabs(px) < 26) || (py <= -14 && py > -24 && std::fabs(px) < 12))
                colour = Argb(255, 230, 190, 90);
            break;
        case 1:  // a tall white cap
            if (py < -12 && py > -30 && std::fabs(px) < 11)
                colour = Argb(255, 250, 250, 250);
            break;
        case 2:  // a mask pushed up on the forehead
            if (py < -8 && py > -14 && std::fabs(px) < 14)
                colour = Argb(255, 60, 160, 200);
            break;
        default: {  // round glasses
            const float l = std::sqrt((px - 6) * (px - 6) + py * py), rr = std::sqrt((px + 6) * (px + 6) + py * py);
            if (std::fabs(l - 4.5f) < 1.0f || std::fabs(rr - 4.5f) < 1.0f || (std::fabs(py) < 0.8f && std::fabs(px) < 2))
                colour = Argb(255, 40, 40, 50);
            break;
        }
        }
        return r > 29 ? Argb(255, 250, 250, 245) : colour;
    });
}

// Coverage of a triangle with a soft edge, grown by grow pixels; 1 inside. The corners go
// counter-clockwise in image coordinates (y down).
float Triangle(float x, float y, const float (&corners)[3][2], float grow)
{
    float inside = 1e9f;
    for (int i = 0; i < 3; ++i) {
        const float* a = corners[i];
        const float* b = corners[(i + 1) % 3];
        const float ex = b[0] - a[0], ey = b[1] - a[1];
        const float distance = ((x - a[0]) * ey - (y - a[1]) * ex) / std::sqrt(ex * ex + ey * ey);
        inside = std::min(inside, distance);
    }
    return std::min(1.0f, std::max(0.0f, 0.5f + inside + grow));
}

// 256 x 256: a cream speech bubble in a dark outline over the top 100 rows, and below,
// from row 128, the same bubble with its tail pointing down to the bottom left.
sImage QuestBubble()
{
    static const float kTail[3][2] = {{36, 220}, {22, 254}, {86, 220}};
    return Fill(256, 256, [](uint32_t x, uint32_t y) {
        const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
        const bool tailed = y >= 128;
        const float top = tailed ? 128.0f : 0.0f;
        const float tailOuter = tailed ? Triangle(fx, fy, kTail, 3.0f) : 0.0f;
        const float outer = std::max(RoundedRect(fx, fy, 0, top, 256, top + 100, 22), tailOuter);
        if (outer <= 0)
            return 0u;
        const float tailInner = tailed ? Triangle(fx, fy, kTail, 0.0f) : 0.0f;
        const float inner = std::max(RoundedRect(fx, fy, 4, top + 4, 252, top + 96, 18), tailInner);
        const int outline[3] = {85, 60, 45};
        const int cream[3] = {253, 249, 236};
        auto mix = [&](int i) { return int(float(outline[i]) + (float(cream[i]) - float(outline[i])) * inner); };
        return Argb(int(255 * outer), mix(0), mix(1), mix(2));
    });
}

// The island map's sea with three islands, one to the west, one in the middle and one to
// the east, each with a sandy rim.
// The islands over a clear sea: the map's moving water shows through, under a see-through
// tint of the shallows round each shore.
sImage MapBackdrop()
{
    return Fill(512, 384, [](uint32_t x, uint32_t y) {
        const float land = MapShoreDistance(float(x) / 511.0f, float(y) / 383.0f);
        const float noise = TiledNoise(53, float(x) / 16.0f, float(y) / 16.0f, 32);
        if (land < -0.02f)
            return Argb(255, int(70 + 40 * noise), int(150 + 40 * noise), int(60 + 20 * noise));
        if (land < 0.0f)
            return Argb(255, int(220 + 20 * noise), int(195 + 20 * noise), int(135 + 20 * noise));
        const float shallow = std::max(0.0f, 1.0f - land * 12.0f);
        return Argb(int(200 * shallow * shallow), int(90 + 40 * noise), int(180 + 20 * noise), int(190 + 20 * noise));
    });
}

// The level button's 4 x 2 atlas of 64 x 64 cells: a round flag post on a disc. Top row:
// normal, hover, pressed, passed; bottom row: disabled, passed hover, passed pressed.
sImage MapLevels()
{
    struct sLook
    {
        int r, g, b;
        float radius;
    };
    static const sLook kLooks[8] = {{230, 120, 40, 22}, {250, 160, 60, 25}, {190, 90, 30, 21}, {60, 170, 80, 22},
                                    {130, 130, 130, 22}, {90, 210, 110, 25}, {40, 130, 60, 21}, {0, 0, 0, 0}};
    return Fill(256, 128, [](uint32_t x, uint32_t y) {
        const sLook& look = kLooks[(y / 64) * 4 + x / 64];
        const float px = float(x % 64) + 0.5f - 32, py = float(y % 64) + 0.5f - 32;
        const float r = std::sqrt(px * px + py * py);
        if (r > look.radius)
            return 0u;
        if (r > look.radius - 4)
            return Argb(255, 250, 240, 210);
        const bool flag = px > -4 && px < 10 && py > -14 && py < -2;
        const bool pole = px > -6 && px < -3 && py > -14 && py < 14;
        if (pole)
            return Argb(255, 80, 60, 40);
        if (flag)
            return Argb(255, 250, 250, 250);
        return Argb(255, look.r, look.g, look.b);
    });
}

// Six cells of 64 x 64: the four medals (a plain ribbon, bronze, silver, gold), the ring
// round a new location and a dashed route.
sImage MapMarks()
{
    static const int kMedals[4][3] = {{120, 170, 230}, {200, 120, 60}, {200, 205, 215}, {250, 205, 60}};
    return Fill(384, 64, [](uint32_t x, uint32_t y) {
        const uint32_t cell = x / 64;
        const float px = float(x % 64) + 0.5f - 32, py = float(y) + 0.5f - 32;
        const float r = std::sqrt(px * px + py * py);
        if (cell < 4) {
            const int* c = kMedals[cell];
            if (r < 26)
                return r > 21 ? Argb(255, c[0] * 3 / 4, c[1] * 3 / 4, c[2] * 3 / 4) : Argb(255, c[0], c[1], c[2]);
            return 0u;
        }
        if (cell == 4) {
            const float ring = 1.0f - std::fabs(r - 26) / 5.0f;
            return ring > 0 ? (Argb(0, 255, 250, 180) | (uint32_t(220 * ring) << 24)) : 0u;
        }
        const bool dash = std::fabs(py) < 6 && (x % 16) < 10;
        return dash ? Argb(255, 250, 250, 240) : 0u;
    });
}

// Coverage of a beach find drawn in a cell of size x size, 1 inside, and its colour: 0 shell,
// 1 starfish, 2 crab, 3 bucket, 4 ball, 5 fish, 6 sun, 7 bottle. (u, v) run from -1 to 1, v down.
float FindCover(int kind, float u, float v, float pixel, uint32_t& colour)
{
    auto soft = [pixel](float distance) { return std::min(1.0f, std::max(0.0f, 0.5f - distance / pixel)); };
    const float r = std::sqrt(u * u + v * v);
    const float angle = std::atan2(v, u);
    switch (kind) {
    case 0: {  // a fan with ridges
        const float ridge = 0.5f + 0.5f * std::cos(angle * 14.0f);
        colour = Argb(255, int(240 - 40 * ridge), int(180 - 50 * ridge), int(160 - 40 * ridge));
        return std::min(soft(r - 0.85f), soft(v - 0.35f));
    }
    case 1: {  // five arms
        const float arm = 0.45f + 0.4f * std::pow(0.5f + 0.5f * std::cos(5.0f * (angle + 1.5708f)), 2.0f);
        colour = Argb(255, 235, 110 + int(60 * (1 - r)), 60);
        return soft(r - arm);
    }
    case 2: {  // a body and two claws
        const float body = std::sqrt(u * u / 0.36f + (v - 0.2f) * (v - 0.2f) / 0.16f) - 1.0f;
        const float left = std::sqrt((u + 0.6f) * (u + 0.6f) + (v + 0.4f) * (v + 0.4f)) - 0.25f;
        const float right = std::sqrt((u - 0.6f) * (u - 0.6f) + (v + 0.4f) * (v + 0.4f)) - 0.25f;
        colour = Argb(255, 215, 70, 50);
        return soft(std::min(body * 0.4f, std::min(left, right)));
    }
    case 3: {  // a pail, wider at the top
        const float half = 0.45f + 0.2f * (0.8f - v) / 1.6f;
        colour = v < -0.55f ? Argb(255, 250, 240, 120) : Argb(255, 60, 140, 230);
        return std::min(soft(std::fabs(u) - half), soft(std::fabs(v) - 0.8f));
    }
    case 4: {  // a striped ball
        const int stripe = int(std::floor((angle + 3.1416f) / 1.0472f)) % 3;
        const int colours[3][3] = {{230, 60, 60}, {250, 250, 245}, {60, 120, 230}};
        colour = Argb(255, colours[stripe][0], colours[stripe][1], colours[stripe][2]);
        return soft(r - 0.8f);
    }
    case 5: {  // a body and a tail
        const float body = std::sqrt((u + 0.15f) * (u + 0.15f) / 0.42f + v * v / 0.16f) - 1.0f;
        const float tail = std::max(std::fabs(v) - (u - 0.45f) * 0.9f, std::fabs(u - 0.7f) - 0.25f);
        colour = Argb(255, 250, 150, 40);
        return soft(std::min(body * 0.4f, tail));
    }
    case 6: {  // a disc with eight rays
        const float rays = std::cos(angle * 8.0f) > 0.6f ? soft(r - 0.9f) : 0.0f;
        colour = r < 0.55f ? Argb(255, 255, 215, 60) : Argb(255, 250, 170, 40);
        return std::max(soft(r - 0.5f), rays);
    }
    default: {  // a bottle
        const float half = v < -0.3f ? 0.14f : 0.32f;
        colour = v < -0.75f ? Argb(255, 150, 100, 60) : Argb(255, 70, 170, 120);
        return std::min(soft(std::fabs(u) - half), soft(std::fabs(v) - 0.9f));
    }
    }
}

// The eight finds of the hidden-object game, 64 x 64 each along the top row, and below
// each its silhouette, dark and half transparent.
sImage IspyFinds()
{
    return Fill(512, 128, [](uint32_t x, uint32_t y) {
        const int kind = int(x / 64);
        const float u = (float(x % 64) + 0.5f) / 32.0f - 1.0f, v = (float(y % 64) + 0.5f) / 32.0f - 1.0f;
        uint32_t colour = 0;
        const float cover = FindCover(kind, u * 1.1f, v * 1.1f, 2.0f / 64.0f, colour);
        if (y >= 64)
            return Argb(int(170 * cover), 40, 45, 60);
        return (colour & 0xFFFFFFu) | (uint32_t(255 * cover) << 24);
    });
}

// The hidden-object picture: sky, sea and a wide beach with ripples in the sand.
sImage IspyBeach()
{
    return Fill(512, 384, [](uint32_t x, uint32_t y) {
        const float t = float(y) / 383.0f;
        if (t < 0.2f)
            return Argb(255, int(120 + 200 * t), int(190 + 100 * t), 245);
        if (t < 0.38f) {
            const float shimmer = TiledNoise(61, float(x) / 12.0f, float(y) / 3.0f, 64) * 40.0f;
            return Argb(255, int(30 + shimmer), int(140 + shimmer), int(200 + shimmer * 0.5f));
        }
        const float ripple = 0.5f + 0.5f * std::sin(float(x) * 0.05f + float(y) * 0.3f + 3.0f * TiledNoise(67, float(x) / 32.0f, float(y) / 32.0f, 16));
        const float grain = TiledNoise(71, float(x) / 4.0f, float(y) / 4.0f, 128) * 20.0f;
        return Argb(255, int(225 + grain - 15 * ripple), int(195 + grain - 15 * ripple), int(140 + grain - 10 * ripple));
    });
}

// The postcard's stamp, 52 x 62 around (462, 53): a perforated white edge around a small
// picture of the sun over the sea, and a round postmark with two wavy lines over its left
// edge. False where the card shows through.
bool PostcardStamp(float fx, float fy, uint32_t& colour)
{
    const float ring = std::hypot(fx - 440.0f, fy - 62.0f);
    const bool wavy = fx > 392 && fx < 424 &&
                      (std::fabs(fy - 56 - 3 * std::sin(fx * 0.35f)) < 1.1f || std::fabs(fy - 68 - 3 * std::sin(fx * 0.35f)) < 1.1f);
    if (std::fabs(ring - 16.0f) < 1.2f || wavy) {
        colour = Argb(255, 110, 105, 125);
        return true;
    }
    const float sx = fx - 462.0f, sy = fy - 53.0f;
    const float edgeX = 26.0f - std::fabs(sx), edgeY = 31.0f - std::fabs(sy);
    if (edgeX < 0 || edgeY < 0)
        return false;
    // Round bites every 6.5 pixels along each edge.
    const float alongEdgeX = std::fmod(fy + 65.0f, 6.5f) - 3.25f, alongEdgeY = std::fmod(fx + 65.0f, 6.5f) - 3.25f;
    if (std::hypot(edgeX, alongEdgeX) < 2.2f || std::hypot(edgeY, alongEdgeY) < 2.2f)
        return false;
    if (edgeX < 5.0f || edgeY < 5.0f)
        colour = Argb(255, 255, 255, 255);
    else if (sy > 8.0f)
        colour = Argb(255, 40, int(105 + 25 * std::sin(fx * 0.6f + sy)), 170);
    else if (std::hypot(sx - 6.0f, sy + 6.0f) < 8.0f)
        colour = Argb(255, 250, 205, 80);
    else
        colour = Argb(255, int(150 + 3 * sy), int(200 + sy), 240);
    return true;
}

// A holiday postcard: a sunset over the sea beside a palm in the left half, a stamp and four
// lines to write on (rows 110, 150, 190 and 230) in the right, in a white border.
sImage Postcard()
{
    return Fill(512, 320, [](uint32_t x, uint32_t y) {
        const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
        if (RoundedRect(fx, fy, 10, 10, 502, 310, 6) <= 0.5f)
            return Argb(255, 252, 250, 244);
        if (x >= 256) {
            uint32_t stamp = 0;
            if (PostcardStamp(fx, fy, stamp))
                return stamp;
            const bool line = x > 276 && x < 490 && y >= 110 && y < 240 && (y - 110) % 40 < 2;
            return line ? Argb(255, 170, 160, 150) : Argb(255, 248, 242, 228);
        }
        // The picture, 246 x 300 pixels: sky, sun, sea, a strip of sand and a leaning palm.
        const float px = fx - 10, py = fy - 10;
        const float lean = 60.0f + (255.0f - py) * 0.25f;
        if (py > 90 && py < 268 && std::fabs(px - lean) < 5.0f)
            return Argb(255, 110, 75, 45);
        for (int leaf = 0; leaf < 5; ++leaf) {
            const float angle = -2.6f + 0.55f * float(leaf);
            const float dx = std::cos(angle), dy = std::sin(angle) * 0.6f + 0.25f;
            const float along = (px - 101) * dx + (py - 90) * dy;
            const float across = std::fabs((px - 101) * dy - (py - 90) * dx);
            if (along > 0 && along < 60 && across < 9.0f * std::sin(along / 60.0f * 3.1416f))
                return Argb(255, 40, 120, 60);
        }
        if (py > 255)
            return Argb(255, 230, 200, 140);
        if (py < 165) {
            if (std::hypot(px - 165, py - 120) < 30)
                return Argb(255, 255, 225, 120);
            const float t = py / 165.0f;
            return Argb(255, int(250 - 40 * t), int(150 + 90 * t), int(120 + 110 * t));
        }
        const float wave = 0.5f + 0.5f * std::sin(px * 0.15f + py * 0.5f);
        return Argb(255, int(40 + 50 * wave), int(100 + 50 * wave), int(160 + 40 * wave));
    });
}

// The cards of the pairs game, 64 x 96 each in a sheet of four by two: the back first,
// then six faces showing finds on cream.
sImage CardSheet()
{
    return Fill(256, 192, [](uint32_t x, uint32_t y) {
        const int cell = int(x / 64) + 4 * int(y / 96);
        const float fx = float(x % 64) + 0.5f, fy = float(y % 96) + 0.5f;
        const float card = RoundedRect(fx, fy, 1, 1, 63, 95, 7);
        if (card <= 0 || cell == 7)
            return 0u;
        const int alpha = int(255 * card);
        if (RoundedRect(fx, fy, 4, 4, 60, 92, 5) <= 0.5f)
            return Argb(alpha, 90, 60, 40);
        if (cell == 0)
            return (int(fx + fy) / 6) % 2 ? Argb(alpha, 40, 120, 180) : Argb(alpha, 60, 150, 210);
        const int kinds[6] = {0, 1, 2, 4, 5, 6};
        uint32_t colour = 0;
        const float cover = FindCover(kinds[cell - 1], (fx - 32) / 26.0f, (fy - 48) / 26.0f, 1.0f / 26.0f, colour);
        const uint32_t cream = Argb(alpha, 250, 244, 226);
        auto mix = [cover](uint32_t a, uint32_t b, int shift) {
            return uint32_t(float((a >> shift) & 255) * (1 - cover) + float((b >> shift) & 255) * cover) << shift;
        };
        return (cream & 0xFF000000u) | mix(cream, colour, 16) | mix(cream, colour, 8) | mix(cream, colour, 0);
    });
}

std::vector<uint8_t> EncodePng(const sImage& image)
{
    return EncodePngImage(image.width, image.height, PNG_FORMAT_BGRA, image.pixels.data());
}

// The large painted backdrops: a third of their PNG's size as JPEG, with their alpha kept.
std::vector<uint8_t> EncodeJimgImage(const sImage& image)
{
    return EncodeJimg(image.width, image.height, image.pixels.data());
}

}  // namespace

int main(int argc, char** argv)
{
    const auto png = [](sImage (*draw)()) { return [draw] { return EncodePng(draw()); }; };
    const sGeneratedFile textures[] = {
        {"ui_sheet.png", png(UiSheet)},
        {"background.png", png(Background)},
        {"ground_grass.png", [] { return EncodePng(Ground(3, 80, 150, 60, 70)); }},
        {"particle_soft.png", png(ParticleSoft)},
        {"logo_emblem.png", png(StudioEmblem)},
        {"logo_publisher.png", png(PublisherEmblem)},
        {"cursor_arrow.png", [] { return EncodePng(Cursor(eCursorBadge::None)); }},
        {"cursor_road.png", [] { return EncodePng(Cursor(eCursorBadge::Road)); }},
        {"cursor_demolish.png", [] { return EncodePng(Cursor(eCursorBadge::Demolish)); }},
        {"water_ripples.png", png(WaterRipples)},
        {"glint.png", png(Glint)},
        {"yard_palette.png", png(YardPalette)},
        {"yard_overlay.png", png(YardOverlay)},
        {"yard_bars.png", png(YardBars)},
        {"menu_backdrop.jimg", [] { return EncodeJimgImage(MenuBackdrop()); }},
        {"menu_panel.png", png(MenuPanel)},
        {"menu_button.png", png(MenuButton)},
        {"menu_check.png", png(MenuCheck)},
        {"player_logos.png", png(PlayerLogos)},
        {"logo_a.png", [] { return EncodePng(WebsiteBadge(true)); }},
        {"logo_na.png", [] { return EncodePng(WebsiteBadge(false)); }},
        {"credits_scroll.png", png(CreditsScroll)},
        {"panel_strip.png", png(PanelStrip)},
        {"panel_icons.png", png(PanelIcons)},
        {"panel_progress.png", png(PanelProgress)},
        {"panel_portraits.png", png(PanelPortraits)},
        {"build_icons.png", [] { return EncodePng(Fill(kBuildIconsWidth, kBuildIconsHeight, BuildIconPixel)); }},
        {"quest_bubble.png", png(QuestBubble)},
        {"map_backdrop.jimg", [] { return EncodeJimgImage(MapBackdrop()); }},
        {"map_levels.png", png(MapLevels)},
        {"map_marks.png", png(MapMarks)},
        {"research_icons.png", [] { return EncodePng(Fill(kResearchIconsWidth, kResearchIconsHeight, ResearchIconPixel)); }},
        {"ispy_finds.png", png(IspyFinds)},
        {"ispy_beach.png", png(IspyBeach)},
        {"postcard.png", png(Postcard)},
        {"card_sheet.png", png(CardSheet)},
        // The demo island's, which only the tests show.
        {"ground_sand.png", [] { return EncodePng(Ground(5, 225, 200, 140, 40)); }, true},
        {"ground_water.png", png(Water), true},
        {"building_planks.png", png(Planks), true},
        {"building_thatch.png", png(Thatch), true},
    };
    return RunGenerator(argc, argv, textures);
}
