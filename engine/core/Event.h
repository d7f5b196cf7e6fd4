// A signalled/non-signalled flag that threads wait on. An auto-reset event releases
// one waiter per Set and clears itself; a manual-reset event stays set until Reset.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

class cEvent
{
public:
    static constexpr uint32_t kInfinite = 0xFFFFFFFFu;

    cEvent(bool initialState, bool autoReset);

    cEvent(const cEvent&) = delete;
    cEvent& operator=(const cEvent&) = delete;

    void Set();
    void Reset();
    // True when the event was (or became) set within the time; an auto-reset event
    // is cleared by the waiter it releases.
    bool Wait(uint32_t milliseconds = kInfinite);

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_signalled;
    bool m_autoReset;
};
