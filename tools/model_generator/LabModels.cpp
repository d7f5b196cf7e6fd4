#include "LabModels.h"

#include "MeshBuilder.h"

#include <iterator>

sDemoModel MakeLabModel()
{
    cGSceneBuilder b;
    // The sheet's cells, eight a row, two rows.
    const char* const cells[] = {"hotel", "income", "rating", "bonus", "material", "done", "no_stars", "avail",
                                 "people", "time"};
    constexpr size_t kColumns = 8;
    constexpr float kRows = 2.0f;
    for (size_t cell = 0; cell < std::size(cells); ++cell) {
        const float column = float(cell % kColumns), row = float(cell / kColumns);
        sMesh mesh;
        mesh.ScreenRect(-32.0f, -32.0f, 32.0f, 32.0f, column / kColumns, row / kRows, (column + 1) / kColumns,
                        (row + 1) / kRows);
        AddMesh(b, cells[cell], mesh, "research_icons");
    }
    return {"lab.gscene", b.content};
}
