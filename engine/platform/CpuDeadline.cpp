#include "platform/CpuDeadline.h"

#include "platform/CrashSignals.h"
#include "platform/TerminationWatch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <new>
#include <pthread.h>
#include <thread>
#include <vector>

struct cCpuDeadline::sSlot
{
    clockid_t clock{};
    // Written by the owning thread: odd while a span (an update) runs.
    std::atomic<uint64_t> span{0};
    std::atomic<int64_t> spanLimit{0};
    std::atomic<uint64_t> update{0};
    std::atomic<int64_t> updateLimit{0};
    // Written by the watch: the serial of the span (update) found past its limit, shifted
    // by two, with the reason in the low bits, so that one load reads both.
    std::atomic<uint64_t> passedSpan{0};
    std::atomic<uint64_t> passedUpdate{0};
    // The watch's own, read and written under the registry's lock.
    uint64_t seenSpan = 0;
    uint64_t seenUpdate = 0;
    int64_t spanCpuStart = 0;
    int64_t updateCpu = 0;
    int64_t lastCpu = 0;
};

namespace {

using sSlot = cCpuDeadline::sSlot;

// Also how far past its limit a span may run before the watch sees it.
constexpr auto kPollInterval = std::chrono::milliseconds(5);

struct sRegistry
{
    std::mutex lock;
    std::vector<sSlot*> slots;
    std::atomic<bool> watching{false};
};

// Never destroyed: the watch thread outlives the statics.
sRegistry& Registry()
{
    static auto* registry = new sRegistry;
    return *registry;
}

uint64_t Mark(uint64_t serial, eDeadlineReason reason)
{
    return serial << 2 | uint64_t(reason);
}

eDeadlineReason ReasonFor(uint64_t mark, uint64_t serial)
{
    return mark >> 2 == serial ? eDeadlineReason(mark & 3) : eDeadlineReason::None;
}

bool ReadClock(clockid_t clock, int64_t& nanoseconds)
{
    timespec now{};
    if (::clock_gettime(clock, &now) != 0)
        return false;
    nanoseconds = int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    return true;
}

// What went by since the last look: a span seen at two looks is charged to its update the
// processor time between them (a span shorter than a look goes unseen: the count of its
// instructions bounds it, not the watch).
void Look(sSlot& slot)
{
    const uint64_t update = slot.update.load(std::memory_order_acquire);
    if (update != slot.seenUpdate) {
        slot.seenUpdate = update;
        slot.updateCpu = 0;
    }
    const uint64_t span = slot.span.load(std::memory_order_acquire);
    if (!(span & 1))
        return;
    int64_t cpu = 0;
    if (!ReadClock(slot.clock, cpu))
        return;
    if (span == slot.seenSpan) {
        slot.updateCpu += cpu - slot.lastCpu;
    } else {
        slot.seenSpan = span;
        slot.spanCpuStart = cpu;
    }
    slot.lastCpu = cpu;
    const bool updatePassed = (update & 1) && slot.updateCpu > slot.updateLimit.load(std::memory_order_relaxed);
    if (updatePassed)
        slot.passedUpdate.store(Mark(update, eDeadlineReason::Update), std::memory_order_release);
    if (cpu - slot.spanCpuStart > slot.spanLimit.load(std::memory_order_relaxed))
        slot.passedSpan.store(Mark(span, eDeadlineReason::Span), std::memory_order_release);
    else if (updatePassed)
        slot.passedSpan.store(Mark(span, eDeadlineReason::Update), std::memory_order_release);
}

void Watch()
{
    PrepareThreadForCrashReports();
    sRegistry& registry = Registry();
    for (;;) {
        std::this_thread::sleep_for(kPollInterval);
        const std::lock_guard<std::mutex> hold(registry.lock);
        for (sSlot* slot : registry.slots)
            Look(*slot);
    }
}

// A child made by fork has no watch thread and may have been forked while it held the lock.
void AfterForkInChild()
{
    sRegistry& registry = Registry();
    new (&registry.lock) std::mutex;
    registry.watching.store(false);
}

void StartWatch()
{
    sRegistry& registry = Registry();
    const std::lock_guard<std::mutex> hold(registry.lock);
    if (registry.watching.load())
        return;
    static const bool forkHandled = ::pthread_atfork(nullptr, nullptr, &AfterForkInChild) == 0;
    (void)forkHandled;
    std::thread(&Watch).detach();
    registry.watching.store(true);
}

// Registers the thread's slot for its lifetime.
struct sThreadEntry
{
    sSlot* slot = new sSlot;
    sThreadEntry()
    {
        ::pthread_getcpuclockid(::pthread_self(), &slot->clock);
        sRegistry& registry = Registry();
        const std::lock_guard<std::mutex> hold(registry.lock);
        registry.slots.push_back(slot);
    }
    ~sThreadEntry()
    {
        sRegistry& registry = Registry();
        const std::lock_guard<std::mutex> hold(registry.lock);
        registry.slots.erase(std::remove(registry.slots.begin(), registry.slots.end(), slot), registry.slots.end());
        delete slot;
    }
};

} // namespace

cCpuDeadline& cCpuDeadline::ForThisThread()
{
    thread_local sThreadEntry entry;
    thread_local cCpuDeadline deadline(entry.slot);
    return deadline;
}

void cCpuDeadline::BeginSpan(int64_t limitNanoseconds)
{
    if (!Registry().watching.load(std::memory_order_relaxed))
        StartWatch();
    m_slot->spanLimit.store(limitNanoseconds, std::memory_order_relaxed);
    // Only this thread writes its serials: a plain store, no locked instruction, per call.
    m_slot->span.store(m_slot->span.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

void cCpuDeadline::EndSpan()
{
    m_slot->span.store(m_slot->span.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

eDeadlineReason cCpuDeadline::Passed() const
{
    if (TerminationUnanswered())
        return eDeadlineReason::Termination;
    const uint64_t span = m_slot->span.load(std::memory_order_relaxed);
    return ReasonFor(m_slot->passedSpan.load(std::memory_order_acquire), span);
}

void cCpuDeadline::BeginUpdate(int64_t limitNanoseconds)
{
    m_slot->updateLimit.store(limitNanoseconds, std::memory_order_relaxed);
    const uint64_t update = m_slot->update.load(std::memory_order_relaxed);
    m_slot->update.store(update + ((update & 1) ? 2 : 1), std::memory_order_release);
}

void cCpuDeadline::EndUpdate()
{
    const uint64_t update = m_slot->update.load(std::memory_order_relaxed);
    if (update & 1)
        m_slot->update.store(update + 1, std::memory_order_release);
}

eDeadlineReason cCpuDeadline::UpdatePassed() const
{
    if (TerminationUnanswered())
        return eDeadlineReason::Termination;
    const uint64_t update = m_slot->update.load(std::memory_order_relaxed);
    if (!(update & 1))
        return eDeadlineReason::None;
    return ReasonFor(m_slot->passedUpdate.load(std::memory_order_acquire), update);
}
