/*
 * Builds SDL events by hand and pushes them on SDL's queue, so that they leave through the same
 * pump as a user's input. Mouse positions are turned from picture into window pixels first,
 * because the window's translation maps them back the other way.
 */
#include "platform/InjectedInput.h"

#include "platform/SdlScanCodes.h"
#include "platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

SDL_Window* SdlWindowOf(const cPlatformWindow& window)
{
    return static_cast<SDL_Window*>(window.NativeHandle());
}

} // namespace

void InjectMouseMove(const cPlatformWindow& window, int x, int y)
{
    window.PictureToWindow(x, y);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(SdlWindowOf(window));
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

void InjectLeftButton(const cPlatformWindow& window, int x, int y, bool down)
{
    window.PictureToWindow(x, y);
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(SdlWindowOf(window));
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // A count of 1 keeps this a plain press: the window's translation reports even counts from 2
    // up as double clicks.
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

bool InjectKey(const cPlatformWindow& window, uint8_t scanCode, bool down)
{
    // Searches the scan code table backwards; where several SDL codes share a scan code, the
    // lowest wins. SDL's code 0 means an unknown key, hence the start at 1.
    int sdlCode = 1;
    while (sdlCode < SDL_NUM_SCANCODES && ScanCodeFromSdl(sdlCode) != scanCode)
        ++sdlCode;
    // Scan code 0 marks keys without a code, so the loop may well have stopped at one of those.
    if (scanCode == 0 || sdlCode == SDL_NUM_SCANCODES)
        return false;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(SdlWindowOf(window));
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(sdlCode);
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    return SDL_PushEvent(&event) == 1;
}

void InjectText(const cPlatformWindow& window, const std::string& utf8)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = SDL_GetWindowID(SdlWindowOf(window));
    // The last byte stays zero from the initialisation and ends the text; what does not fit before
    // it is cut off.
    const size_t length = std::min(utf8.size(), sizeof event.text.text - 1);
    std::memcpy(event.text.text, utf8.data(), length);
    SDL_PushEvent(&event);
}

void UseHeadlessDrivers()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
}
