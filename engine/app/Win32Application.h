// The application singleton: the main window, its event handling, the single-
// instance guard, the cursor, the window callbacks and the monotonic clock. It is the
// host that graphics, sound, input and the framework reach through their interfaces.
#pragma once

#include "app/Application.h"
#include "core/Singleton.h"
#include "core/TextConversion.h"
#include "framework/FrameworkHost.h"
#include "graphics/GraphicsHost.h"
#include "input/InputHost.h"
#include "platform/SingleInstance.h"
#include "platform/Window.h"
#include "sound/SoundHost.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the entry point hands to the game's main function.
struct cLaunchParams
{
    int showCommand = 1;
    std::string commandLine;
    bool singleInstance = true;
    // Whether the entry found game data, and the folders it looked in.
    bool hasGameData = true;
    std::vector<std::string> searchedDataFolders;
    // A seed for the random generator that replays a game (scripted runs); without one
    // the calendar time seeds it.
    std::optional<uint32_t> randomSeed;
};

struct sClientRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class cWin32Application : public cApplication,
                          public cGraphicsHost,
                          public cSoundHost,
                          public cInputHost,
                          public cFrameworkHost,
                          public SingletoneBase,
                          public cSingleton<cWin32Application>
{
public:
    cWin32Application();
    ~cWin32Application() override;

    double Now() override;
    void SleepFor(double seconds) override;
    void OnActivationChanged() override;
    void AddListener(const cDelegateRef& listener) override { cApplication::AddListener(listener); }
    void RemoveListener(const cDelegateRef& listener) override { cApplication::RemoveListener(listener); }
    int GetOrientation() const override { return cApplication::GetOrientation(); }
    bool Quit() override { return cApplication::Quit(); }

    // Takes the single-instance lock of the per-user folder (of a folder of the run when
    // that is empty); false when another copy on that folder holds it, which is then asked
    // to come forward. Holding it already counts as taking it, and so does a lock that
    // cannot be taken: the game then runs without one.
    bool ClaimSingleInstance(const std::string& className, const std::string& userFolder);
    // How the claim went: why the game runs without its lock, whether a copy of another
    // account may run on the same folder, or whether the copy that keeps it out was asked
    // to come forward.
    const cSingleInstance& SingleInstance() const { return m_singleInstance; }
    // Creates the main window unless another instance runs (claimed as above when the
    // parameters ask for a single instance).
    bool CreateMainWindow(const cLaunchParams& params, const std::string& className, const std::string& title,
                          const std::string& userFolder);
    bool SetWindowMode(int x, int y, int width, int height, bool fullscreen) override;
    void SetDwmComposition(bool enable) override;
    cPlatformCursor* SetCursor(cPlatformCursor* cursor) override;
    void SetCloseCallback(const cDelegateRef& callback) override { m_closeCallback = callback; }
    const cDelegateRef& GetCloseCallback() const override { return m_closeCallback; }
    void SetDoubleClickCallback(int index, const cDelegateRef& callback) override;
    void SetLeftButtonCallbacks(const cDelegateRef& down, const cDelegateRef& up);
    // Told every mouse move, with a pointer to the stored mouse position.
    void SetMouseMoveCallback(const cDelegateRef& callback) { m_mouseMoveCallback = callback; }
    void SetTitle(const std::string& utf8Title);
    void SetTitleWide(const WideString& title);
    bool IsForeground() const;

    cPlatformWindow* GetWindow() const override { return m_window.get(); }
    const sMousePosition& GetMousePosition() const override { return m_mousePosition; }
    // The desktop's size in pixels when the window was made; 0 before.
    int GetScreenWidth() const { return m_screenWidth; }
    int GetScreenHeight() const { return m_screenHeight; }
    const sClientRect& GetClientRect() const { return m_clientRect; }
    bool IsFullscreen() const { return m_fullscreen; }

    void HandleEvent(const sWindowEvent& event) override;

protected:
    int RunLoop() override;
    cWindowEventSource* EventSource() override { return m_window.get(); }
    void OnLoopEnded() override;

private:
    cLaunchParams m_launchParams;
    std::unique_ptr<cPlatformWindow> m_window;
    // After the window: destroyed first, so that its listener thread has stopped posting
    // raise requests before the window shuts the event queue down.
    cSingleInstance m_singleInstance;
    cPlatformCursor* m_cursor = nullptr;
    sClientRect m_clientRect;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    bool m_fullscreen = false;
    sMousePosition m_mousePosition;
    std::chrono::steady_clock::time_point m_start;
    cDelegateRef m_closeCallback;
    cDelegateRef m_leftDownCallback;
    cDelegateRef m_leftUpCallback;
    cDelegateRef m_mouseMoveCallback;
    cDelegateRef m_doubleClickCallbacks[3];
};

// Quits the application singleton; the target of the "quit" function delegate.
void QuitApplication();
