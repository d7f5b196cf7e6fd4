/*
 * Joins the portable application shell to a real window and offers the application to the
 * graphics, sound, input and framework layers. Registration happens during static initialization,
 * while the application itself is made when a layer first asks for it. Once CreateMainWindow has
 * succeeded, RunLoop feeds the window's events through the base class's message loop, which calls
 * back into HandleEvent; that updates the state kept here and invokes the delegates the game has
 * set. When the loop is over, OnLoopEnded stops the worker threads before the window is hidden.
 */
#include "app/Win32Application.h"

#include "core/Logger.h"
#include "core/Thread.h"

#include <thread>

namespace {

// The application as each layer below sees it, made on first use like any singleton.
template <class Host>
Host* ApplicationAsHost(bool create)
{
    // With create false a caller can ask for the application without bringing it into being, and
    // gets null when there is none yet.
    if (!create && !cWin32Application::Exists())
        return nullptr;
    return cWin32Application::Instance();
}

// Returns a value only so that initializing a global can run it. It hands over functions, not
// objects, so no application is constructed this early.
bool RegisterHosts()
{
    cGraphicsHost::Register(&ApplicationAsHost<cGraphicsHost>);
    cSoundHost::Register(&ApplicationAsHost<cSoundHost>);
    cInputHost::Register(&ApplicationAsHost<cInputHost>);
    cFrameworkHost::Register(&ApplicationAsHost<cFrameworkHost>);
    return true;
}

// The layers below reach the application from the start, wherever it is linked in.
[[maybe_unused]] const bool g_hostsRegistered = RegisterHosts();
} // namespace

cWin32Application::cWin32Application() : m_start(std::chrono::steady_clock::now())
{
}

cWin32Application::~cWin32Application()
{
    // The destructor's body runs before the members are destroyed, so the delegates are let go
    // while the window member still exists.
    m_closeCallback.Release();
    m_leftDownCallback.Release();
    m_leftUpCallback.Release();
    m_mouseMoveCallback.Release();
    for (cDelegateRef& callback : m_doubleClickCallbacks)
        callback.Release();
}

