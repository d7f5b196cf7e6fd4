// A worker figure of the worker pool. Sent to a building, it appears at the
// level's work cells after its delay, walks to the building's edge, counts as
// arrived and hides. Released while walking, it heads home; workers have no
// home cells, so it fades out where it stands, and a hidden worker always
// starts again from the work cells.
#pragma once

#include "sim/Walker.h"
#include "sim/WorkSite.h"

class cWorker : public cWalker
{
public:
    static constexpr float kFadeSeconds = 1.5f;
    // The level variable "road_speed": a new worker's speed.
    static float sRoadSpeed;

    // Built from the root record of the scene "worker".
    cWorker(const std::string& name, cGameObject* parent);

    void SendTo(iWorkSite& building, float delay);
    // Frees the worker: a visible one walks home or fades out, a hidden one stays
    // off-screen.
    void Release();
    // Whether a way over roads leads from the worker's cells to beside the
    // building.
    bool CanReach(iWorkSite& building) const;

    void Route() override;
    void OnArrived() override;
    void Update(float dt) override;

    iWorkSite* Target() const { return m_target; }
    bool IsIdle() const { return m_idle; }
    bool IsFading() const { return m_fading; }
    float Delay() const { return m_delay; }
    const CellRect& CurrentCells() const { return m_currentCells; }

private:
    iWorkSite* m_target = nullptr;
    float m_delay = 0.0f;
    CellRect m_currentCells;
    // Left empty on purpose: a route home finds no path.
    CellRect m_homeCells;
    bool m_fading = false;
    float m_fadeTimer = 0.0f;
    bool m_idle = true;
};
