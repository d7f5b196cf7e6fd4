/*
 * Guards a flag with a mutex and wakes waiting threads through a condition variable, with Wait
 * consuming the flag on auto-reset events.
 */
#include "core/Event.h"

#include <chrono>

cEvent::cEvent(bool initialState, bool autoReset) : m_signalled(initialState), m_autoReset(autoReset) {}

void cEvent::Set()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_signalled = true;
    }
    // One Set satisfies a single auto-reset waiter, so waking more would be wasted.
    if (m_autoReset)
        m_changed.notify_one();
    else
        m_changed.notify_all();
}

void cEvent::Reset()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_signalled = false;
}

bool cEvent::Wait(uint32_t milliseconds)
{
    std::unique_lock<std::mutex> lock(m_lock);
    auto isSet = [this] { return m_signalled; };
    if (milliseconds == 0) {
        // A poll: a timed wait of nothing would still make a system call.
        if (!m_signalled)
            return false;
    } else if (milliseconds == kInfinite) {
        m_changed.wait(lock, isSet);
    } else if (!m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds), isSet)) {
        return false;
    }
    // Cleared under the lock that saw it set, so two waiters cannot both take one Set.
    if (m_autoReset)
        m_signalled = false;
    return true;
}
