// "button_text": a button of the button family drawn as a text, whose font and
// colour follow the hover state: fontid_s and color_s while hovered or pressed,
// fontid_n and color_n otherwise (a font of -1 or a colour of 0 keeps what it has).
// A disabled button keeps whatever it shows.
#pragma once

#include "framework/EmbeddedVisual.h"
#include "framework/GameButtonBase.h"
#include "framework/TextVisual.h"

#include <cstdint>

class cGameTextButton : public cGameButtonBase
{
public:
    static constexpr uint32_t kHoveredColor = 0x2000FF00;
    static constexpr uint32_t kNormalColor = 0xFFFFFFFF;

    cGameTextButton(const std::string& name, cGameObject* parent);

    const char* TypeName() const override { return "button_text"; }
    void UpdateVisualState() override;
    cTextVisual& Text() { return m_text.Visual(); }

private:
    cEmbeddedVisual<cTextVisual> m_text{*this};
    int32_t m_fontHovered = -1;
    int32_t m_fontNormal = -1;
    uint32_t m_colorHovered = kHoveredColor;
    uint32_t m_colorNormal = kNormalColor;
};
