// Check box ("checkbox") and radio button ("radio"): toggled by a click over the
// local bounding box, shown through a four-by-two sprite sheet, telling the change
// by "on_click". The radio buttons under one parent form a group: checking one
// unchecks the others through their property "radio".
#pragma once

#include "framework/EmbeddedModelVisual.h"
#include "framework/GameObject.h"

#include <cstdint>
#include <string>

class cGameCheckBox : public cGameObject
{
public:
    cGameCheckBox(const std::string& name, cGameObject* parent);

    // Never consumes input.
    bool HandleInput() override;
    void OnEnabledChanged() override { UpdateVisualState(); }
    const char* TypeName() const override { return "checkbox"; }

    // Stores, shows and fires "on_click" when the value changes; nothing otherwise.
    virtual void SetChecked(bool checked);
    bool IsChecked() const { return m_checked; }
    bool IsHovered() const { return m_hovered; }
    bool IsPressed() const { return m_pressed; }
    void UpdateVisualState();

protected:
    // Whether a press may begin, and what its release over the box does.
    virtual bool CanPress() const { return true; }
    virtual void OnPressReleased() { SetChecked(!m_checked); }
    void StoreChecked(bool checked) { m_checked = checked; }
    int32_t ClickEvent() const { return m_onClick; }

private:
    cEmbeddedModelVisual m_model{*this};
    int32_t m_onClick;
    bool m_hovered = false;
    bool m_pressed = false;
    bool m_checked = false;
};

class cGameRadioButton : public cGameCheckBox
{
public:
    cGameRadioButton(const std::string& name, cGameObject* parent);
    const char* TypeName() const override { return "radio"; }
    // Checking unchecks every sibling through its property "radio", before this
    // button fires its own "on_click".
    void SetChecked(bool checked) override;

protected:
    bool CanPress() const override { return !IsChecked(); }
    void OnPressReleased() override { SetChecked(true); }
};
