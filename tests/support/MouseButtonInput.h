// The mouse buttons and keys as the platform reports them, for tests that click through the
// input manager.
#pragma once

#include "input/InputManager.h"

// A button going down or up inside the window.
inline sInputEvent MouseButtonEvent(int button, bool down)
{
    sInputEvent event;
    event.type = down ? eInputEventType::MouseButtonDown : eInputEventType::MouseButtonUp;
    event.button = button;
    event.inside = true;
    return event;
}

// A press shows in the next read; a release one read later still (the latch keeps a
// button down for the frame in which it went up), so a release is read once here.
inline void SetLeftMouseButton(cInputManager& input, bool down)
{
    input.OnInputEvent(MouseButtonEvent(0, down));
    if (!down)
        input.Update(0.0f);
}

// Every button and key up and the window active, each change read: the input manager
// outlives a test, and a test that ended holding a button would otherwise leave the next
// one's first click unseen.
inline void PutInputAtRest(cInputManager& input)
{
    input.OnActivation(true);
    for (int button = 0; button < cMouseLatch::kButtons; ++button)
        input.OnInputEvent(MouseButtonEvent(button, false));
    for (int key = 0; key < 256; ++key) {
        sInputEvent event;
        event.type = eInputEventType::KeyUp;
        event.scanCode = uint8_t(key);
        input.OnInputEvent(event);
    }
    // The latch keeps a released button down for one more read.
    input.Update(0.0f);
    input.Update(0.0f);
}
