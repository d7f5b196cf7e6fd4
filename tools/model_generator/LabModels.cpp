#include "LabModels.h"

#include "MeshBuilder.h"

#include <iterator>

sDemoModel MakeLabModel()
{
    cGSceneBuilder b;
    const char* const cells[] = {"hotel", "income", "rating", "bonus", "material", "done", "no_stars", "avail"};
    const float count = float(std::size(cells));
    for (size_t cell = 0; cell < std::size(cells); ++cell) {
        sMesh mesh;
        mesh.ScreenRect(-32.0f, -32.0f, 32.0f, 32.0f, float(cell) / count, 0.0f, float(cell + 1) / count, 1.0f);
        AddMesh(b, cells[cell], mesh, "research_icons");
    }
    return {"lab.gscene", b.content};
}
