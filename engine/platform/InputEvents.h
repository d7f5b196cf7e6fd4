// Raw keyboard and mouse events in the engine's terms, delivered on the main thread
// as the window's event queue is pumped. Keys carry the classic set-1 scan codes
// (0x01 Esc, 0x1C Enter, 0x9C keypad Enter, 0xC8 Up, ...); mouse buttons are
// numbered 0 left, 1 right, 2 middle, 3 fourth.
#pragma once

#include <cstdint>
#include <string>

enum class eInputEventType
{
    KeyDown,
    KeyUp,
    Text,         // UTF-8 text produced by the last key pressed
    MouseButtonDown,
    MouseButtonUp,
    MouseMotion,  // relative motion; also sent with no motion when the cursor enters or leaves
    MouseWheel,   // 120 units per notch, positive away from the user
};

struct sInputEvent
{
    eInputEventType type = eInputEventType::KeyDown;
    uint8_t scanCode = 0;  // 0: a key without a code
    bool repeat = false;   // a key-down from auto-repeat
    int button = -1;
    int dx = 0;
    int dy = 0;
    int wheel = 0;
    bool inside = true;    // the cursor is over the window's client area
    std::string text;
};

class cInputEventListener
{
public:
    virtual ~cInputEventListener() = default;
    virtual void OnInputEvent(const sInputEvent& event) = 0;
};

// The one listener of the window's input events; null stops the delivery.
void SetInputEventListener(cInputEventListener* listener);
cInputEventListener* GetInputEventListener();

// The desktop applies a left-handed button mapping before events reach programs.
bool SystemSwapsMouseButtons();
