// Limits of processor time on spans of one thread's work (a script's call), watched by a
// thread of its own that reads the working thread's processor clock: the work itself reads
// no clock, it only looks at a flag. Beside each span's own limit, a thread may run updates
// (a frame of the game): the spans of one update share a second limit. A termination
// signal that the main loop has not read yet passes the running span and the update.
// The watch looks every few milliseconds, so a span runs that much past its limit at most.
#pragma once

#include "platform/TerminationWatch.h"

#include <atomic>
#include <cstdint>

// Why a span's limit passed.
enum class eDeadlineReason : uint32_t
{
    None = 0,
    Span,        // the span used its own time
    Update,      // the spans of the update used the update's time
    Termination, // a termination signal arrived
};

class cCpuDeadline
{
public:
    // The calling thread's deadline, watched from its first use until the thread ends.
    static cCpuDeadline& ForThisThread();

    // Starts a span that may use `limit` nanoseconds of this thread's processor time.
    // Spans do not nest: the caller starts one for its outermost work only. Inline, as are
    // the reads below: a script's every call starts and ends one.
    void BeginSpan(int64_t limitNanoseconds)
    {
        if (!s_watching.load(std::memory_order_relaxed))
            StartWatch();
        m_spanLimit.store(limitNanoseconds, std::memory_order_relaxed);
        // Only this thread writes its serials: a plain store, no locked instruction.
        m_span.store(m_span.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    }
    void EndSpan() { m_span.store(m_span.load(std::memory_order_relaxed) + 1, std::memory_order_release); }
    // Why the running span is past its limit; None while it is not.
    eDeadlineReason Passed() const
    {
        return ReasonFor(m_passedSpan.load(std::memory_order_acquire), m_span.load(std::memory_order_relaxed));
    }

    // Starts an update whose spans together may use `limit` nanoseconds, until EndUpdate.
    void BeginUpdate(int64_t limitNanoseconds);
    void EndUpdate();
    // Why no span should start in this update any more; None while one may.
    eDeadlineReason UpdatePassed() const
    {
        if (TerminationUnanswered())
            return eDeadlineReason::Termination;
        const uint64_t update = m_update.load(std::memory_order_relaxed);
        if (!(update & 1))
            return eDeadlineReason::None;
        return ReasonFor(m_passedUpdate.load(std::memory_order_acquire), update);
    }

    struct sWatchState;

private:
    friend struct sWatchAccess;
    cCpuDeadline() = default;
    static void StartWatch();
    // The serial of the span (update) found past its limit, shifted by two, with the reason
    // in the low bits, so that one load reads both.
    static eDeadlineReason ReasonFor(uint64_t mark, uint64_t serial)
    {
        return mark >> 2 == serial ? eDeadlineReason(mark & 3) : eDeadlineReason::None;
    }

    static std::atomic<bool> s_watching;
    // Written by the owning thread: odd while a span (an update) runs.
    std::atomic<uint64_t> m_span{0};
    std::atomic<int64_t> m_spanLimit{0};
    std::atomic<uint64_t> m_update{0};
    std::atomic<int64_t> m_updateLimit{0};
    // Written by the watch.
    std::atomic<uint64_t> m_passedSpan{0};
    std::atomic<uint64_t> m_passedUpdate{0};
};
