#include "input/InputState.h"

#include "input/InputHost.h"
#include "platform/Joysticks.h"

#include <algorithm>

namespace {

constexpr uint8_t kDown = 0x80;
constexpr uint8_t kBackspace = 0x0E;
constexpr char16_t kBackspaceCharacter = u'\b';

bool EitherDown(const sInputRecord& keyboard, int first, int second)
{
    return keyboard.IsDown(first) || keyboard.IsDown(second);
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
    m_typedText.swap(m_pendingText);
    m_pendingText.clear();
    m_keyboard.Advance();
    std::copy(std::begin(m_keysDown), std::end(m_keysDown), m_keyboard.current.begin());
    m_summary.Advance();
    m_summary.current[SUMMARY_ENTER] = EitherDown(m_keyboard, 0x1C, 0x9C);
    m_summary.current[SUMMARY_ALT] = EitherDown(m_keyboard, 0x38, 0xB8);
    m_summary.current[SUMMARY_CTRL] = EitherDown(m_keyboard, 0x1D, 0x9D);
    m_summary.current[SUMMARY_SHIFT] = EitherDown(m_keyboard, 0x2A, 0x36);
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
    if (!host)
        return;
    const sMousePosition& position = host->GetMousePosition();
    m_cursorX = static_cast<float>(position.x);
    m_cursorY = static_cast<float>(position.y);
}

bool cInputState::GetTypedText(WideString& text) const
{
    text = m_typedText;
    return !text.empty();
}
