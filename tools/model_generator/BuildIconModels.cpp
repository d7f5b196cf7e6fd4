#include "BuildIconModels.h"

#include "MeshBuilder.h"
#include "common/BuildIconSheet.h"

sDemoModel MakeBuildIconModel()
{
    cGSceneBuilder b;
    // As large as the small button the picture stands on.
    AddSheetCells(b, kBuildIconCells, kBuildIconColumns, kBuildIconRows, 40.0f, "build_icons");
    return {"build_icons.gscene", b.content};
}
