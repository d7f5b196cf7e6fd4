// Mouse input gathered between frames. The window's events arrive on the main
// thread and wait here; the mouse thread (or the frame itself) latches them under
// the mouse lock. A button pressed at any moment since the last frame counts as
// down in the next one, so a click shorter than a frame is never lost.
#pragma once

#include "core/Lock.h"
#include "platform/InputEvents.h"

#include <atomic>
#include <cstdint>
#include <vector>

struct sMouseFrame
{
    uint8_t buttons[4] = {};
    int dx = 0;
    int dy = 0;
    int wheel = 0;
    bool changed = false;  // events were handled, or the wheel moved
};

class cMouseLatch
{
public:
    static constexpr int kButtons = 4;

    // Main thread: keeps a mouse event for the next latch; while paused it only
    // updates which buttons are held.
    void Queue(const sInputEvent& event);
    // Latches what is waiting; true when anything was handled.
    bool Drain();
    // The frame's buttons and motion; restarts the latch while the cursor is inside,
    // keeping buttons that are still held.
    sMouseFrame TakeFrame();

    // While paused (the application is inactive) events are consumed without latching.
    void SetPaused(bool paused) { m_paused = paused; }
    bool IsPaused() const { return m_paused.load(); }

private:
    bool DrainLocked();

    cCriticalSection m_lock;
    std::vector<sInputEvent> m_pending;
    // Events drained since the last frame, by the mouse thread or the frame: the frame sees
    // the change whether or not the thread's signal has been set yet.
    bool m_drainedSinceFrame = false;
    uint8_t m_latched[kButtons] = {};
    uint8_t m_held[kButtons] = {};
    int m_accumulatedX = 0;
    int m_accumulatedY = 0;
    int m_accumulatedWheel = 0;
    bool m_cursorInside = true;
    std::atomic<bool> m_paused{false};
};
