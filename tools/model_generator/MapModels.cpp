#include "MapModels.h"

#include "MeshBuilder.h"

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

}  // namespace

sDemoModel MakeMapModel()
{
    cGSceneBuilder b;
    AddCentredPicture(b, "backdrop", 1024.0f, 768.0f, "map_backdrop");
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
