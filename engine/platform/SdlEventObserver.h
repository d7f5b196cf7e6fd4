// Platform-internal: every SDL event the main thread pumps from the window's queue
// is shown to one observer before it is translated into a window event.
#pragma once

#include <SDL.h>

using SdlEventObserver = void (*)(const SDL_Event& event);

void SetSdlEventObserver(SdlEventObserver observer);
void NotifySdlEventObserver(const SDL_Event& event);
