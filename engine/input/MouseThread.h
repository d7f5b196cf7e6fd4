// The worker that latches mouse input between frames: it sleeps until the main
// thread reports new mouse events (at most 200 ms, so that a stop is noticed),
// latches them and tells the input manager that the mouse changed.
#pragma once

#include "core/Event.h"
#include "core/Thread.h"

class cMouseLatch;

class cMouseThread : public cThread
{
public:
    cMouseThread(cMouseLatch& latch, cEvent& mouseEvent);
    ~cMouseThread() override;

    // Main thread: new events are waiting in the latch.
    void Notify() { m_notification.Set(); }

protected:
    bool Step() override;
    void OnStop() override { m_notification.Set(); }

private:
    cEvent m_notification{false, true};
    cMouseLatch& m_latch;
    cEvent& m_mouseEvent;
};
