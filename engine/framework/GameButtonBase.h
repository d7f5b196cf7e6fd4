// The clickable button family: hover by the picking shape under the mouse ray,
// press and click with the left mouse button, the click sound on the press and the
// select sound on hovering, and the events "on_mouse_over", "on_mouse_out",
// "on_mouse_down", "on_click" and "on_mouse_up". Subclasses show the state.
#pragma once

#include "framework/GameObject.h"
#include "framework/WidgetSounds.h"

#include <cstdint>
#include <string>

// The ids of the events a button fires, looked up once for all buttons; buttons outside
// this family fire the same events through them.
struct sButtonEventIds
{
    static const sButtonEventIds& Shared();

    int32_t click;
    int32_t mouseDown;
    int32_t mouseUp;
    int32_t mouseOver;
    int32_t mouseOut;
};

class cGameButtonBase : public cGameObject
{
public:
    cGameButtonBase(const std::string& name, cGameObject* parent);

    // True only in the frame in which the button fired "on_click".
    bool HandleInput() override;
    // The mouse counts as gone: a button under a window that opened shows no hover.
    void OnInputWithheld() override;
    void OnEnabledChanged() override;
    // Reads "variants" at the first visible update.
    void Update(float dt) override;
    virtual void UpdateVisualState() = 0;

    bool IsHovered() const { return m_hovered; }
    bool IsPressed() const { return m_pressed; }
    void SetClickSound(const std::string& name) { m_clickSound.SetByName(name); }
    void SetSelectSound(const std::string& name) { m_selectSound.SetByName(name); }
    // The click sound's resource name; empty without one.
    void GetClickSoundName(std::string& text);

protected:
    int32_t Variants() const { return m_variants; }
    int32_t CurrentVariant() const { return m_currentVariant; }

private:
    int32_t m_variants = 1;
    int32_t m_currentVariant = 0;
    bool m_hovered = false;
    bool m_pressed = false;
    // The current press began over this button.
    bool m_armed = false;
    bool m_variantsRead = false;
    bool m_checkModel = false;
    cSoundHandle m_clickSound;
    cSoundHandle m_selectSound;
};