double cWin32Application::Now()
{
    // Each reading of the clock gives up the rest of the thread's time slice, so avoid calling
    // this in tight loops or to time short stretches of work.
    std::this_thread::yield();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

void cWin32Application::SleepFor(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void cWin32Application::OnActivationChanged()
{
    // Desktop composition has nothing to switch on this platform.
}

void cWin32Application::SetDwmComposition(bool)
{
}

bool cWin32Application::ClaimSingleInstance(const std::string& className, const std::string& userFolder)
{
    // The tests run in order: a lock already held is not taken again, and a lock failure already
    // on record lets the game start without one. The callback given to Acquire only posts a
    // request; the window is restored when HandleEvent meets the RaiseRequest event.
    return m_singleInstance.IsHeld() || !m_singleInstance.LockFailure().empty() ||
           m_singleInstance.Acquire(userFolder, className + "my_project", [] { cPlatformWindow::PostRaiseRequest(); });
}

bool cWin32Application::CreateMainWindow(const cLaunchParams& params, const std::string& className,
                                         const std::string& title, const std::string& userFolder)
{
    m_launchParams = params;
    // Claimed before the window is created, so a refused second instance never shows one. That
    // refusal returns false without a log line here, unlike a failed window.
    if (params.singleInstance && !ClaimSingleInstance(className, userFolder))
        return false;
    std::string failure;
    m_window = cPlatformWindow::Create(className, title, failure);
    if (!m_window) {
        LOG_ERROR("Creation window failed. HR: %s", failure.c_str());
        return false;
    }
    m_screenWidth = m_window->ScreenWidth();
    m_screenHeight = m_window->ScreenHeight();
    m_cursor = cPlatformWindow::ArrowCursor();
    m_window->Show();
    return true;
}

bool cWin32Application::SetWindowMode(int x, int y, int width, int height, bool fullscreen)
{
    if (m_window)
        m_window->SetMode(x, y, width, height, fullscreen);
    // The mode is recorded even without a window. The client rectangle starts at 0, 0 whatever the
    // position: a window of 800 by 600 at 100, 50 is kept as 0, 0, 800, 600.
    m_fullscreen = fullscreen;
    m_clientRect = sClientRect{0, 0, width, height};
    return true;
}

cPlatformCursor* cWin32Application::SetCursor(cPlatformCursor* cursor)
{
    // The previous cursor is returned so that the caller can put it back later; after
    // CreateMainWindow the first one returned is the arrow.
    cPlatformCursor* previous = m_cursor;
    m_cursor = cursor;
    if (m_window)
        m_window->SetCursor(cursor);
    return previous;
}

void cWin32Application::SetDoubleClickCallback(int index, const cDelegateRef& callback)
{
    // The index is the mouse button, 0 to 2, as HandleEvent looks it up; others are ignored.
    if (index >= 0 && index < 3)
        m_doubleClickCallbacks[index] = callback;
}

void cWin32Application::SetLeftButtonCallbacks(const cDelegateRef& down, const cDelegateRef& up)
{
    m_leftDownCallback = down;
    m_leftUpCallback = up;
}

void cWin32Application::SetTitle(const std::string& utf8Title)
{
    if (m_window)
        m_window->SetTitle(utf8Title);
}

void cWin32Application::SetTitleWide(const WideString& title)
{
    SetTitle(WideToUtf8(title));
}

bool cWin32Application::IsForeground() const
{
    // Stricter than IsActive, which only repeats the last activation recorded: the window must
    // also have the focus now.
    return IsActive() && m_window && m_window->HasFocus();
}

void cWin32Application::HandleEvent(const sWindowEvent& event)
{
    // Quit has no case here because both the message loop and DriveFrame take it before calling
    // this.
    switch (event.type) {
    case eWindowEventType::CloseRequest:
        if (m_closeCallback.get()) {
            // The window stays: the callback decides (it may ask the player first).
            m_closeCallback->Invoke(IsQuitting() ? 1 : 0);
        } else if (m_window) {
            m_window->Hide();
            m_window->PostQuit(0);
        } else {
            RequestQuit();
        }
        break;
    case eWindowEventType::Terminate:
        // No question: the caller saves what the player has once the loop is over.
        LOG_MESSAGE("A termination signal arrived: the game quits");
        if (m_window) {
            m_window->Hide();
            m_window->PostQuit(0);
        } else {
            RequestQuit();
        }
        break;
    case eWindowEventType::Activate:
        // A real change makes SetActive tell the listeners and restart the frame clock, so the
        // first Tick afterwards gets a step of 0 instead of the time spent away.
        if (!IsActive())
            SetActive(true);
        break;
    case eWindowEventType::Deactivate:
        if (IsActive())
            SetActive(false);
        break;
    case eWindowEventType::MouseMove:
        m_mousePosition = sMousePosition{event.x, event.y};
        // The delegate receives the address of the member, which the next move overwrites.
        InvokeDelegate(m_mouseMoveCallback, reinterpret_cast<DelegateWord>(&m_mousePosition));
        break;
    case eWindowEventType::LeftButtonDown:
    case eWindowEventType::LeftButtonUp: {
        // This position lives only for the length of the call, so a callback must copy what it
        // wants to keep.
        sMousePosition position{event.x, event.y};
        const cDelegateRef& callback =
            event.type == eWindowEventType::LeftButtonDown ? m_leftDownCallback : m_leftUpCallback;
        InvokeDelegate(callback, reinterpret_cast<DelegateWord>(&position));
        break;
    }
    case eWindowEventType::DoubleClick:
        if (event.button >= 0 && event.button < 3)
            InvokeDelegate(m_doubleClickCallbacks[event.button], event.button);
        break;
    case eWindowEventType::RaiseRequest:
        if (m_window)
            m_window->Restore();
        break;
    default:
        break;
    }
}

int cWin32Application::RunLoop()
{
    // Without a window there is no queue to read, so Run ends at once with 0 and the client is
    // never updated.
    return m_window ? RunMessageLoop(*m_window) : 0;
}

void cWin32Application::OnLoopEnded()
{
    // Workers may touch the window and the singletons: stop them while both still exist.
    StopAllThreads();
    if (m_window)
        m_window->Hide();
}

void QuitApplication()
{
    // The flag is tested at the top of the message loop, so an event or frame in progress is
    // finished first. Instance makes the application if none exists yet.
    cWin32Application::Instance()->Quit();
}
