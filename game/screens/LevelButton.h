// A location of the island map: one model drawn through a 4 x 2 texture atlas, with a
// normal, hover, pressed and disabled look, and a second set once the location is passed.
// Fires "on_click", "on_mouse_down" and "on_mouse_up" with itself.
#pragma once

#include "framework/EmbeddedModelVisual.h"
#include "framework/GameButtonBase.h"
#include "framework/GameObject.h"
#include "framework/NamedSound.h"

#include <cstdint>
#include <string>

class cLevelButton : public cGameObject
{
public:
    cLevelButton(const std::string& name, cGameObject* parent);

    void OnLoaded() override { Restore(); }
    // True only in the pass in which it fired "on_click".
    bool HandleInput() override;
    void OnEnabledChanged() override { UpdateVisualState(); }
    const char* TypeName() const override { return "level_button"; }

    void SetClickSound(const std::string& name) { SetNamedSound(m_clickSound, name, GetName()); }
    void SetPassed(bool passed);
    void UpdateVisualState();

    bool IsHovered() const { return m_hover; }
    bool IsPressed() const { return m_pressed; }
    bool IsPassed() const { return m_passed; }

private:
    cEmbeddedModelVisual m_model{*this};
    cSoundHandle m_clickSound;
    bool m_hover = false;
    bool m_pressed = false;
    // The current press began over this button.
    bool m_armed = false;
    bool m_passed = false;
};
