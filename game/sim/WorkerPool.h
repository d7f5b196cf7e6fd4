// The level's worker figures, children of the in-level screen, and the rules by
// which buildings call them up and send them back. The busy workers are counted
// in the current progress record; every change of the totals goes to the
// owner's listener, which shows them as free / total.
#pragma once

#include "core/Delegate.h"
#include "sim/Worker.h"

#include <cstdint>
#include <functional>
#include <vector>

class cWorkerPool
{
public:
    using TotalsListener = std::function<void(int32_t total, int32_t busy)>;

    explicit cWorkerPool(cGameObject& parent);
    // The workers stay with the scene tree; they no longer report to the pool.
    ~cWorkerPool();
    cWorkerPool(const cWorkerPool&) = delete;
    cWorkerPool& operator=(const cWorkerPool&) = delete;

    void SetTotalsListener(TotalsListener listener) { m_listener = std::move(listener); }

    // Far more figures than any level employs; a larger total (a damaged description, a
    // script's add_param) is still counted and shown, but only this many walk.
    static constexpr int32_t kMaxFigures = 100;

    // A smaller total than the pool deletes every worker and builds the pool
    // anew; new workers are hidden. At most kMaxFigures are made.
    void SetWorkerTotals(int32_t total, int32_t busy);
    // Sends the first count free workers that are hidden or can reach the
    // building, 0.25 s apart. Refused, with no change, when one of the pool is
    // already assigned to the building or too few qualify.
    bool SendWorkers(int32_t count, iWorkSite& building);
    // Releases every worker assigned to the building.
    bool ReturnWorkers(iWorkSite& building);

    const std::vector<cWorker*>& Workers() const { return m_workers; }

private:
    // The figures a total asks for, bounded.
    int32_t FiguresFor(int32_t total) const;
    DelegateWord OnWorkerDeleted(DelegateWord worker);
    void ReportTotals();

    cGameObject& m_parent;
    std::vector<cWorker*> m_workers;
    cDelegateRef m_deletedHandler;
    TotalsListener m_listener;
};
