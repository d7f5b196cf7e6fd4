#include "platform/Window.h"

#include "platform/DisplayLoss.h"
#include "platform/PictureFit.h"
#include "platform/PlatformLog.h"
#include "platform/SdlEventObserver.h"
#include "platform/TerminationWatch.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <string>

class cPlatformCursor
{
public:
    explicit cPlatformCursor(SDL_Cursor* cursor) : sdlCursor(cursor) {}
    SDL_Cursor* sdlCursor;
};

namespace {

// How long a termination signal waits for the main loop to read it, and then for the quit
// (the exit save among it) to end the process, before the game is ended.
constexpr int kTerminationGraceMilliseconds = 2000;
constexpr int kTerminationQuitMilliseconds = 10000;

// Event types of our own, registered once: the quit message and the raise request.
std::atomic<Uint32> g_quitEventType{0};
std::atomic<Uint32> g_raiseEventType{0};

void RegisterOwnEvents()
{
    if (g_quitEventType.load() != 0)
        return;
    const Uint32 first = SDL_RegisterEvents(2);
    if (first == static_cast<Uint32>(-1))
        return;
    g_raiseEventType = first + 1;
    g_quitEventType = first;
}

bool PushOwnEvent(Uint32 type, int code)
{
    if (type == 0 || !SDL_WasInit(SDL_INIT_EVENTS))
        return false;
    SDL_Event event{};
    event.type = type;
    event.user.code = code;
    return SDL_PushEvent(&event) == 1;
}

int ButtonIndex(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_MIDDLE: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    default: return -1;
    }
}

// SDL falls back to drivers that show nothing when no display can be opened; those
// count only when they were asked for (tests and benchmarks ask for "offscreen").
bool HasUsableDisplay()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver)
        return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy")
        return true;
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return requested && SDL_strcasestr(requested, driver) != nullptr;
}

} // namespace

struct cPlatformWindow::Impl
{
    SDL_Window* window = nullptr;
    cPlatformCursor* cursor = nullptr;
    // What the queue has told so far, read in its order rather than from the window's
    // flags, which may already describe a later event.
    bool focused = false;
    bool minimised = false;
    // The size of the picture shown in the window; 0 while none is (then no mapping).
    int pictureWidth = 0;
    int pictureHeight = 0;

    bool Translate(const SDL_Event& sdl, sWindowEvent& event);
    void ToPicture(int& x, int& y) const;
};

void cPlatformWindow::Impl::ToPicture(int& x, int& y) const
{
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    AreaToPicture(FitPicture(pictureWidth, pictureHeight, width, height), pictureWidth, pictureHeight, x, y);
}

