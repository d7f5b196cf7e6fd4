#include "PanelModels.h"

#include "MeshBuilder.h"

#include <string>

namespace {

// A centred square showing the cell of a sheet of equal cells in one row.
void AddCell(cGSceneBuilder& b, const std::string& name, float size, const std::string& texture, int cell, int cells)
{
    sMesh mesh;
    const float u0 = float(cell) / float(cells), u1 = float(cell + 1) / float(cells);
    mesh.ScreenRect(-size / 2, -size / 2, size / 2, size / 2, u0, 0.0f, u1, 1.0f);
    AddMesh(b, name, mesh, texture);
}

}  // namespace

sDemoModel MakePanelModel()
{
    cGSceneBuilder b;
    AddCentredPicture(b, "strip", 1024.0f, 96.0f, "panel_strip");
    const char* icons[] = {"coin", "star", "clock"};
    for (int icon = 0; icon < 3; ++icon)
        AddCell(b, icons[icon], 40.0f, "panel_icons", icon, 4);
    AddCell(b, "slot", 76.0f, "panel_icons", 3, 4);
    // A screen-shaped card whose texture a live picture replaces; the strip stands in.
    AddCentredPicture(b, "photo", 1024.0f, 768.0f, "panel_strip");
    for (int face = 0; face < 4; ++face)
        AddCell(b, "portrait_" + std::to_string(face + 1), 64.0f, "panel_portraits", face, 4);

    // The ring's eight frames stand four to a row on its sheet.
    sMesh ring;
    ring.ScreenRect(-24.0f, -24.0f, 24.0f, 24.0f, 0.0f, 0.0f, 0.25f, 0.5f);
    sGScenePart& part = AddMesh(b, "progress", ring, "panel_progress");
    part.animationKind = GSCENE_ANIMATION_TEXTURE;
    part.animationDataIndex = b.Append(b.content.flipBooks, {{0.25f, 0.5f, 8, 4}}).first;
    part.clips = b.Append(b.content.clips, {b.Clip("income", 0.0f, 7.0f, 30.0f, GSCENE_CLIP_LOOP)});
    return {"panel.gscene", b.content};
}
