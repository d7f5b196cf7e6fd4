// The input state of keyboard, mouse and joysticks, read once per frame from the
// window's input events. Every device keeps this frame's state beside the last
// frame's (sInputRecord), so that readers see presses and releases as differences;
// a key or button pressed at any moment since the last read counts as down in the
// next one, so a tap shorter than a frame is never lost. Keys are indexed by their
// set-1 scan code; the summary record holds 0 Enter, 1 Alt, 2 Ctrl, 3 Shift
// (1 = down) and 255 any key; the mouse record holds 0 left, 1 right, 2 middle,
// 3 fourth button (0x80 = down); joystick records hold buttons 0-31 and 255 any of 0-15.
#pragma once

#include "core/Event.h"
#include "core/TextConversion.h"
#include "input/InputRecord.h"
#include "input/MouseLatch.h"
#include "platform/InputEvents.h"

#include <string>

enum eDoubleClickCode
{
    DOUBLE_CLICK_NONE = 0,
    DOUBLE_CLICK_LEFT = 0x200,
    DOUBLE_CLICK_RIGHT = 0x201,
    DOUBLE_CLICK_MIDDLE = 0x202,
};

class cInputState : public cInputEventListener
{
public:
    static constexpr int kJoystickSlots = 4;
    enum eSummaryByte
    {
        SUMMARY_ENTER = 0,
        SUMMARY_ALT = 1,
        SUMMARY_CTRL = 2,
        SUMMARY_SHIFT = 3,
        SUMMARY_ANY = 255,
    };

    cInputState();
    // One frame's read; dt is not used.
    bool Update(float dt);
    // What was typed between the last two reads, in order, each character once (a
    // held key's characters come as often as the system repeats them); a Backspace
    // press is U+0008 in its place. A key tapped between two frames still counts.
    bool GetTypedText(WideString& text) const;

    // Event entries: the window's input events, the application's double clicks
    // (0 left, 1 middle, 2 right) and activation changes.
    void OnInputEvent(const sInputEvent& event) override;
    void OnDoubleClick(int index);
    void OnActivation(bool active);

    // Left and right are exchanged in the mouse record while set; starts as the desktop says.
    void SetSwapButtons(bool swap) { m_swapButtons = swap; }

    const sInputRecord& GetKeyboard() const { return m_keyboard; }
    const sInputRecord& GetKeyboardSummary() const { return m_summary; }
    const sInputRecord& GetMouse() const { return m_mouse; }
    // Slots 0 to kJoystickSlots - 1; axes in -10..10.
    const sInputRecord& GetJoystick(int slot) const { return m_joysticks[slot]; }
    float GetJoystickX(int slot) const { return m_joystickX[slot]; }
    float GetJoystickY(int slot) const { return m_joystickY[slot]; }
    float GetMouseMotionX() const { return m_motionX; }
    float GetMouseMotionY() const { return m_motionY; }
    float GetMouseWheel() const { return m_wheel; }
    float GetCursorX() const { return m_cursorX; }
    float GetCursorY() const { return m_cursorY; }
    int GetDoubleClickCode() const { return m_doubleClickCode; }
    bool HasChanged() const { return m_anyChanged; }

protected:
    // Called after a mouse event has been queued for the latch.
    virtual void OnMouseQueued() {}
    void SetJoystickCount(int count) { m_joystickCount = count; }
    int GetJoystickCount() const { return m_joystickCount; }
    // The cursor as the application last saw it.
    void UpdateCursor();

    cMouseLatch m_latch;
    // Set by whoever latches mouse events between frames.
    cEvent m_mouseEvent{false, true};

private:
    void UpdateKeyboard();
    void UpdateMouse();
    void UpdateJoysticks();

    sInputRecord m_keyboard{255};
    sInputRecord m_summary{4};
    sInputRecord m_mouse{5};
    sInputRecord m_joysticks[kJoystickSlots] = {sInputRecord(15), sInputRecord(15), sInputRecord(15),
                                                sInputRecord(15)};
    float m_joystickX[kJoystickSlots] = {};
    float m_joystickY[kJoystickSlots] = {};
    int m_joystickCount = 0;
    float m_motionX = 0.0f;
    float m_motionY = 0.0f;
    float m_wheel = 0.0f;
    float m_cursorX = 0.0f;
    float m_cursorY = 0.0f;
    int m_doubleClickCode = DOUBLE_CLICK_NONE;
    bool m_anyChanged = false;
    bool m_swapButtons = false;

    // Gathered from the window's events on the main thread.
    uint8_t m_keysDown[256] = {};
    // Keys pressed since the last read, held or not.
    uint8_t m_keysPressed[256] = {};
    WideString m_pendingText;
    // The frame's share of the pending text.
    WideString m_typedText;
};
