#include "platform/SdlEventObserver.h"

namespace {
// Main thread only, like the pump itself.
SdlEventObserver g_observer = nullptr;
}

void SetSdlEventObserver(SdlEventObserver observer)
{
    g_observer = observer;
}

void NotifySdlEventObserver(const SDL_Event& event)
{
    if (g_observer)
        g_observer(event);
}
