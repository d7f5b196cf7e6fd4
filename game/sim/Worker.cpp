/*
 * Moves a worker through its trip: SendTo sets the target and delay, Route builds the path to the
 * building's edge, and Update waits, walks or fades. The target pointer decides where Route leads,
 * and Release clears it before routing again. An empty path means failure on the way out and
 * starts the fade on the way home.
 */
#include "sim/Worker.h"

#include "framework/SceneResource.h"
#include "sim/Field.h"
#include "sim/WalkArea.h"

#include <algorithm>

float cWorker::sRoadSpeed = 100.0f;

cWorker::cWorker(const std::string& name, cGameObject* parent) : cWalker(name, parent)
{
    cSceneResourceHandle scene;
    if (scene.SetByName("worker"))
        Load(scene->Root());
    SetSpeed(sRoadSpeed);
}

void cWorker::SendTo(iWorkSite& building, float delay)
{
    if (!IsVisible()) {
        m_currentCells = m_homeCells;
        SetVisible(true);
    }
    m_delay = delay;
    m_target = &building;
    m_idle = false;
    m_fading = false;
    Route();
    Transform().SetLocalColor({1, 1, 1, 1});
}

void cWorker::Route()
{
    if (!m_target) {
        const CellRect starts[1] = {m_currentCells};
        SetPath(starts, m_homeCells);
        return;
    }
    iWalkArea* area = iWalkArea::Active();
    iFieldBuilding& site = m_target->SiteBuilding();
    SetPath(area ? area->WorkCells() : std::span<const CellRect>(), site.Cells());
    if (Path().Points().empty()) {
        // The pool releases this worker too; the release below covers a target that
        // does not.
        m_target->ReleaseWorkers();
        Release();
        return;
    }
    cTransformNode& transform = site.FieldObject().Transform();
    // The edge point is taken from the world box, so a stale box must be recomputed first.
    if (transform.IsWorldBoxDirty())
        transform.UpdateWorldBounds();
    cVector3 edge;
    transform.GetWorldBounds().NearestEdgePoint(edge, GetDestination());
    // The found path ends beside the building; this extra waypoint takes the worker up to its
    // edge.
    AddPoint(edge);
}

void cWorker::Release()
{
    m_delay = 0.0f;
    m_target = nullptr;
    m_idle = true;
    m_fading = false;
    if (IsVisible()) {
        Route();
        if (Path().Points().empty()) {
            m_fading = true;
            m_fadeTimer = kFadeSeconds;
        }
        return;
    }
    m_currentCells = m_homeCells;
    cMatrix4 offScreen = cMatrix4::Identity;
    offScreen.SetTranslation({-1000.0f, -1000.0f, 0.0f});
    Transform().SetWorldMatrix(offScreen);
}

bool cWorker::CanReach(iWorkSite& building) const
{
    iWalkArea* area = iWalkArea::Active();
    return area && area->WalkField().HasPath(m_currentCells, building.SiteBuilding().Cells(), false);
}

void cWorker::OnArrived()
{
    // The target stays set here after arrival, because the pool finds a building's workers by it
    // when it sends or returns them.
    if (m_target)
        m_target->OnWorkerArrived();
    SetVisibleOnArrival(false);
}

void cWorker::Update(float dt)
{
    m_delay -= dt;
    // Movement starts once the delay has dropped below zero, and a fading worker stands still.
    SetMoving(m_delay < 0.0f && !m_fading);
    cWalker::Update(dt);
    if (m_fading) {
        m_fadeTimer -= dt;
        // Opacity follows the time left: 0.75 of 1.5 seconds gives 0.5. The clamp covers the last
        // step, where the timer falls below zero.
        Transform().SetLocalColor({1, 1, 1, std::clamp(m_fadeTimer / kFadeSeconds, 0.0f, 1.0f)});
        if (m_fadeTimer < 0.0f)
            SetVisible(false);
        return;
    }
    iWalkArea* area = iWalkArea::Active();
    int32_t column = 0, row = 0;
    // Cells are kept as a one-cell rectangle: column 4, row 7 becomes {4, 7, 5, 8}. Without a path
    // or a matching cell the last known cells remain.
    if (area && !Path().Points().empty() &&
        area->WalkField().WorldToCell(Transform().GetWorldMatrix().GetTranslation(), column, row))
        m_currentCells = {column, row, column + 1, row + 1};
}
