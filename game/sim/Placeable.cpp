/*
 * Fits an object's box to whole field cells when it loads and runs the bar of a timed process on
 * it. The fitted footprint is the base from which the placed footprint is computed and cached. A
 * bar is first shown, then started, and Update ends the process once nothing on the bar plays any
 * more.
 */
#include "sim/Placeable.h"

#include "framework/SceneResource.h"
#include "math/Matrix4.h"
#include "sim/BuildingCatalogue.h"
#include "sim/OverlapArea.h"
#include "sim/ScreenServices.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kBarLift = 20.0f;

// Makes [low, high] count cells of the given size, keeping where the origin lies
// inside it; a range without extent keeps the origin at its centre. Without a usable
// cell size the range stays as it is.
void FitRangeToCells(float& low, float& high, float cell, int32_t count)
{
    if (!(cell > 0) || !std::isfinite(cell))
        return;
    const float extent = high - low;
    // The anchor is the origin's share of the range. From -30 to 10 the extent is 40 and the
    // anchor 0.75, so three cells of 20 give a size of 60 and the range -45 to 15.
    const float anchor = extent > 0 && std::isfinite(extent) ? -low / extent : 0.5f;
    const float size = float(count) * cell;
    low = -(size * anchor);
    high = size * (1 - anchor);
}

} // namespace

cPlaceable::cPlaceable(const std::string& typeName, cGameObject* parent)
    : cGameGeometry(typeName, parent), m_config(cBuildingCatalogue::Instance()->GetConfig(typeName))
{
}

void cPlaceable::OnLoaded()
{
    m_footprint = Transform().GetLocalBounds();
    // The cached placed box was made from the old footprint, so it must be computed anew even if
    // the object has not moved.
    m_placedValid = false;
    m_cells.left = 0;
    m_cells.top = 0;
    int32_t columns = 1, rows = 1;
    if (m_config) {
        // A type without a usable size still stands on one cell.
        columns = std::max(m_config->sizeX, 1);
        rows = std::max(m_config->sizeY, 1);
        // Without a known field cell the size passed is 0, which leaves the model's own range
        // unchanged while the cell counts still come from the config.
        const bool haveCell = !FieldCellBox.IsEmpty();
        FitRangeToCells(m_footprint.min.x, m_footprint.max.x, haveCell ? FieldCellBox.max.x - FieldCellBox.min.x : 0,
                        columns);
        FitRangeToCells(m_footprint.min.y, m_footprint.max.y, haveCell ? FieldCellBox.max.y - FieldCellBox.min.y : 0,
                        rows);
    } else {
        FitBoxToCells(m_footprint, columns, rows);
    }
    Transform().SetLocalBounds(m_footprint);
    Transform().MarkMatrixDirty();
    m_cells.right = columns;
    m_cells.bottom = rows;
}

const cBoundingBox& cPlaceable::PlaceFootprint(const cVector3& at) const
{
    m_placedFootprint = TranslatedBox(m_footprint, at);
    m_placedAt = at;
    m_placedValid = true;
    return m_placedFootprint;
}

void cPlaceable::ShowProgressBar(const cSceneResource* barScene, float duration)
{
    // At most one bar exists at a time, and the new one stays idle until it is started.
    RemoveProgressBar();
    m_progress = new cGameObject("progress", this);
    if (barScene)
        m_progress->Load(barScene->Root());
    cVector3 anchor{0, 0, 0};
    if (const cGameObject* pb = FindChild("pb"))
        anchor = pb->Transform().GetLocalMatrix().GetTranslation();
    // Only the position of "pb" is taken, not its rotation or scale; without such a child the bar
    // sits at the object's origin, lifted by kBarLift.
    cMatrix4 placement = cMatrix4::Identity;
    placement.SetTranslation({anchor.x, anchor.y, anchor.z - kBarLift});
    m_progress->Transform().SetLocalMatrix(placement);
    m_progress->VisualTree().SetAnimationSpeed("build", duration);
    m_progress->Motion().SetMotionLength("build", duration);
    m_barRunning = false;
}

void cPlaceable::StartProgressBar()
{
    if (m_progress) {
        m_progress->VisualTree().PlayAnimation("build");
        m_progress->Motion().PlayMotion("build");
    }
    m_barRunning = true;
}

void cPlaceable::RemoveProgressBar()
{
    delete m_progress;
    m_progress = nullptr;
    m_barRunning = false;
}

void cPlaceable::Update(float dt)
{
    cGameGeometry::Update(dt);
    if (!m_progress)
        return;
    const bool busy = ScreenServices().Screen().IsBusy();
    if (busy != m_paused) {
        m_paused = busy;
        if (busy) {
            VisualTree().PauseAnimation();
            Motion().StopMotion();
        } else {
            VisualTree().ResumeAnimation();
            Motion().ResumeMotion();
        }
    }
    // A bar not yet started plays nothing either, so m_barRunning tells it from one that has
    // played out. While the screen is busy the end is put off.
    if (m_barRunning && !busy && !m_progress->VisualTree().IsAnyAnimationPlaying() &&
        !m_progress->Motion().IsAnyMotionPlaying()) {
        // Forgotten before the hook, so that a process the hook starts keeps its new bar.
        m_progress->DeleteLater();
        m_progress = nullptr;
        m_barRunning = false;
        OnProcessDone();
    }
}
