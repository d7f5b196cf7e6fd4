#include "framework/GameCheckBox.h"

#include "core/NameRegistry.h"
#include "framework/PropertyBinding.h"
#include "input/InputManager.h"

cGameCheckBox::cGameCheckBox(const std::string& name, cGameObject* parent)
    : cGameObject(name, parent), m_onClick(cNameRegistry::Instance()->GetId("on_click"))
{
    BindBoolProperty(this, "checked", this, &cGameCheckBox::IsChecked, &cGameCheckBox::SetChecked);
}

bool cGameCheckBox::HandleInput()
{
    const bool hit = Transform().GetLocalBounds().IntersectsSegment(GetLocalMouseRay());
    if (hit != m_hovered) {
        m_hovered = hit;
        if (!hit)
            m_pressed = false;
        if (!m_pressed)
            UpdateVisualState();
    }
    const sInputRecord& mouse = cInputManager::Instance()->GetMouse();
    if (m_hovered && mouse.WasPressed(0) && CanPress()) {
        m_pressed = true;
        UpdateVisualState();
        return false;
    }
    // A press held over the box for many frames still counts at its release.
    if (mouse.WasReleased(0) && m_pressed) {
        m_pressed = false;
        OnPressReleased();
    }
    return false;
}

void cGameCheckBox::SetChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    UpdateVisualState();
    FireEventById(m_onClick);
}

void cGameCheckBox::UpdateVisualState()
{
    cVisual* visual = GetVisual();
    if (!visual)
        return;
    // Columns of a quarter, rows of a half: unchecked states on the top row, checked
    // ones (with the disabled pair) below.
    struct Offset
    {
        float u, v;
    };
    static const Offset kUnchecked[] = {{0.5f, 0.5f}, {0.5f, 0.0f}, {0.25f, 0.0f}, {0.0f, 0.0f}};
    static const Offset kChecked[] = {{0.75f, 0.5f}, {0.25f, 0.5f}, {0.0f, 0.5f}, {0.75f, 0.0f}};
    const int row = !IsEnabled() ? 0 : m_pressed ? 1 : m_hovered ? 2 : 3;
    const Offset& offset = (m_checked ? kChecked : kUnchecked)[row];
    visual->SetTextureOffset(offset.u, offset.v);
}

cGameRadioButton::cGameRadioButton(const std::string& name, cGameObject* parent) : cGameCheckBox(name, parent)
{
    // "checked" is the check box's binding, which reaches this class's SetChecked.
    BindBoolProperty<cGameCheckBox>(this, "radio", this, &cGameCheckBox::IsChecked, &cGameCheckBox::SetChecked);
}

void cGameRadioButton::SetChecked(bool checked)
{
    if (checked == IsChecked())
        return;
    StoreChecked(checked);
    if (checked) {
        const int32_t radioId = cNameRegistry::Instance()->GetId("radio");
        // By index over the live children: a sibling's handler may change them.
        for (size_t i = 0; GetParent() && i < GetParent()->GetChildren().size(); ++i) {
            cGameObject* sibling = GetParent()->GetChildren()[i];
            if (sibling != this)
                sibling->SetPropertyById(radioId, "false");
        }
    }
    UpdateVisualState();
    FireEventById(ClickEvent());
}
