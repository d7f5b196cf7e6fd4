// The level's ground under the mouse: the carried building's footprint and its
// placing, and the demolish and road tools.
#include "sim/LevelGround.h"

#include "framework/SceneManager.h"
#include "sim/BuildingConfig.h"
#include "sim/Level.h"
#include "sim/ScreenServices.h"

#include <algorithm>
#include <cmath>

namespace {

// Where the carried preview waits while the mouse is off the field.
constexpr cVector3 kPreviewAway{-1000.0f, -1000.0f, 1000.0f};

} // namespace

// Crosses the mouse ray with the plane at the height of the level's "field" child, or at height 0
// without one.
bool cLevelGround::MouseCell(int32_t& column, int32_t& row) const
{
    const cSceneManager* manager = cSceneManager::Get();
    if (!manager)
        return false;
    const cRay& ray = manager->GetMouseRay();
    const cGameObject* fieldObject = m_level.FindChild("field");
    const float planeZ = fieldObject ? fieldObject->Transform().GetWorldZ() : 0.0f;
    cVector3 point = ray.origin;
    // A ray almost parallel to the plane has no usable crossing, and the division would give huge
    // values, so the ray's origin is used instead. Otherwise, with origin z 10, direction z -0.5
    // and the plane at 0, the point lies (0 - 10) / -0.5 = 20 along the ray.
    if (std::fabs(ray.direction.z) > 1e-6f)
        point = ray.PointAt((planeZ - ray.origin.z) / ray.direction.z);
    return m_field.WorldToCell(point, column, row);
}

void cLevelGround::UpdateFootprint()
{
    // Cleared first, so that each early return below leaves a footprint that PlaceCarriedBuilding
    // refuses.
    m_footprintFits = false;
    m_footprintCell = 0;
    iToolCursorService& cursor = ScreenServices().ToolCursor();
    if (cursor.Mode() != iToolCursorService::MODE_BUILDING)
        return;
    int32_t column = 0, row = 0;
    if (ScreenServices().Screen().IsLevelCovered() || !MouseCell(column, row)) {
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
    // Halves round down: at column 10 a width of 3 covers columns 9 to 11, and a width of 4 covers
    // 8 to 11.
    const int32_t halfWidth = int32_t(float(width) * 0.5f);
    const int32_t halfHeight = int32_t(float(height) * 0.5f);
    CellRect footprint;
    footprint.left = column - halfWidth;
    footprint.top = row - halfHeight;
    footprint.right = footprint.left + width;
    footprint.bottom = footprint.top + height;
    m_footprintFits = m_field.CheckPlacement(footprint, carried ? carried->padType : PAD_ANY);
    // Cells count row by row: top 2 and left 5 on a field 20 wide give 45. PlaceCarriedBuilding
    // uses the index only when the footprint fits.
    m_footprintCell = footprint.top * m_field.Width() + footprint.left;
    // The preview goes to the centre of the footprint, so it moves from cell to cell instead of
    // following the mouse, whether or not it fits.
    const cBoundingBox span = m_field.CellRectBounds(footprint);
    cursor.MoveCarried((span.min + span.max) * 0.5f);
}

void cLevelGround::PlaceCarriedBuilding()
{
    // Relies on the last UpdateFootprint and does not look at the mouse again.
    if (!m_footprintFits)
        return;
    iToolCursorService& cursor = ScreenServices().ToolCursor();
    const BuildingConfig* carried = cursor.Carried();
    if (!carried)
        return;
    m_level.PlaySound("place_building");
    // The name is read through the cursor's carried record, so the placing comes before Cancel.
    m_field.PlaceBuilding(m_footprintCell, carried->name, false);
    cursor.Cancel();
    ScreenServices().Screen().SetFrozen(false);
}

void cLevelGround::DemolishUnderMouse()
{
    int32_t column = 0, row = 0;
    if (MouseCell(column, row))
        m_field.DemolishAt(row * m_field.Width() + column);
}

void cLevelGround::PlaceRoadUnderMouse()
{
    int32_t column = 0, row = 0;
    // The level's input handling calls this for as long as the button is held, so the same cell
    // can be asked for many times in a row.
    if (MouseCell(column, row))
        m_field.PlaceRoad(row * m_field.Width() + column);
}
