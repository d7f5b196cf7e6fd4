/*
 * Collects mouse events in a queue and folds them into button latches and motion sums until a
 * frame takes them. Queue, Drain and TakeFrame each hold m_lock throughout, since the mouse thread
 * and the frame may drain the same queue. Whichever drains first, the sums and m_drainedSinceFrame
 * carry the result to the next TakeFrame.
 */
#include "input/MouseLatch.h"

void cMouseLatch::Queue(const sInputEvent& event)
{
    cCriticalSectionLock lock(&m_lock);
    const bool isButton =
        event.type == eInputEventType::MouseButtonDown || event.type == eInputEventType::MouseButtonUp;
    // This check also protects DrainLocked, which indexes m_latched with the button of a queued
    // event without testing it again.
    if (isButton && (event.button < 0 || event.button >= kButtons))
        return;
    // The physical state is followed even while paused, so that a release is not missed.
    if (isButton)
        m_held[event.button] = event.type == eInputEventType::MouseButtonDown ? 0x80 : 0;
    if (event.type == eInputEventType::MouseMotion)
        m_cursorInside = event.inside;
    if (!m_paused.load())
        m_pending.push_back(event);
}

bool cMouseLatch::Drain()
{
    cCriticalSectionLock lock(&m_lock);
    return DrainLocked();
}

// The caller must hold m_lock. TakeFrame calls this directly so that draining, reading and
// resetting happen under one hold and no event slips in between.
bool cMouseLatch::DrainLocked()
{
    const bool handled = !m_pending.empty();
    for (const sInputEvent& event : m_pending) {
        if (event.type == eInputEventType::MouseMotion) {
            m_accumulatedX += event.dx;
            m_accumulatedY += event.dy;
        } else if (event.type == eInputEventType::MouseWheel) {
            m_accumulatedWheel += event.wheel;
        } else if (event.type == eInputEventType::MouseButtonDown && event.inside) {
            // Latches are only set here; the frame clears them.
            m_latched[event.button] = 0x80;
        }
    }
    m_pending.clear();
    // The flag is kept once set, so an empty drain does not hide an earlier one that handled
    // events.
    m_drainedSinceFrame = m_drainedSinceFrame || handled;
    return handled;
}

sMouseFrame cMouseLatch::TakeFrame()
{
    cCriticalSectionLock lock(&m_lock);
    sMouseFrame frame;
    DrainLocked();
    frame.changed = m_drainedSinceFrame;
    m_drainedSinceFrame = false;
    for (int button = 0; button < kButtons; ++button)
        frame.buttons[button] = m_latched[button];
    frame.dx = m_accumulatedX;
    frame.dy = m_accumulatedY;
    frame.wheel = m_accumulatedWheel;
    frame.changed = frame.changed || frame.wheel != 0;
    // Motion is reported once, inside or outside the window.
    m_accumulatedX = 0;
    m_accumulatedY = 0;
    m_accumulatedWheel = 0;
    // For a click shorter than a frame, m_held is back at 0 while m_latched is 0x80: this frame
    // reports the button down, and the copy makes the next one report it up. While paused or with
    // the cursor outside, the latches stay as they are.
    if (!m_paused.load() && m_cursorInside) {
        for (int button = 0; button < kButtons; ++button)
            m_latched[button] = m_held[button];
    }
    return frame;
}
