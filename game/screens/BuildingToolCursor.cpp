/*
 * Keeps at most one tool in the player's hand and ties together the mode, the carried preview, its
 * type and box, the pushed button and the mouse cursor. Attach must come first, since it loads the
 * previews that a building pick later searches by button name. Select pushes the button and then
 * starts or toggles the tool, MoveCarried places the preview while there is one, and Cancel undoes
 * it all. Fire passes the changes to the screen as named events.
 */
#include "screens/BuildingToolCursor.h"

#include "core/Logger.h"
#include "core/NameRegistry.h"
#include "framework/CursorManager.h"
#include "framework/GameObject.h"
#include "sim/BuildingCatalogue.h"

#include <set>
#include <string>

namespace {

const cVector3 kOutOfView{-1000.0f, -1000.0f, 1000.0f};
constexpr float kCarriedZ = -1200.0f;
constexpr float kPreviewAlpha = 0.5f;

// Parts of a building's scene that belong to a placed building, never to its preview.
bool IsPlacedBuildingPart(const std::string& name)
{
    // Built once and compared by exact name; a part missing from this list isn't hidden in the
    // preview.
    static const std::set<std::string> kParts = {"lux",     "builds",  "parent",  "info",  "not_owned", "sales",
                                                 "cost",    "range_1", "range_2", "range_3", "light"};
    return kParts.count(name) != 0;
}

cMatrix4 Translation(const cVector3& at)
{
    cMatrix4 matrix = cMatrix4::Identity;
    matrix.SetTranslation(at);
    return matrix;
}

void HideIfAny(cGameObject* object)
{
    if (object)
        object->SetVisible(false);
}

} // namespace

void RequestCursor(const char* name)
{
    if (cCursorManager* cursors = cCursorManager::Get())
        cursors->SetCursor(name);
}

void cBuildingToolCursor::Attach(cGameObject& screen)
{
    m_screen = &screen;
    auto* container = new cGameObject("buildings", &screen);
    cSceneResource* scene = cBuildingCatalogue::Instance()->GetScene(SCENE_BUILDINGS);
    if (scene && scene->Data())
        container->Load(scene->Root());
    else
        LOG_ERROR("Tool cursor: no scene \"buildings\"; no building can be carried");
    container->Transform().SetLocalMatrix(Translation(kOutOfView));
    // When the scene failed to load this list is empty, and a building pick then ends in the
    // failure branch of SelectBuilding.
    m_previews = container->GetChildren();
    for (cGameObject* preview : m_previews) {
        preview->SetVisible(false);
        for (cGameObject* part : preview->GetChildren())
            if (IsPlacedBuildingPart(part->GetName()))
                part->SetVisible(false);
    }
}

void cBuildingToolCursor::SetPushedButton(cGameObject* button)
{
    if (button == m_pushedButton)
        return;
    // The old button is released before the new one is pushed. With both on one page, that page is
    // enabled and then disabled; the other order would leave it enabled under a pushed button.
    if (m_pushedButton) {
        HideIfAny(m_pushedButton->FindChild("push"));
        if (cGameObject* page = m_pushedButton->GetParent())
            page->SetEnabled(true);
    }
    m_pushedButton = button;
    if (button) {
        if (cGameObject* push = button->FindChild("push"))
            push->SetVisible(true);
        if (cGameObject* page = button->GetParent())
            page->SetEnabled(false);
    }
}

void cBuildingToolCursor::Select(int32_t kind, cGameObject* button)
{
    SetPushedButton(button);
    switch (kind) {
    case MODE_NONE:
        Cancel();
        break;
    case MODE_BUILDING:
        SelectBuilding(button);
        break;
    case MODE_ROAD:
        ToggleTool(MODE_ROAD, "road");
        break;
    case MODE_DEMOLISH:
        ToggleTool(MODE_DEMOLISH, "demolish");
        break;
    default:
        m_mode = kind;
        break;
    }
}

void cBuildingToolCursor::SelectBuilding(cGameObject* button)
{
    const std::string name = button ? button->GetName() : std::string();
    RequestCursor("cursor");
    // A new pick never leaves the earlier one on the field.
    PutAwayCarried();
    cGameObject* preview = nullptr;
    for (cGameObject* candidate : m_previews)
        if (candidate->GetName() == name) {
            preview = candidate;
            break;
        }
    if (!preview) {
        // Without a preview there is nothing to place: an earlier pick's type and box
        // must not be placed in its stead.
        LOG_ERROR("Tool cursor: no preview model for the building \"%s\"", name.c_str());
        // Cancel returns early in mode 0, so the button Select has just pushed needs its own
        // release, or its page would stay disabled.
        Cancel();
        SetPushedButton(nullptr);
        return;
    }
    m_carried = preview;
    preview->SetVisible(true);
    preview->Transform().SetLocalColor({1.0f, 1.0f, 1.0f, kPreviewAlpha});
    // Measured once at pick-up; MoveCarried and Box use this copy until the preview is put away or
    // the tool is reset.
    m_carriedBox = preview->Transform().GetLocalBounds();
    m_carriedConfig = cBuildingCatalogue::Instance()->GetConfig(name);
    Fire("on_build");
    m_mode = MODE_BUILDING;
}

void cBuildingToolCursor::ToggleTool(int32_t mode, const char* cursor)
{
    PutAwayCarried();
    // Going from road to demolish fires "on_build" again with no "on_cancel_build" between;
    // picking road twice fires "on_build" and then "on_cancel_build".
    if (m_mode == mode) {
        RequestCursor("cursor");
        Fire("on_cancel_build");
        m_mode = MODE_NONE;
    } else {
        RequestCursor(cursor);
        Fire("on_build");
        m_mode = mode;
    }
}

void cBuildingToolCursor::Cancel()
{
    if (m_mode == MODE_NONE)
        return;
    RequestCursor("cursor");
    // Cleared before the event fires, so a handler that calls Cancel again returns at once.
    m_mode = MODE_NONE;
    PutAwayCarried();
    Fire("on_cancel_build");
    SetPushedButton(nullptr);
}

void cBuildingToolCursor::Reset()
{
    m_mode = MODE_NONE;
    m_carried = nullptr;
    m_carriedConfig = nullptr;
    m_carriedBox = cBoundingBox();
    SetPushedButton(nullptr);
}

void cBuildingToolCursor::MoveCarried(const cVector3& point)
{
    if (!m_carried)
        return;
    // The offset is the box's centre: with x from -40 to 60 it is 10, so a point at x 100 puts the
    // preview's origin at 110.
    const float cx = (m_carriedBox.min.x + m_carriedBox.max.x) * 0.5f;
    const float cy = (m_carriedBox.min.y + m_carriedBox.max.y) * 0.5f;
    m_carried->Transform().SetWorldMatrix(Translation({point.x + cx, point.y + cy, kCarriedZ}));
}

void cBuildingToolCursor::PutAwayCarried()
{
    // Nothing carried, nothing to place: the type goes with its preview.
    m_carriedConfig = nullptr;
    m_carriedBox = cBoundingBox();
    if (!m_carried)
        return;
    m_carried->SetVisible(false);
    m_carried->Transform().SetLocalMatrix(Translation(kOutOfView));
    m_carried = nullptr;
}

void cBuildingToolCursor::Fire(const char* event)
{
    // Before Attach there is no screen and the event is dropped.
    if (m_screen)
        m_screen->FireEventWithoutArgument(cNameRegistry::Instance()->GetId(event));
}
