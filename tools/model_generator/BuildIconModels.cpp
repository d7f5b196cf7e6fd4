#include "BuildIconModels.h"

#include "MeshBuilder.h"
#include "common/BuildIconSheet.h"

sDemoModel MakeBuildIconModel()
{
    cGSceneBuilder b;
    constexpr float kColumns = float(kBuildIconColumns), kRows = float(kBuildIconRows);
    for (uint32_t cell = 0; cell < kBuildIconCellCount; ++cell) {
        const float column = float(cell % kBuildIconColumns), row = float(cell / kBuildIconColumns);
        sMesh mesh;
        // As large as the small button the picture stands on.
        mesh.ScreenRect(-20.0f, -20.0f, 20.0f, 20.0f, column / kColumns, row / kRows, (column + 1) / kColumns,
                        (row + 1) / kRows);
        AddMesh(b, kBuildIconCells[cell], mesh, "build_icons");
    }
    return {"build_icons.gscene", b.content};
}
