// The window's SDL input events turned into engine input events for the one
// listener, on the main thread that pumps the queue.
#include "platform/InputEvents.h"
#include "platform/SdlEventObserver.h"
#include "platform/SdlScanCodes.h"

namespace {

// Set together with the SDL observer in SetInputEventListener; null while nobody listens.
cInputEventListener* g_listener = nullptr;

// SDL numbers the middle button 2 and the right one 3, while the engine's events want right before
// middle. The window's own events use yet another order (middle 1, right 2), so the two numberings
// must not be mixed. Translate drops a button that gives -1.
int MouseButton(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    default: return -1;
    }
}

bool InsideWindow(Uint32 windowId, int x, int y)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window)
        return false;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // The far edges are outside: in a window 640 wide, x = 639 is inside and 640 is not.
    return x >= 0 && y >= 0 && x < width && y < height;
}

// Returns false for what the listener is not to see; fields already filled in by then do not
// matter, as ObserveSdlEvent discards the event.
bool Translate(const SDL_Event& sdl, sInputEvent& event)
{
    switch (sdl.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        event.type = sdl.type == SDL_KEYDOWN ? eInputEventType::KeyDown : eInputEventType::KeyUp;
        event.scanCode = ScanCodeFromSdl(sdl.key.keysym.scancode);
        event.repeat = sdl.key.repeat != 0;
        return event.scanCode != 0;
    case SDL_TEXTINPUT:
        event.type = eInputEventType::Text;
        event.text = sdl.text.text;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL also makes mouse events out of touches and marks them with this id.
        if (sdl.button.which == SDL_TOUCH_MOUSEID)
            return false;
        event.type = sdl.type == SDL_MOUSEBUTTONDOWN ? eInputEventType::MouseButtonDown
                                                     : eInputEventType::MouseButtonUp;
        event.button = MouseButton(sdl.button.button);
        event.inside = InsideWindow(sdl.button.windowID, sdl.button.x, sdl.button.y);
        return event.button >= 0;
    case SDL_MOUSEMOTION:
        event.type = eInputEventType::MouseMotion;
        event.dx = sdl.motion.xrel;
        event.dy = sdl.motion.yrel;
        event.inside = InsideWindow(sdl.motion.windowID, sdl.motion.x, sdl.motion.y);
        return true;
    case SDL_MOUSEWHEEL: {
        event.type = eInputEventType::MouseWheel;
        // A flipped wheel reports the opposite sign, which is undone to keep positive away from
        // the user: a flipped y of -2 becomes 2 notches, or 240 units.
        const int notches = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -sdl.wheel.y : sdl.wheel.y;
        event.wheel = notches * 120;
        event.inside = SDL_GetMouseFocus() != nullptr;
        // A purely sideways scroll has no vertical notches and is dropped.
        return event.wheel != 0;
    }
    case SDL_WINDOWEVENT:
        if (sdl.window.event != SDL_WINDOWEVENT_ENTER && sdl.window.event != SDL_WINDOWEVENT_LEAVE)
            return false;
        // Crossing the window's edge is told as motion with dx and dy left at 0; only the inside
        // flag carries news.
        event.type = eInputEventType::MouseMotion;
        event.inside = sdl.window.event == SDL_WINDOWEVENT_ENTER;
        return true;
    default:
        return false;
    }
}

void ObserveSdlEvent(const SDL_Event& sdl)
{
    // A fresh event each time, so that fields a case leaves alone hold their defaults and nothing
    // from the previous event.
    sInputEvent event;
    if (g_listener && Translate(sdl, event))
        g_listener->OnInputEvent(event);
}

} // namespace

void SetInputEventListener(cInputEventListener* listener)
{
    g_listener = listener;
    SetSdlEventObserver(listener ? &ObserveSdlEvent : nullptr);
}

cInputEventListener* GetInputEventListener()
{
    return g_listener;
}

bool SystemSwapsMouseButtons()
{
    // X11 and Wayland apply a left-handed mapping themselves: the events already carry it.
    return false;
}
