#include "UiModels.h"

#include "MeshBuilder.h"

namespace {

constexpr float kScreenWidth = 1024.0f;
constexpr float kScreenHeight = 768.0f;
constexpr float kBarWidth = 600.0f;

// A motion of colour keys only.
void AddFade(cGSceneBuilder& b)
{
    sGSceneMotion fade;
    fade.nameIndex = b.Name("fade");
    fade.keyTimes = b.Append(b.content.keyTimes, {0.0f, 15.0f, 60.0f, 75.0f});
    fade.colours = b.Append(b.content.rotationKeys, {cQuaternion(1, 1, 1, 0), cQuaternion(1, 1, 1, 1),
                                                     cQuaternion(1, 1, 1, 1), cQuaternion(1, 1, 1, 0)});
    b.content.motions.push_back(fade);
}

// A motion of x scale keys only: added to the object's own scale, -1 leaves nothing visible.
void AddGrow(cGSceneBuilder& b)
{
    sGSceneMotion grow;
    grow.nameIndex = b.Name("grow");
    grow.keyTimes = b.Append(b.content.keyTimes, {0.0f, 60.0f});
    grow.scales = b.Append(b.content.vector3Data, {cVector3(-0.999f, 0.0f, 0.0f), cVector3(0.0f, 0.0f, 0.0f)});
    b.content.motions.push_back(grow);
}

// A motion of x and y scale keys for a button under the keyboard focus: 0 at rest, 6 grown
// by an eighth, 10 half as much (the push). Non-looping, so that a focused button never
// keeps a window's "anything playing" question open.
void AddFocus(cGSceneBuilder& b)
{
    sGSceneMotion focus;
    focus.nameIndex = b.Name("focus");
    focus.keyTimes = b.Append(b.content.keyTimes, {0.0f, 6.0f, 10.0f});
    focus.scales = b.Append(b.content.vector3Data,
                            {cVector3(0.0f, 0.0f, 0.0f), cVector3(0.125f, 0.125f, 0.0f), cVector3(0.06f, 0.06f, 0.0f)});
    b.content.motions.push_back(focus);
}

}  // namespace

sDemoModel MakeUiModel()
{
    cGSceneBuilder b;
    AddCentredPicture(b, "backdrop", kScreenWidth, kScreenHeight, "background");
    AddCentredPicture(b, "emblem", 256.0f, 256.0f, "logo_emblem");
    AddCentredPicture(b, "publisher_emblem", 256.0f, 256.0f, "logo_publisher");
    // Only its bounds count: the frame in which texts are laid out.
    AddCentredPicture(b, "caption", 800.0f, 64.0f, "ui_sheet");
    // The sheet's slider track behind, its button face as the filling (ui_sheet.png is 256 x 256).
    sMesh back, fill;
    back.ScreenRect(-4.0f, -14.0f, kBarWidth + 4.0f, 14.0f, 0.0f, 208.0f / 256, 200.0f / 256, 220.0f / 256);
    AddMesh(b, "bar_back", back, "ui_sheet");
    fill.ScreenRect(0.0f, -10.0f, kBarWidth, 10.0f, 4.0f / 256, 4.0f / 256, 76.0f / 256, 28.0f / 256);
    AddMesh(b, "bar_fill", fill, "ui_sheet");
    // The cursors share the arrow's frame, so that one hotspot fits them all.
    sMesh cursor;
    cursor.ScreenRect(0.0f, -32.0f, 32.0f, 0.0f);
    AddMesh(b, "cursor", cursor, "cursor_arrow");
    AddMesh(b, "cursor_road", cursor, "cursor_road");
    AddMesh(b, "cursor_demolish", cursor, "cursor_demolish");
    AddFade(b);
    AddGrow(b);
    AddFocus(b);
    return {"ui.gscene", b.content};
}
