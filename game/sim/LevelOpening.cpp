/*
 * Runs the fall of the player's buildings that comes before a level's start. Prepare queues them
 * and holds each at the beginning of its fall; once the fall is enabled, Update releases them one
 * by one and reports the start in a single frame. The queue holds plain pointers, so a building
 * that goes away must be taken out with Remove.
 */
#include "sim/LevelOpening.h"

#include "sim/Building.h"
#include "sim/Field.h"
#include "sim/Level.h"

#include <algorithm>

namespace {

constexpr float kFallInterval = 0.3f; // seconds between two falling buildings

} // namespace

void cLevelOpening::Prepare(const cField& field)
{
    m_fallEnabled = false;
    FillFallList(field);
    // At zero, the first Update with any time step releases the first building without a wait.
    m_countdown = 0.0f;
    m_placesTourists = true;
}

void cLevelOpening::FillFallList(const cField& field)
{
    for (iFieldBuilding* placed : field.Buildings()) {
        auto* building = dynamic_cast<cBuilding*>(placed);
        // A fall order of 0 keeps a building out of the opening.
        if (!building || !building->IsPlayerOwn() || building->GetFallOrder() == 0)
            continue;
        m_fallList.push_back(building);
        // It waits at the first frame of its fall.
        building->Motion().PlayMotion("fall");
        building->Motion().StopNamedMotion("fall");
        building->VisualTree().PlayAnimation("fall");
        building->VisualTree().PauseNamedAnimation("fall");
    }
    // Stable, so buildings with equal fall orders keep the field's order.
    std::stable_sort(m_fallList.begin(), m_fallList.end(),
                     [](const cBuilding* a, const cBuilding* b) { return a->GetFallOrder() < b->GetFallOrder(); });
}

bool cLevelOpening::Update(float dt)
{
    if (m_started || !m_fallEnabled)
        return false;
    m_countdown -= dt;
    if (m_fallList.empty()) {
        if (m_level.VisualTree().IsAnimationPlaying("fall") || m_level.Motion().IsMotionPlaying("fall"))
            return false;
        // The script runs while IsStarted still gives false.
        m_level.CallScriptFunction("on_game_started");
        m_started = true;
        return true;
    }
    if (m_countdown >= 0.0f)
        return false;
    // Set anew rather than added to, so the gap stretches to whole frames: with frames of 0.25 s,
    // a building falls every 0.5 s.
    m_countdown = kFallInterval;
    cBuilding* falling = m_fallList.front();
    m_fallList.erase(m_fallList.begin());
    falling->VisualTree().PlayAnimation("fall");
    falling->Motion().PlayMotion("fall");
    return false;
}

void cLevelOpening::Remove(const cBuilding& building)
{
    m_fallList.erase(std::remove(m_fallList.begin(), m_fallList.end(), &building), m_fallList.end());
}
