// Flat-shaded plans of the yard's models: shapes laid out as the camera sees them, each
// face at its height (toward -z) and painted with one swatch of "yard_palette".
#pragma once

#include "GSceneBuilder.h"
#include "MeshBuilder.h"
#include "common/YardPalette.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kCell = 40.0f;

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

inline sGScenePart& AddPlan(cGSceneBuilder& b, const std::string& name, const sPlan& plan)
{
    return AddMesh(b, name, plan.mesh, "yard_palette");
}
