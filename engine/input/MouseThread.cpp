#include "input/MouseThread.h"

#include "input/MouseLatch.h"

namespace {
constexpr uint32_t kWaitMilliseconds = 200;
}

cMouseThread::cMouseThread(cMouseLatch& latch, cEvent& mouseEvent) : m_latch(latch), m_mouseEvent(mouseEvent)
{
}

cMouseThread::~cMouseThread()
{
    // Step uses the members of this class: stop before they go.
    Stop();
}

bool cMouseThread::Step()
{
    if (m_notification.Wait(kWaitMilliseconds) && m_latch.Drain())
        m_mouseEvent.Set();
    return true;
}
