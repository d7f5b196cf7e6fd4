#include "platform/CpuDeadline.h"

#include "platform/CrashSignals.h"
#include "platform/TerminationWatch.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <mutex>
#include <new>
#include <pthread.h>
#include <thread>
#include <vector>

// The watch's own view of one thread, read and written under the registry's lock.
struct cCpuDeadline::sWatchState
{
    cCpuDeadline* deadline = nullptr;
    clockid_t clock{};
    uint64_t seenSpan = 0;
    uint64_t seenUpdate = 0;
    int64_t spanCpuStart = 0;
    int64_t updateCpu = 0;
    int64_t lastCpu = 0;
};

std::atomic<bool> cCpuDeadline::s_watching{false};

// The watch's way into a deadline's fields.
struct sWatchAccess
{
    static void Look(cCpuDeadline::sWatchState& watch);
    static cCpuDeadline* Make() { return new cCpuDeadline(); }
    static void Forget(cCpuDeadline* deadline) { delete deadline; }
};

namespace {

using sWatchState = cCpuDeadline::sWatchState;

// Also how far past its limit a span may run before the watch sees it.
constexpr auto kPollInterval = std::chrono::milliseconds(5);

struct sRegistry
{
    std::mutex lock;
    std::vector<sWatchState*> threads;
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

bool ReadClock(clockid_t clock, int64_t& nanoseconds)
{
    timespec now{};
    if (::clock_gettime(clock, &now) != 0)
        return false;
    nanoseconds = int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    return true;
}

void Watch()
{
    PrepareThreadForCrashReports();
    sRegistry& registry = Registry();
    for (;;) {
        std::this_thread::sleep_for(kPollInterval);
        const std::lock_guard<std::mutex> hold(registry.lock);
        for (sWatchState* watch : registry.threads)
            sWatchAccess::Look(*watch);
    }
}

// A child made by fork has no watch thread and may have been forked while it held the lock.
void AfterForkInChild()
{
    new (&Registry().lock) std::mutex;
}

// Registers the thread's deadline for its lifetime.
struct sThreadEntry
{
    sWatchState* watch = new sWatchState;
    sThreadEntry()
    {
        watch->deadline = sWatchAccess::Make();
        ::pthread_getcpuclockid(::pthread_self(), &watch->clock);
        sRegistry& registry = Registry();
        const std::lock_guard<std::mutex> hold(registry.lock);
        registry.threads.push_back(watch);
    }
    ~sThreadEntry()
    {
        sRegistry& registry = Registry();
        const std::lock_guard<std::mutex> hold(registry.lock);
        registry.threads.erase(std::remove(registry.threads.begin(), registry.threads.end(), watch),
                               registry.threads.end());
        sWatchAccess::Forget(watch->deadline);
        delete watch;
    }
};

} // namespace

// What went by since the last look: a span seen at two looks is charged to its update the
// processor time between them (a span shorter than a look goes unseen: the count of its
// instructions bounds it, not the watch).
void sWatchAccess::Look(cCpuDeadline::sWatchState& watch)
{
    cCpuDeadline& deadline = *watch.deadline;
    const uint64_t update = deadline.m_update.load(std::memory_order_acquire);
    if (update != watch.seenUpdate) {
        watch.seenUpdate = update;
        watch.updateCpu = 0;
    }
    const uint64_t span = deadline.m_span.load(std::memory_order_acquire);
    if (!(span & 1))
        return;
    // The main loop must read the signal: the running span gives way.
    if (TerminationUnanswered()) {
        deadline.m_passedSpan.store(Mark(span, eDeadlineReason::Termination), std::memory_order_release);
        return;
    }
    int64_t cpu = 0;
    if (!ReadClock(watch.clock, cpu))
        return;
    if (span == watch.seenSpan) {
        watch.updateCpu += cpu - watch.lastCpu;
    } else {
        watch.seenSpan = span;
        watch.spanCpuStart = cpu;
    }
    watch.lastCpu = cpu;
    const bool updatePassed =
        (update & 1) && watch.updateCpu > deadline.m_updateLimit.load(std::memory_order_relaxed);
    if (updatePassed)
        deadline.m_passedUpdate.store(Mark(update, eDeadlineReason::Update), std::memory_order_release);
    if (cpu - watch.spanCpuStart > deadline.m_spanLimit.load(std::memory_order_relaxed))
        deadline.m_passedSpan.store(Mark(span, eDeadlineReason::Span), std::memory_order_release);
    else if (updatePassed)
        deadline.m_passedSpan.store(Mark(span, eDeadlineReason::Update), std::memory_order_release);
}

cCpuDeadline& cCpuDeadline::ForThisThread()
{
    thread_local sThreadEntry entry;
    return *entry.watch->deadline;
}

void cCpuDeadline::StartWatch()
{
    sRegistry& registry = Registry();
    const std::lock_guard<std::mutex> hold(registry.lock);
    if (s_watching.load())
        return;
    static const bool forkHandled = ::pthread_atfork(nullptr, nullptr, [] {
        AfterForkInChild();
        s_watching.store(false);
    }) == 0;
    (void)forkHandled;
    std::thread(&Watch).detach();
    s_watching.store(true);
}

void cCpuDeadline::BeginUpdate(int64_t limitNanoseconds)
{
    m_updateLimit.store(limitNanoseconds, std::memory_order_relaxed);
    const uint64_t update = m_update.load(std::memory_order_relaxed);
    m_update.store(update + ((update & 1) ? 2 : 1), std::memory_order_release);
}

void cCpuDeadline::EndUpdate()
{
    const uint64_t update = m_update.load(std::memory_order_relaxed);
    if (update & 1)
        m_update.store(update + 1, std::memory_order_release);
}

