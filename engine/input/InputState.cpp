/*
 * Collects window events as they arrive and turns them into one consistent state per frame. Key
 * and text events go into the m_keysDown, m_keysPressed and m_pendingText buffers, while mouse
 * events go to the latch, which has its own lock. Update then moves all of this into the records
 * that readers see, shifting the old state to previous before writing the new one. Readers
 * therefore see the same values until the next Update.
 */
#include "input/InputState.h"

#include "input/InputHost.h"
#include "platform/Joysticks.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint8_t kDown = 0x80;
constexpr uint8_t kBackspace = 0x0E;
constexpr char16_t kBackspaceCharacter = u'\b';

// Each summary flag stands for a left and a right (or main and keypad) key.
struct sSummaryKeys
{
    int flag;
    int first;
    int second;
};
constexpr sSummaryKeys kSummaryKeys[] = {
    {cInputState::SUMMARY_ENTER, 0x1C, 0x9C},
    {cInputState::SUMMARY_ALT, 0x38, 0xB8},
    {cInputState::SUMMARY_CTRL, 0x1D, 0x9D},
    {cInputState::SUMMARY_SHIFT, 0x2A, 0x36},
};

uint8_t EitherDown(const std::array<uint8_t, 256>& keys, const sSummaryKeys& pair)
{
    return keys[pair.first] != 0 || keys[pair.second] != 0;
}

} // namespace

cInputState::cInputState() : m_swapButtons(SystemSwapsMouseButtons())
{
}

void cInputState::OnInputEvent(const sInputEvent& event)
{
    switch (event.type) {
    case eInputEventType::KeyDown:
        m_keysDown[event.scanCode] = kDown;
        // A repeat must not count as a fresh press: UpdateKeyboard clears the previous byte for
        // each key marked here, so a held key would look newly pressed with every repeat.
        if (!event.repeat)
            m_keysPressed[event.scanCode] = kDown;
        // The system gives no text for Backspace; its repeats are the reader's to pace.
        if (event.scanCode == kBackspace && !event.repeat)
            m_pendingText += kBackspaceCharacter;
        break;
    case eInputEventType::KeyUp:
        m_keysDown[event.scanCode] = 0;
        break;
    case eInputEventType::Text:
        m_pendingText += Utf8ToWide(event.text);
        break;
    // Whatever is not a key or text event is left to the latch, and the mouse thread is notified
    // only once the event is in the queue.
    default:
        m_latch.Queue(event);
        OnMouseQueued();
        break;
    }
}

void cInputState::OnDoubleClick(int index)
{
    static constexpr int kCodes[3] = {DOUBLE_CLICK_LEFT, DOUBLE_CLICK_MIDDLE, DOUBLE_CLICK_RIGHT};
    if (index >= 0 && index < 3)
        m_doubleClickCode = kCodes[index];
}

void cInputState::OnActivation(bool active)
{
    m_latch.SetPaused(!active);
}

bool cInputState::Update(float)
{
    UpdateKeyboard();
    UpdateMouse();
    UpdateJoysticks();
    UpdateCursor();
    m_anyChanged = m_keyboard.changed || m_summary.changed || m_mouse.changed;
    return true;
}

void cInputState::UpdateKeyboard()
{
    // The swap hands over the pending text without copying it; the clear then drops the text of
    // the frame before, which the swap left in m_pendingText.
    m_typedText.swap(m_pendingText);
    m_pendingText.clear();
    m_keyboard.Advance();
    for (size_t key = 0; key < m_keyboard.current.size(); ++key) {
        // A key that went down and up between two reads has m_keysDown 0 but m_keysPressed 0x80,
        // so it reads 0x80 now and 0 in the next frame.
        m_keyboard.current[key] = m_keysDown[key] | m_keysPressed[key];
        // A fresh press means the key went up in between, whatever the last frame saw:
        // taps in two frames running are two presses.
        if (m_keysPressed[key])
            m_keyboard.previous[key] = 0;
    }
    // Cleared only after the loop has used the marks; left standing, they would repeat the press
    // in each later frame.
    std::fill(std::begin(m_keysPressed), std::end(m_keysPressed), uint8_t(0));
    m_summary.Advance();
    for (const sSummaryKeys& pair : kSummaryKeys) {
        // Both sides are worked out from the keyboard record, so a previous byte cleared above
        // counts here too: Enter tapped in two frames running gives current 1 and previous 0 both
        // times. With both Shift keys down, letting one go keeps the flag at 1.
        m_summary.current[pair.flag] = EitherDown(m_keyboard.current, pair);
        m_summary.previous[pair.flag] = EitherDown(m_keyboard.previous, pair);
    }
    m_summary.current[SUMMARY_ANY] =
        std::any_of(m_keyboard.current.begin(), m_keyboard.current.end(), [](uint8_t key) { return key != 0; });
    m_keyboard.UpdateChanged();
    m_summary.UpdateChanged();
}

void cInputState::UpdateMouse()
{
    const sMouseFrame frame = m_latch.TakeFrame();
    m_mouse.Advance();
    for (int button = 0; button < cMouseLatch::kButtons; ++button)
        m_mouse.current[button] = frame.buttons[button];
    // Only the record is exchanged, after Advance; the latch keeps following the physical buttons.
    if (m_swapButtons)
        std::swap(m_mouse.current[0], m_mouse.current[1]);
    // The mouse thread's signal and this frame's own latch both count.
    const bool signalled = m_mouseEvent.Wait(0);
    m_mouse.changed = signalled || frame.changed;
    m_motionX = static_cast<float>(frame.dx);
    m_motionY = static_cast<float>(frame.dy);
    m_wheel = static_cast<float>(frame.wheel);
}

void cInputState::UpdateJoysticks()
{
    for (int slot = 0; slot < m_joystickCount; ++slot) {
        sJoystickReading reading;
        // A slot that cannot be read keeps its axes and record. Advance runs only after a
        // successful read, so previous holds the reading before the latest successful one.
        if (!ReadJoystick(slot, reading))
            continue;
        m_joystickX[slot] = reading.x;
        m_joystickY[slot] = reading.y;
        sInputRecord& record = m_joysticks[slot];
        record.Advance();
        std::copy(std::begin(reading.buttons), std::end(reading.buttons), record.current.begin());
        record.current[255] =
            std::any_of(reading.buttons, reading.buttons + 16, [](uint8_t button) { return button != 0; });
    }
}

void cInputState::UpdateCursor()
{
    const cInputHost* host = cInputHost::Existing();
    // Without a shell the cursor keeps its last position, at first 0, 0.
    if (!host)
        return;
    const sMousePosition& position = host->GetMousePosition();
    m_cursorX = static_cast<float>(position.x);
    m_cursorY = static_cast<float>(position.y);
}

bool cInputState::GetTypedText(WideString& text) const
{
    // The text is copied, not consumed, so several readers in one frame get the same characters.
    // The caller's string is overwritten even when nothing was typed and the result is false.
    text = m_typedText;
    return !text.empty();
}
