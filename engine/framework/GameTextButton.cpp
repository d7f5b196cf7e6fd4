/*
 * Picks a font and a colour from the button's state and applies them to its text, leaving either
 * alone when it is unset.
 */
#include "framework/GameTextButton.h"

#include "framework/MemberBinders.h"

cGameTextButton::cGameTextButton(const std::string& name, cGameObject* parent) : cGameButtonBase(name, parent)
{
    Text().BindLayoutProperties(this);
    Text().BindTextProperty(this);
    BindColorProperty(this, "color_s", &m_colorHovered);
    BindColorProperty(this, "color_n", &m_colorNormal);
    Properties().BindInt("fontid_s", &m_fontHovered);
    Properties().BindInt("fontid_n", &m_fontNormal);
}

void cGameTextButton::UpdateVisualState()
{
    if (!IsEnabled())
        return;
    const bool hovered = IsHovered() || IsPressed();
    const int32_t font = hovered ? m_fontHovered : m_fontNormal;
    const uint32_t color = hovered ? m_colorHovered : m_colorNormal;
    if (font != -1)
        Text().SetFont(font);
    if (color == 0)
        return;
    // Splits the colour into bytes scaled to 0..1: 0x2000FF00 passes 0, 1, 0 and 32/255, with the
    // top byte going last.
    auto channel = [color](int shift) { return float((color >> shift) & 0xFF) / 255.0f; };
    Transform().SetLocalColor(cColor{channel(16), channel(8), channel(0), channel(24)});
}
