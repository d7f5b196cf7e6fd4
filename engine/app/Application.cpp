#include "app/Application.h"

#include "platform/Window.h"
#include "script/ScriptUpdateBudget.h"

#include <algorithm>
#include <chrono>

int cApplication::Run(cApplicationClient* client)
{
    BeginDriven(client);
    m_drivenExitCode = RunLoop();
    return EndDriven();
}

void cApplication::BeginDriven(cApplicationClient* client)
{
    m_running = true;
    m_client = client;
    m_active = true;
    m_drivenExitCode = 0;
}

bool cApplication::DriveFrame(float dt, bool draw)
{
    cWindowEventSource* events = EventSource();
    sWindowEvent event;
    while (!m_quit && events && events->PollEvent(event)) {
        if (event.type == eWindowEventType::Quit) {
            m_drivenExitCode = event.code;
            RequestQuit();
            break;
        }
        HandleEvent(event);
    }
    if (m_quit || !m_client)
        return false;
    // The steady clock, not Now, which yields the processor on every call.
    const auto updateStart = std::chrono::steady_clock::now();
    // The frame's script calls share one budget: a runaway costs the frame one stop.
    const cScriptUpdateScope scripts;
    const bool updated = m_client->Update(dt);
    m_drivenUpdateSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - updateStart).count();
    if (!updated) {
        RequestQuit();
        return false;
    }
    if (draw)
        m_client->Render();
    return !m_quit;
}

int cApplication::EndDriven()
{
    OnLoopEnded();
    m_listeners.clear();
    m_client = nullptr;
    return m_drivenExitCode;
}

bool cApplication::Quit()
{
    RequestQuit();
    return true;
}

void cApplication::RequestQuit()
{
    m_quit = true;
    m_listeners.clear();
}

int cApplication::Tick(double time)
{
    if (!m_client) {
        RequestQuit();
        return 0;
    }
    double t = time != 0.0 ? time : Now();
    if (m_resync) {
        m_resync = false;
        m_lastTime = t;
        m_carry = 0.0;
    }
    const double exact = t - m_lastTime + m_carry;
    float dt = static_cast<float>(exact);
    if (dt >= kMaxFrameStep) {
        // A long frame is cut to the largest step; the time beyond it is dropped.
        dt = kMaxFrameStep;
        m_carry = 0.0;
    } else if (dt < 0.0f) {
        // The clock is never moved back; the carry stays for the next frame.
        dt = 0.0f;
        t = m_lastTime;
    } else {
        m_carry = exact - static_cast<double>(dt);
    }
    m_lastTime = t;
    const cScriptUpdateScope scripts;
    if (!m_client->Update(dt))
        RequestQuit();
    return m_client->Render();
}

void cApplication::IdleTick()
{
    if (!m_client) {
        RequestQuit();
        return;
    }
    m_client->Idle();
    if (m_client->IsReady())
        m_client->Render();
}

void cApplication::SetActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    OnActivationChanged();
    if (!m_running)
        return;
    // Listeners may remove themselves while being told: walk a copy.
    const std::vector<cDelegateRef> listeners = m_listeners;
    for (const cDelegateRef& listener : listeners)
        InvokeDelegate(listener, active ? 1 : 0);
    m_resync = true;
}

void cApplication::NotifyActive(bool active)
{
    m_active = active;
    const std::vector<cDelegateRef> listeners = m_listeners;
    for (const cDelegateRef& listener : listeners)
        InvokeDelegate(listener, active ? 1 : 0);
}

void cApplication::AddListener(const cDelegateRef& listener)
{
    const auto same = [&](const cDelegateRef& other) { return DelegatesEqual(other, listener); };
    if (std::none_of(m_listeners.begin(), m_listeners.end(), same))
        m_listeners.push_back(listener);
}

void cApplication::RemoveListener(const cDelegateRef& listener)
{
    const auto same = [&](const cDelegateRef& other) { return DelegatesEqual(other, listener); };
    const auto found = std::find_if(m_listeners.begin(), m_listeners.end(), same);
    if (found != m_listeners.end())
        m_listeners.erase(found);
}

int cApplication::RunMessageLoop(cWindowEventSource& events)
{
    constexpr int kMaxReactivationNotices = 3;
    bool waited = false;
    int retries = 0;
    int exitCode = 0;
    while (!m_quit) {
        sWindowEvent event;
        if (events.PollEvent(event)) {
            if (event.type == eWindowEventType::Quit) {
                exitCode = event.code;
                break;
            }
            HandleEvent(event);
        } else if (!m_active) {
            IdleTick();
            events.WaitEvent();
            waited = true;
            retries = 0;
        } else if (!waited || IsClientReady()) {
            Tick();
            waited = false;
            WaitForFrameEnd();
        } else {
            // Active again but the client cannot draw yet (typically a lost device):
            // tell the listeners again; the fourth failure in a row ends the loop.
            if (++retries > kMaxReactivationNotices)
                break;
            NotifyActive(true);
        }
    }
    return exitCode;
}

void cApplication::WaitForFrameEnd()
{
    if (m_frameCap <= 0)
        return;
    const double now = Now();
    const double frameEnd = m_frameStart + 1.0 / m_frameCap;
    if (m_frameStarted && now < frameEnd) {
        SleepFor(frameEnd - now);
        // The next frame begins when this one should have ended, so oversleeping
        // is made up and the rate stays at the cap.
        m_frameStart = frameEnd;
    } else {
        // The first frame, or one that overran (or waited for events): the schedule
        // starts again from now.
        m_frameStart = now;
    }
    m_frameStarted = true;
}
