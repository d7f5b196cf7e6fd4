/*
 * Keeps the list of worker figures in step with the player's worker total and assigns them to
 * buildings. SendWorkers picks free figures and counts them busy; ReturnWorkers finds them again
 * by their target and reverses the count. Both finish in ReportTotals, which passes the totals to
 * the listener and adds figures if the total has grown.
 */
#include "sim/WorkerPool.h"

#include "core/Logger.h"
#include "sim/PlayerProgress.h"

#include <algorithm>

namespace {

constexpr float kWorkerSendInterval = 0.25f;

void AddBusyWorkers(int32_t n)
{
    if (cPlayerProgress* record = cPlayerProgress::Current())
        record->busyWorkers += n;
}

} // namespace

cWorkerPool::cWorkerPool(cGameObject& parent)
    : m_parent(parent), m_deletedHandler(MakeDelegate(this, &cWorkerPool::OnWorkerDeleted))
{
}

cWorkerPool::~cWorkerPool()
{
    // The workers outlive the pool, so a handler left in place would call into a destroyed object
    // when one is deleted.
    for (cWorker* worker : m_workers)
        worker->SetEventHandler("on_delete", cDelegateRef());
}

int32_t cWorkerPool::FiguresFor(int32_t total) const
{
    // A total of -5 gives 0 figures and 250 gives 100.
    const int32_t figures = std::clamp(total, 0, kMaxFigures);
    // Told once, as the pool reaches the bound.
    if (figures < total && int32_t(m_workers.size()) < kMaxFigures)
        LOG_WARNING("%d workers are more than the level shows: %d of them walk", total, kMaxFigures);
    return figures;
}

void cWorkerPool::SetWorkerTotals(int32_t total, int32_t busy)
{
    const int32_t figures = FiguresFor(total);
    // Going from 5 workers to 3 deletes all 5 and creates 3 new ones, so pointers to the old
    // workers become invalid.
    if (size_t(figures) < m_workers.size()) {
        // Out of the pool before the deletion, so that the loop never waits on the
        // event.
        while (!m_workers.empty()) {
            cWorker* worker = m_workers.back();
            m_workers.pop_back();
            delete worker;
        }
    }
    while (int32_t(m_workers.size()) < figures) {
        cWorker* worker = new cWorker("worker", &m_parent);
        m_workers.push_back(worker);
        worker->SetEventHandler("on_delete", m_deletedHandler);
        worker->SetVisible(false);
    }
    if (m_listener)
        m_listener(total, busy);
}

DelegateWord cWorkerPool::OnWorkerDeleted(DelegateWord worker)
{
    // The event's word is read as a cGameObject address, so each worker is converted to that base
    // before comparing.
    const auto* object = reinterpret_cast<const cGameObject*>(worker);
    const auto found = std::find_if(m_workers.begin(), m_workers.end(), [object](const cWorker* w) {
        return static_cast<const cGameObject*>(w) == object;
    });
    if (found != m_workers.end())
        m_workers.erase(found);
    return 0;
}

void cWorkerPool::ReportTotals()
{
    const cPlayerProgress* record = cPlayerProgress::Current();
    // Without a progress record the figures themselves serve as the total, and none counts as
    // busy.
    const int32_t total = record ? record->levelWorkers : int32_t(m_workers.size());
    const int32_t busy = record ? record->busyWorkers : 0;
    // Never a rebuild here: a building that gives up returns its workers from inside a
    // worker's own route, and the pool's loops hold workers.
    if (std::min(total, kMaxFigures) > int32_t(m_workers.size()))
        SetWorkerTotals(total, busy);
    else if (m_listener)
        m_listener(total, busy);
}

bool cWorkerPool::SendWorkers(int32_t count, iWorkSite& building)
{
    // Candidates are gathered before anyone is sent, so a refusal leaves the workers and the busy
    // count untouched.
    std::vector<cWorker*> candidates;
    for (cWorker* worker : m_workers) {
        if (worker->Target() == &building)
            return false;
        if (worker->IsIdle() && (!worker->IsVisible() || worker->CanReach(building)))
            candidates.push_back(worker);
    }
    if (int32_t(candidates.size()) < count)
        return false;
    for (int32_t k = 0; k < count; ++k) {
        // Counted before SendTo, because a worker that finds no route makes the building release
        // its workers from inside that call, and the return takes one off for each.
        AddBusyWorkers(1);
        // The delay grows with the position: three workers leave after 0, 0.25 and 0.5 seconds.
        candidates[size_t(k)]->SendTo(building, kWorkerSendInterval * float(k));
    }
    ReportTotals();
    return true;
}

bool cWorkerPool::ReturnWorkers(iWorkSite& building)
{
    for (cWorker* worker : m_workers)
        if (worker->Target() == &building) {
            AddBusyWorkers(-1);
            // Release clears the target, so a repeated return does not lower the busy count twice
            // for the same worker.
            worker->Release();
        }
    ReportTotals();
    return true;
}
