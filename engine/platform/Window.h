// The main window and its event queue (SDL2 underneath). Window-system messages
// arrive as sWindowEvent; activation is reported as gained or lost, already
// combining input focus and minimising.
#pragma once

#include <memory>
#include <string>

enum class eWindowEventType
{
    None,
    Quit,          // the queue's end (the window was destroyed); code holds the exit code
    CloseRequest,  // the user asked to close the window
    Activate,      // focus gained while not minimised
    Deactivate,    // focus lost or minimised
    MouseMove,
    LeftButtonDown,
    LeftButtonUp,
    DoubleClick,   // button: 0 left, 1 middle, 2 right
    RaiseRequest,  // a later start of the program asked this one to come forward
    Terminate,     // a termination signal: the loop ends without asking the player
    Other,
};

struct sWindowEvent
{
    eWindowEventType type = eWindowEventType::None;
    int x = 0;
    int y = 0;
    int button = 0;
    int code = 0;
};

// What the message loop reads: removes waiting events, or blocks until one arrives.
class cWindowEventSource
{
public:
    virtual ~cWindowEventSource() = default;
    virtual bool PollEvent(sWindowEvent& event) = 0;
    virtual void WaitEvent() = 0;
};

class cPlatformCursor;

class cPlatformWindow : public cWindowEventSource
{
public:
    // Creates a hidden window with an OpenGL-capable surface; null (and a reason) on failure.
    static std::unique_ptr<cPlatformWindow> Create(const std::string& className, const std::string& title,
                                                   std::string& failure);
    ~cPlatformWindow() override;

    bool PollEvent(sWindowEvent& event) override;
    void WaitEvent() override;

    void SetTitle(const std::string& utf8Title);
    // Windowed at (x, y) with a client area of width x height, or borderless full screen.
    void SetMode(int x, int y, int width, int height, bool fullscreen);
    // The size of the picture the graphics device shows in the window, stretched to fit
    // with its proportions kept: mouse positions are reported in its pixels.
    void SetPictureSize(int width, int height);
    // A point of that picture in the window's own pixels (unchanged while no picture is shown).
    void PictureToWindow(int& x, int& y) const;
    void Show();
    void Hide();
    void Restore();   // un-minimise, show and raise
    bool IsShown() const;
    bool HasFocus() const;
    int ScreenWidth() const;
    int ScreenHeight() const;
    // Ends the event queue: the loop sees a Quit event with this code.
    void PostQuit(int code);
    // Safe from any thread, also before a window exists (then it does nothing).
    static void PostRaiseRequest();

    // A modal box in the window system's own style, for what the player must read when the
    // game's own screens cannot be shown. Returns once it is closed; false (with the reason)
    // when none could be shown.
    bool ShowErrorBox(const std::string& title, const std::string& text, std::string& failure) const;

    // The cursor shown over the window; null hides it. Returns the previous one.
    cPlatformCursor* SetCursor(cPlatformCursor* cursor);
    static cPlatformCursor* ArrowCursor();

    // For the graphics layer: the native window object.
    void* NativeHandle() const;

private:
    cPlatformWindow() = default;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
