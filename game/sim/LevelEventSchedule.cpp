/*
 * Keeps the timed and periodic events a level owns and steps them. The pending list only points
 * into the timed list, so the two are emptied and refilled together. Stepping runs event code that
 * may call back to replace the timed list, so replaced events are parked until the loop is over.
 */
#include "sim/LevelEventSchedule.h"

#include <iterator>

namespace {

std::vector<cLevelEvent*> Pointers(const cLevelEventSchedule::Owned& events)
{
    std::vector<cLevelEvent*> pointers;
    pointers.reserve(events.size());
    for (const auto& event : events)
        pointers.push_back(event.get());
    return pointers;
}

} // namespace

void cLevelEventSchedule::ClearTimed()
{
    m_pending.clear();
    // The caller may be the very event whose Step is running, and deleting it here would destroy
    // an object still in use.
    if (m_stepping)
        m_retired.insert(m_retired.end(), std::make_move_iterator(m_timed.begin()),
                         std::make_move_iterator(m_timed.end()));
    DeleteLevelEvents(m_timed);
}

void cLevelEventSchedule::SetTimed(Owned events)
{
    ClearTimed();
    m_timed = std::move(events);
    RestartTimed();
}

void cLevelEventSchedule::RestartTimed()
{
    m_pending = Pointers(m_timed);
}

std::vector<cLevelEvent*> cLevelEventSchedule::Timed() const
{
    return Pointers(m_timed);
}

void cLevelEventSchedule::StepPending(float clock)
{
    m_stepping = true;
    while (!m_pending.empty()) {
        cLevelEvent* event = m_pending.front();
        // The list is sorted by time, so the first event that does not fire ends the pass.
        if (!event->Step(clock))
            break;
        // A description loaded by the event's script has replaced the list: it starts anew.
        if (!m_pending.empty() && m_pending.front() == event)
            m_pending.erase(m_pending.begin());
    }
    m_stepping = false;
    DeleteLevelEvents(m_retired);
}

void cLevelEventSchedule::SetPeriodic(Owned events)
{
    m_periodic = std::move(events);
}

std::vector<cLevelEvent*> cLevelEventSchedule::Periodic() const
{
    return Pointers(m_periodic);
}

void cLevelEventSchedule::StepPeriodic(float playStep)
{
    // By index: an event may act on the level.
    for (size_t i = 0; i < m_periodic.size(); ++i)
        m_periodic[i]->Step(playStep);
}

void cLevelEventSchedule::Clear()
{
    // Nothing is parked here, even during stepping, so this belongs outside any event's Step.
    m_pending.clear();
    DeleteLevelEvents(m_timed);
    DeleteLevelEvents(m_periodic);
    DeleteLevelEvents(m_retired);
}
