// "menu_item": a text entry of a menu in which one item among its siblings is
// selected. A release of the left button over the item selects it and fires
// "on_click", wherever the press began and even when it was selected already;
// selecting through "menu_select" or "checked" fires nothing. The selection is shown
// by the visibility of the child "selection", else of the sibling "<name>_selection".
#pragma once

#include "framework/EmbeddedVisual.h"
#include "framework/GameObject.h"
#include "framework/TextVisual.h"

class cGameMenuItem : public cGameObject
{
public:
    cGameMenuItem(const std::string& name, cGameObject* parent);

    const char* TypeName() const override { return "menu_item"; }
    void OnLoaded() override;
    bool HandleInput() override;

    // Selecting deselects every other child of the parent.
    void SetSelected(bool on);
    bool IsSelected() const { return m_selected; }
    bool IsHovered() const { return m_hovered; }
    bool IsPressed() const { return m_pressed; }
    cTextVisual& Text() { return m_text.Visual(); }

private:
    int32_t m_clickId;
    cEmbeddedVisual<cTextVisual> m_text{*this};
    cGameObject* m_selection = nullptr;
    bool m_hovered = false;
    bool m_pressed = false;
    bool m_selected = false;
};
