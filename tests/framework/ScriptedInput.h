// Drives the engine's input manager as the window would: the events that arrive
// between two frames, then the frame's read. Widgets read the manager as in the game.
#pragma once

#include "input/InputManager.h"

#include <initializer_list>
#include <string>

class cScriptedInput
{
public:
    static constexpr uint8_t kEnter = 0x1C;
    static constexpr uint8_t kEscape = 0x01;
    static constexpr uint8_t kBackspace = 0x0E;

    static cInputManager& Manager() { return *cInputManager::Instance(); }

    // A key going down; with text, the characters it produces.
    static void KeyDown(uint8_t code, const std::string& text = "")
    {
        sInputEvent event;
        event.type = eInputEventType::KeyDown;
        event.scanCode = code;
        Manager().OnInputEvent(event);
        if (!text.empty()) {
            sInputEvent typed;
            typed.type = eInputEventType::Text;
            typed.text = text;
            Manager().OnInputEvent(typed);
        }
    }
    static void KeyUp(uint8_t code)
    {
        sInputEvent event;
        event.type = eInputEventType::KeyUp;
        event.scanCode = code;
        Manager().OnInputEvent(event);
    }
    static void Button(int button, bool down)
    {
        sInputEvent event;
        event.type = down ? eInputEventType::MouseButtonDown : eInputEventType::MouseButtonUp;
        event.button = button;
        Manager().OnInputEvent(event);
    }
    // The frame's read of what arrived since the last one.
    static void Read() { Manager().Update(0.0f); }
    // Every key and button up, and read until nothing is left over for the next test.
    static void ReleaseAll()
    {
        for (int code = 1; code < 256; ++code)
            if (Manager().GetKeyboard().IsDown(code))
                KeyUp(uint8_t(code));
        for (int button = 0; button < 4; ++button)
            Button(button, false);
        for (int frame = 0; frame < 3; ++frame)
            Read();
    }
};
