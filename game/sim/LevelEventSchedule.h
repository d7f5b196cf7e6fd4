// The events a running level owns: the timed events of its description, fired by the
// level clock in order, and the periodic events rebuilt by every start of play.
#pragma once

#include "sim/LevelEvent.h"

#include <memory>
#include <vector>

class cLevelEventSchedule
{
public:
    using Owned = std::vector<std::unique_ptr<cLevelEvent>>;

    cLevelEventSchedule() = default;
    cLevelEventSchedule(const cLevelEventSchedule&) = delete;
    cLevelEventSchedule& operator=(const cLevelEventSchedule&) = delete;

    // Drops the timed events and with them the pending ones. Events being stepped right
    // now (an event's script loaded a description) live until the stepping is over.
    void ClearTimed();
    // The timed events, sorted by time; all of them become pending.
    void SetTimed(Owned events);
    // All timed events become pending again.
    void RestartTimed();
    std::vector<cLevelEvent*> Timed() const;
    // Not owned: the timed events still to fire, in firing order.
    std::vector<cLevelEvent*>& Pending() { return m_pending; }
    const std::vector<cLevelEvent*>& Pending() const { return m_pending; }
    // Fires the due pending events in order; the clock is the level's.
    void StepPending(float clock);

    void SetPeriodic(Owned events);
    std::vector<cLevelEvent*> Periodic() const;
    // Gathers the play step in every periodic event.
    void StepPeriodic(float playStep);

    // Drops every event.
    void Clear();

private:
    Owned m_timed;
    std::vector<cLevelEvent*> m_pending;
    Owned m_periodic;
    // Timed events replaced while they were being stepped.
    Owned m_retired;
    bool m_stepping = false;
};
