/*
 * Turns the mouse state into hover, press and selection, and keeps a marker object visible while
 * the item is selected. HandleInput tests the mouse ray against the item's own shape and selects
 * before it fires the click, so the handler already sees the new selection.
 */
#include "framework/GameMenuItem.h"

#include "core/NameRegistry.h"
#include "framework/MemberBinders.h"
#include "input/InputManager.h"

namespace {

constexpr int kLeftButton = 0;

} // namespace

cGameMenuItem::cGameMenuItem(const std::string& name, cGameObject* parent)
    : cGameObject(name, parent), m_clickId(cNameRegistry::Instance()->GetId("on_click"))
{
    Text().BindLayoutProperties(this);
    Text().BindTextProperty(this);
    Text().BindReplaceMissingProperty(this);
    BindBoolMemberProperty(this, "checked", this, &cGameMenuItem::IsSelected, &cGameMenuItem::SetSelected);
    BindBoolMemberProperty(this, "menu_select", this, &cGameMenuItem::IsSelected, &cGameMenuItem::SetSelected);
}

void cGameMenuItem::OnLoaded()
{
    m_selection = FindChild("selection");
    if (!m_selection && GetParent())
        m_selection = GetParent()->FindChild(GetName() + "_selection");
    // A selection set before loading had no marker to show yet, so it is applied here.
    if (m_selection)
        m_selection->SetVisible(m_selected);
}

void cGameMenuItem::SetSelected(bool on)
{
    if (on == m_selected)
        return;
    m_selected = on;
    if (on && GetParent()) {
        const int32_t selectId = cNameRegistry::Instance()->GetId("menu_select");
        // On a sibling menu item this property leads to SetSelected(false), which touches no
        // siblings, so the calls do not circle back.
        for (cGameObject* sibling : GetParent()->GetChildren())
            if (sibling != this)
                sibling->SetPropertyById(selectId, "false");
    }
    if (m_selection)
        m_selection->SetVisible(m_selected);
}

bool cGameMenuItem::HandleInput()
{
    const bool hit = Transform().CollisionShape().HitTest(GetLocalMouseRay());
    if (hit != m_hovered) {
        m_hovered = hit;
        if (!hit)
            m_pressed = false;
    }
    const sInputRecord& mouse = cInputManager::Instance()->GetMouse();
    if (m_hovered && mouse.WasPressed(kLeftButton)) {
        m_pressed = true;
        return false;
    }
    if (mouse.WasReleased(kLeftButton)) {
        m_pressed = false;
        if (m_hovered) {
            SetSelected(true);
            FireEventById(m_clickId);
        }
    }
    return false;
}
