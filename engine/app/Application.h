// The portable half of the application shell: the frame clock with its carry and
// clamp, activation and its listeners, quit, the message loop's rules and the
// frame cap that keeps an idle game from running flat out. The
// game drives through cApplicationClient and nothing else.
#pragma once

#include "core/Delegate.h"

#include <vector>

class cWindowEventSource;
struct sWindowEvent;

class cApplicationClient
{
public:
    virtual ~cApplicationClient() = default;
    virtual bool IsReady() = 0;             // can a frame be drawn now
    virtual bool Update(float dt) = 0;      // false asks the shell to quit
    virtual void Idle() {}                  // one step while the window is inactive
    virtual int Render() = 0;               // draws and presents one frame
};

class cApplication
{
public:
    static constexpr float kMaxFrameStep = 0.1f;

    cApplication() = default;
    virtual ~cApplication() = default;

    virtual double Now() = 0;               // seconds from a monotonic clock
    virtual void SleepFor(double seconds) = 0;
    virtual void OnActivationChanged() {}

    int Run(cApplicationClient* client);
    // A caller drives the frames instead of Run (a scripted player, a benchmark):
    // BeginDriven, then DriveFrame once a frame, then EndDriven for Run's result.
    void BeginDriven(cApplicationClient* client);
    // Handles every waiting event, then updates the client by exactly dt, whatever the
    // clock says, and draws only when asked; false once the game asked to quit.
    bool DriveFrame(float dt, bool draw);
    // Of the last driven frame, the seconds its update took: a driver's split of a frame.
    double LastDrivenUpdateSeconds() const { return m_drivenUpdateSeconds; }
    int EndDriven();
    bool Quit();
    int Tick(double time = 0.0);
    void IdleTick();
    void SetActive(bool active);
    void NotifyActive(bool active);
    void AddListener(const cDelegateRef& listener);
    void RemoveListener(const cDelegateRef& listener);
    // Frames finished early sleep out the rest of 1 / framesPerSecond; 0 never sleeps.
    void SetFrameCap(int framesPerSecond) { m_frameCap = framesPerSecond; }

    bool IsActive() const { return m_active; }
    bool IsQuitting() const { return m_quit; }
    bool IsRunning() const { return m_running; }
    bool IsClientReady() const { return m_client && m_client->IsReady(); }
    int GetOrientation() const { return m_orientation; }
    double LastTime() const { return m_lastTime; }
    double Carry() const { return m_carry; }

protected:
    // The loop itself, run between Run's set-up and clean-up.
    virtual int RunLoop() = 0;
    // Where a driven frame reads its events; none by default.
    virtual cWindowEventSource* EventSource() { return nullptr; }
    // After the last frame, run or driven, before the client is let go.
    virtual void OnLoopEnded() {}
    // The message loop over an event queue; HandleEvent dispatches each event.
    int RunMessageLoop(cWindowEventSource& events);
    virtual void HandleEvent(const sWindowEvent& event) = 0;
    void RequestQuit();

private:
    void WaitForFrameEnd();

    cApplicationClient* m_client = nullptr;
    std::vector<cDelegateRef> m_listeners;
    bool m_active = false;
    double m_lastTime = 0.0;
    double m_carry = 0.0;
    bool m_quit = false;
    bool m_running = false;
    bool m_resync = true;
    int m_orientation = 0;
    int m_frameCap = 0;
    // The code of the queue's end seen by a driven frame.
    int m_drivenExitCode = 0;
    double m_drivenUpdateSeconds = 0.0;
    // When the current frame began; unset before the first.
    double m_frameStart = 0.0;
    bool m_frameStarted = false;
};
