#include "BubbleModels.h"

#include "MeshBuilder.h"

namespace {

constexpr float kWidth = 360.0f;
// quest_bubble.png is 256 x 256: the body alone in its top 100 rows, the body with its
// tail in the lower half.
constexpr float kBodyRows = 100.0f / 256.0f;
// Half a texel in from the sheet's top and bottom rows: filtering at an edge otherwise pulls
// in the row at the other end of the sheet, drawn as a stray line along the bubble.
constexpr float kHalfRow = 0.5f / 256.0f;

void AddBubble(cGSceneBuilder& b, const char* name, float height, float u0, float u1, float v0, float v1)
{
    sMesh mesh;
    mesh.ScreenRect(-kWidth / 2, -height / 2, kWidth / 2, height / 2, u0, v0 + kHalfRow, u1, v1 - kHalfRow);
    AddMesh(b, name, mesh, "quest_bubble");
}

}  // namespace

sDemoModel MakeBubbleModel()
{
    cGSceneBuilder b;
    AddBubble(b, "body", 110.0f, 0.0f, 1.0f, 0.0f, kBodyRows);
    AddBubble(b, "body_l", 140.0f, 0.0f, 1.0f, 0.5f, 1.0f);
    AddBubble(b, "body_r", 140.0f, 1.0f, 0.0f, 0.5f, 1.0f);
    // Only its bounds count: the frame in which the message is laid out.
    AddCentredPicture(b, "text", 320.0f, 80.0f, "ui_sheet");
    return {"bubble.gscene", b.content};
}
