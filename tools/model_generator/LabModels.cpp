#include "LabModels.h"

#include "MeshBuilder.h"

sDemoModel MakeLabModel()
{
    cGSceneBuilder b;
    // The sheet's cells, eight a row, two rows.
    const char* const cells[] = {"hotel", "income", "rating", "bonus", "material", "done", "no_stars", "avail",
                                 "people", "time", "postcard"};
    AddSheetCells(b, cells, 8, 2, 64.0f, "research_icons");
    return {"lab.gscene", b.content};
}
