#include "MapModels.h"

#include "MeshBuilder.h"

#include "common/MapIslands.h"

#include <string>

namespace {

// One of the six equal cells in a row on the sheet of marks.
void AddMark(cGSceneBuilder& b, const std::string& name, float width, float height, int cell)
{
    sMesh mesh;
    mesh.ScreenRect(-width / 2, -height / 2, width / 2, height / 2, float(cell) / 6.0f, 0.0f, float(cell + 1) / 6.0f,
                    1.0f);
    AddMesh(b, name, mesh, "map_marks");
}

// The backdrop as a grid whose normals follow the islands' hills, so that the map's light
// shades their far slopes; the beaches and the sea stay flat, and so does the grid itself.
void AddReliefBackdrop(cGSceneBuilder& b)
{
    constexpr int kColumns = 64, kRows = 48;
    constexpr float kWidth = 1024.0f, kHeight = 768.0f, kHillHeight = 55.0f, kStep = 1.0f / 512.0f;
    sMesh mesh;
    for (int row = 0; row <= kRows; ++row) {
        for (int column = 0; column <= kColumns; ++column) {
            const float u = float(column) / kColumns, t = float(row) / kRows;
            // Slopes in design units, y up while t runs down the picture.
            const float dx = (MapLandHeight(u + kStep, t) - MapLandHeight(u - kStep, t)) * kHillHeight /
                             (2 * kStep * kWidth);
            const float dy = (MapLandHeight(u, t - kStep) - MapLandHeight(u, t + kStep)) * kHillHeight /
                             (2 * kStep * kHeight);
            cVector3 normal{-dx, -dy, -1.0f};
            normal.Normalize();
            mesh.vertices.push_back({{(u - 0.5f) * kWidth, (0.5f - t) * kHeight, 0.0f}, normal, u, t});
        }
    }
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const uint16_t top = uint16_t(row * (kColumns + 1) + column), bottom = uint16_t(top + kColumns + 1);
            for (uint16_t index : {bottom, top, uint16_t(top + 1), bottom, uint16_t(top + 1), uint16_t(bottom + 1)})
                mesh.indices.push_back(index);
        }
    }
    AddMesh(b, "backdrop", mesh, "map_backdrop");
}

}  // namespace

sDemoModel MakeMapModel()
{
    cGSceneBuilder b;
    AddReliefBackdrop(b);
    // The open sea under the islands, its ripple frames repeating every 128 units: calm, seen from high up.
    sMesh sea;
    sea.ScreenRect(-512.0f, -384.0f, 512.0f, 384.0f, 0.0f, 0.0f, 1024.0f / 128, 768.0f / 128);
    AddMesh(b, "sea", sea, "water_ripples");
    sMesh level;
    level.ScreenRect(-28.0f, -28.0f, 28.0f, 28.0f, 0.0f, 0.0f, 0.25f, 0.5f);
    AddMesh(b, "level", level, "map_levels");
    const char* cups[] = {"cup_passed", "cup_bronze", "cup_silver", "cup_gold"};
    for (int cup = 0; cup < 4; ++cup)
        AddMark(b, cups[cup], 28.0f, 28.0f, cup);
    AddMark(b, "glow", 72.0f, 72.0f, 4);
    AddMark(b, "route", 120.0f, 20.0f, 5);
    AddCentredPicture(b, "bubble", 200.0f, 120.0f, "menu_panel");
    return {"map.gscene", b.content};
}