bool cPlatformWindow::Impl::Translate(const SDL_Event& sdl, sWindowEvent& event)
{
    event = sWindowEvent{};
    event.type = eWindowEventType::Other;
    if (sdl.type == g_quitEventType.load() && sdl.type != 0) {
        event.type = eWindowEventType::Quit;
        event.code = sdl.user.code;
        return true;
    }
    if (sdl.type == g_raiseEventType.load() && sdl.type != 0) {
        event.type = eWindowEventType::RaiseRequest;
        return true;
    }
    switch (sdl.type) {
    case SDL_QUIT: // a termination signal (SIGINT, SIGTERM): quits without asking
        AcknowledgeTermination();
        event.type = eWindowEventType::Terminate;
        break;
    case SDL_WINDOWEVENT:
        switch (sdl.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            event.type = eWindowEventType::CloseRequest;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused = true;
            if (!minimised)
                event.type = eWindowEventType::Activate;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            minimised = false;
            if (focused)
                event.type = eWindowEventType::Activate;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused = false;
            event.type = eWindowEventType::Deactivate;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised = true;
            event.type = eWindowEventType::Deactivate;
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEMOTION:
        event.type = eWindowEventType::MouseMove;
        event.x = sdl.motion.x;
        event.y = sdl.motion.y;
        ToPicture(event.x, event.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int index = ButtonIndex(sdl.button.button);
        event.x = sdl.button.x;
        event.y = sdl.button.y;
        ToPicture(event.x, event.y);
        event.button = index;
        // As with a window class that takes double clicks: the second press of a
        // pair is reported as a double click instead of a press.
        if (sdl.type == SDL_MOUSEBUTTONDOWN && index >= 0 && sdl.button.clicks >= 2 && sdl.button.clicks % 2 == 0)
            event.type = eWindowEventType::DoubleClick;
        else if (index == 0)
            event.type = sdl.type == SDL_MOUSEBUTTONDOWN ? eWindowEventType::LeftButtonDown
                                                         : eWindowEventType::LeftButtonUp;
        break;
    }
    default:
        break;
    }
    return true;
}

std::unique_ptr<cPlatformWindow> cPlatformWindow::Create(const std::string& className, const std::string& title,
                                                         std::string& failure)
{
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", className.c_str(), 1);
    // Only the window's close button or a termination signal closes: never an implicit quit.
    // SDL's own SIGINT and SIGTERM handlers only queue SDL_QUIT for the loop to read.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        failure = SDL_GetError();
        return nullptr;
    }
    if (!HasUsableDisplay()) {
        failure = "no usable display (DISPLAY and WAYLAND_DISPLAY name none that could be opened; "
                  "set SDL_VIDEODRIVER=offscreen to run without one)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Xlib would end the process through exit() and its hooks over the dead connection.
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
        WatchForDisplayLoss();
    RegisterOwnEvents();
    // A main loop stuck in one frame never reads SDL's quit request, and a quit can hang.
    if (!StartTerminationWatch(kTerminationGraceMilliseconds, kTerminationQuitMilliseconds))
        PLATFORM_LOG_WARNING("The termination signals cannot be watched: a game stuck in one frame ends only when killed");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 480,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        failure = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<cPlatformWindow> result(new cPlatformWindow());
    result->m_impl = std::make_unique<Impl>();
    result->m_impl->window = window;
    result->m_impl->focused = (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    return result;
}

cPlatformWindow::~cPlatformWindow()
{
    if (m_impl && m_impl->window) {
        SDL_DestroyWindow(m_impl->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

bool cPlatformWindow::PollEvent(sWindowEvent& event)
{
    SDL_Event sdl;
    if (SDL_PollEvent(&sdl) != 1)
        return false;
    NotifySdlEventObserver(sdl);
    return m_impl->Translate(sdl, event);
}

void cPlatformWindow::WaitEvent()
{
    SDL_WaitEvent(nullptr);
}

void cPlatformWindow::SetTitle(const std::string& utf8Title)
{
    SDL_SetWindowTitle(m_impl->window, utf8Title.c_str());
}

bool cPlatformWindow::ShowErrorBox(const std::string& title, const std::string& text, std::string& failure) const
{
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), m_impl->window) == 0)
        return true;
    failure = SDL_GetError();
    return false;
}

void cPlatformWindow::SetMode(int x, int y, int width, int height, bool fullscreen)
{
    SDL_Window* window = m_impl->window;
    if (fullscreen) {
        // Covering the display first keeps the window full screen where no window
        // manager carries out the switch.
        SDL_Rect display;
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &display) == 0) {
            SDL_SetWindowBordered(window, SDL_FALSE);
            SDL_SetWindowSize(window, display.w, display.h);
            SDL_SetWindowPosition(window, display.x, display.y);
        }
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_SetWindowAlwaysOnTop(window, SDL_TRUE);
    } else {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowAlwaysOnTop(window, SDL_FALSE);
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, width, height);
        SDL_SetWindowPosition(window, x, y);
    }
    SDL_ShowWindow(window);
}

void cPlatformWindow::SetPictureSize(int width, int height)
{
    m_impl->pictureWidth = width;
    m_impl->pictureHeight = height;
}

void cPlatformWindow::PictureToWindow(int& x, int& y) const
{
    const Impl& impl = *m_impl;
    if (impl.pictureWidth <= 0 || impl.pictureHeight <= 0)
        return;
    int width = 0, height = 0;
    SDL_GetWindowSize(impl.window, &width, &height);
    PictureToArea(FitPicture(impl.pictureWidth, impl.pictureHeight, width, height), impl.pictureWidth,
                  impl.pictureHeight, x, y);
}

void cPlatformWindow::Show()
{
    SDL_ShowWindow(m_impl->window);
}

void cPlatformWindow::Hide()
{
    SDL_HideWindow(m_impl->window);
}

void cPlatformWindow::Restore()
{
    SDL_RestoreWindow(m_impl->window);
    SDL_ShowWindow(m_impl->window);
    SDL_RaiseWindow(m_impl->window);
}

bool cPlatformWindow::IsShown() const
{
    return (SDL_GetWindowFlags(m_impl->window) & SDL_WINDOW_SHOWN) != 0;
}

bool cPlatformWindow::HasFocus() const
{
    return (SDL_GetWindowFlags(m_impl->window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

int cPlatformWindow::ScreenWidth() const
{
    SDL_DisplayMode mode;
    return SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.w : 0;
}

int cPlatformWindow::ScreenHeight() const
{
    SDL_DisplayMode mode;
    return SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.h : 0;
}

void cPlatformWindow::PostQuit(int code)
{
    PushOwnEvent(g_quitEventType.load(), code);
}

void cPlatformWindow::PostRaiseRequest()
{
    PushOwnEvent(g_raiseEventType.load(), 0);
}

cPlatformCursor* cPlatformWindow::SetCursor(cPlatformCursor* cursor)
{
    cPlatformCursor* previous = m_impl->cursor;
    m_impl->cursor = cursor;
    if (cursor && cursor->sdlCursor) {
        SDL_SetCursor(cursor->sdlCursor);
        SDL_ShowCursor(SDL_ENABLE);
    } else {
        SDL_ShowCursor(SDL_DISABLE);
    }
    return previous;
}

cPlatformCursor* cPlatformWindow::ArrowCursor()
{
    static cPlatformCursor arrow(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
    return &arrow;
}

void* cPlatformWindow::NativeHandle() const
{
    return m_impl->window;
}
