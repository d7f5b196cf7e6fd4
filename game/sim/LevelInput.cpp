#include "sim/Level.h"

#include "framework/SceneManager.h"
#include "input/InputManager.h"
#include "profile/ProfileManager.h"
#include "sim/Building.h"
#include "sim/BuildingConfig.h"
#include "sim/FieldCell.h"
#include "sim/OptionalObjects.h"
#include "sim/QuestManager.h"
#include "sim/ScreenServices.h"

#include <algorithm>
#include <cmath>

namespace {

// The key F8 by its scan code: completes the goals and ends the level while cheats are on.
constexpr int kGoalsCheatKey = 0x42;
constexpr int kFieldClickButton = 0;
// Right of the design screen, at its middle height.
constexpr cVector3 kHelicopterStart{1200.0f, 384.0f, 0.0f};
// Where the carried preview waits while the mouse is off the field.
constexpr cVector3 kPreviewAway{-1000.0f, -1000.0f, 1000.0f};

bool IsCheatOn()
{
    return cProfileManager::Exists() && cProfileManager::Instance()->IsCheatMode();
}

} // namespace

bool cLevel::MouseCell(int32_t& column, int32_t& row)
{
    const cSceneManager* manager = cSceneManager::Get();
    if (!manager)
        return false;
    const cRay& ray = manager->GetMouseRay();
    const cGameObject* fieldObject = FindChild("field");
    const float planeZ = fieldObject ? fieldObject->Transform().GetWorldZ() : 0.0f;
    cVector3 point = ray.origin;
    if (std::fabs(ray.direction.z) > 1e-6f)
        point = ray.PointAt((planeZ - ray.origin.z) / ray.direction.z);
    return m_field.WorldToCell(point, column, row);
}

void cLevel::PreInput()
{
    m_footprintFits = false;
    m_footprintCell = 0;
    iToolCursorService& cursor = ScreenServices().ToolCursor();
    if (cursor.Mode() != iToolCursorService::MODE_BUILDING)
        return;
    int32_t column = 0, row = 0;
    if (!MouseCell(column, row)) {
        cursor.MoveCarried(kPreviewAway);
        return;
    }
    m_field.ShowBuildOverlay(true);
    int32_t width = 1, height = 1;
    const BuildingConfig* carried = cursor.Carried();
    if (carried) {
        // A type without a usable size still stands on one cell; none outgrows a field.
        width = std::clamp(carried->sizeX, 1, kMaxFieldCells);
        height = std::clamp(carried->sizeY, 1, kMaxFieldCells);
    } else {
        cBoundingBox box = cursor.Box();
        FitBoxToCells(box, width, height);
    }
    const int32_t halfWidth = int32_t(float(width) * 0.5f);
    const int32_t halfHeight = int32_t(float(height) * 0.5f);
    CellRect footprint;
    footprint.left = column - halfWidth;
    footprint.top = row - halfHeight;
    footprint.right = footprint.left + width;
    footprint.bottom = footprint.top + height;
    m_footprintFits = m_field.CheckPlacement(footprint, carried ? carried->padType : PAD_ANY);
    m_footprintCell = footprint.top * m_field.Width() + footprint.left;
    const cBoundingBox span = m_field.CellRectBounds(footprint);
    cursor.MoveCarried((span.min + span.max) * 0.5f);
}

bool cLevel::HandleInput()
{
    const cQuestManager* quests = cQuestManager::Get();
    if ((quests && quests->IsInputBlocked()) || !started)
        return true;
    if (!cInputManager::Exists())
        return cGameObject::HandleInput();
    const cInputManager* input = cInputManager::Instance();
    if (IsCheatOn() && input->GetKeyboard().WasPressed(kGoalsCheatKey)) {
        ScreenServices().Goals().ForceComplete();
        // Ended here: the script looks at its goals only while the clock runs, and the
        // clock stands until the player first builds.
        CompleteLevel();
        return false;
    }
    const sInputRecord& mouse = input->GetMouse();
    iToolCursorService& cursor = ScreenServices().ToolCursor();
    if (mouse.WasPressed(kFieldClickButton) && !ScreenServices().Shop().IsUnderMouse()) {
        if (TryRescueClick())
            return false;
        if (ScreenServices().Shop().IsBuildVisible()) {
            // The selected building's options stay open.
        } else if (cursor.Mode() == iToolCursorService::MODE_DEMOLISH) {
            int32_t column = 0, row = 0;
            if (MouseCell(column, row))
                m_field.DemolishAt(row * m_field.Width() + column);
        } else {
            cBuilding::ClearSelection();
            if (m_footprintFits)
                PlaceCarriedBuilding();
        }
    }
    if (mouse.IsDown(kFieldClickButton) && cursor.Mode() == iToolCursorService::MODE_ROAD) {
        int32_t column = 0, row = 0;
        if (MouseCell(column, row))
            m_field.PlaceRoad(row * m_field.Width() + column);
    }
    return cGameObject::HandleInput();
}

void cLevel::PlaceCarriedBuilding()
{
    iToolCursorService& cursor = ScreenServices().ToolCursor();
    const BuildingConfig* carried = cursor.Carried();
    if (!carried)
        return;
    PlaySound("place_building");
    m_field.PlaceBuilding(m_footprintCell, carried->name, false);
    cursor.Cancel();
    ScreenServices().Screen().SetFrozen(false);
}

bool cLevel::TryRescueClick()
{
    cGameObject* figure = TouristFigure(m_drowningKind);
    if (!figure || !figure->IsVisible() || helicopterState != 0 || !m_helicopter)
        return false;
    cGameObject* clickArea = figure->FindByPath("tourist/click_area");
    if (!clickArea || !clickArea->Transform().CollisionShape().HitTest(clickArea->GetLocalMouseRay()))
        return false;
    figure->VisualTree().PauseNamedAnimation("build");
    figure->Motion().StopNamedMotion("build");
    SetVisibleIfAny(figure->FindChild("tourist"), false);
    SetVisibleIfAny(figure->FindChild("rescue"), true);

    const cGameObject* focus = figure->FindByPath("tourist/focus");
    cMatrix4 start = (focus ? focus : figure)->Transform().GetWorldMatrix();
    start.SetTranslation(kHelicopterStart);
    m_helicopter->Transform().SetWorldMatrix(start);
    m_helicopter->SetVisible(true);
    // Held at the first frame of its hover until it arrives.
    m_helicopter->Motion().PlayMotion("safe");
    m_helicopter->Motion().StopNamedMotion("safe");
    m_helicopter->VisualTree().PlayAnimation("safe");
    m_helicopter->VisualTree().PauseNamedAnimation("safe");
    m_helicopter->VisualTree().PlayAnimation("spin");
    helicopterState = 1;
    PlaySound("helicopter");
    PlaySound("save_tourist");
    return true;
}
