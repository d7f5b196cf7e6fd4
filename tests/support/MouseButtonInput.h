// The first mouse button as the platform reports it, for tests that click through the
// input manager.
#pragma once

#include "input/InputManager.h"

// A press shows in the next read; a release one read later still (the latch keeps a
// button down for the frame in which it went up), so a release is read once here.
inline void SetLeftMouseButton(cInputManager& input, bool down)
{
    sInputEvent event;
    event.type = down ? eInputEventType::MouseButtonDown : eInputEventType::MouseButtonUp;
    event.button = 0;
    event.inside = true;
    input.OnInputEvent(event);
    if (!down)
        input.Update(0.0f);
}
