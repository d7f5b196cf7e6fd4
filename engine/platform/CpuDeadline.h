// Limits of processor time on spans of one thread's work (a script's call), watched by a
// thread of its own that reads the working thread's processor clock: the work itself reads
// no clock, it only looks at a flag. Beside each span's own limit, a thread may run updates
// (a frame of the game): the spans of one update share a second limit. A termination
// signal that the main loop has not read yet passes every running span and the update.
// The watch looks every few milliseconds, so a span runs that much past its limit at most.
#pragma once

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
    // Spans do not nest: the caller starts one for its outermost work only.
    void BeginSpan(int64_t limitNanoseconds);
    void EndSpan();
    // Why the running span is past its limit; None while it is not.
    eDeadlineReason Passed() const;

    // Starts an update whose spans together may use `limit` nanoseconds, until EndUpdate.
    void BeginUpdate(int64_t limitNanoseconds);
    void EndUpdate();
    // Why no span should start in this update any more; None while one may.
    eDeadlineReason UpdatePassed() const;

    struct sSlot;

private:
    explicit cCpuDeadline(sSlot* slot) : m_slot(slot) {}
    sSlot* m_slot;
};
