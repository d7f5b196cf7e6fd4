#include "sim/Level.h"

#include "framework/SceneManager.h"
#include "input/InputManager.h"
#include "profile/ProfileManager.h"
#include "sim/Building.h"
#include "sim/BuildingConfig.h"
#include "sim/FieldCell.h"
#include "sim/QuestManager.h"
#include "sim/ScreenServices.h"

#include <algorithm>
#include <cmath>

namespace {

// The key F8 by its scan code: completes the goals and ends the level while cheats are on.
constexpr int kGoalsCheatKey = 0x42;
constexpr int kFieldClickButton = 0;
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
    if ((quests && quests->IsInputBlocked()) || !m_opening.IsStarted())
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
        if (m_rescue->TryClick()) {
            PlaySound("helicopter");
            PlaySound("save_tourist");
            return false;
        }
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
