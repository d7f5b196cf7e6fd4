/*
 * Turns the state kept by the button base into pictures: one class shifts the texture window of
 * its visual, the other picks an animation and a motion by name. Both test disabled first, then
 * pressed, then hovered.
 */
#include "framework/GameButton.h"

cGameButton::cGameButton(const std::string& name, cGameObject* parent) : cGameButtonBase(name, parent)
{
    SetSelectSound("button_select");
}

void cGameButton::UpdateVisualState()
{
    cVisual* visual = GetVisual();
    if (!visual)
        return;
    const int32_t variants = Variants();
    // With several variants the rows hold the variants: disabled and pressed keep the
    // window where it is.
    if (variants > 1) {
        if (!IsEnabled() || IsPressed())
            return;
        // Variant 1 of 4 gives v = 0.25; without the float casts the integer division would give
        // 0.
        const float v = float(CurrentVariant()) / float(variants);
        visual->SetTextureOffset(IsHovered() ? 0.5f : 0.0f, v);
        return;
    }
    if (!IsEnabled())
        visual->SetTextureOffset(0.5f, 0.5f);
    else if (IsPressed())
        visual->SetTextureOffset(0.0f, 0.5f);
    else if (IsHovered())
        visual->SetTextureOffset(0.5f, 0.0f);
    else
        visual->SetTextureOffset(0.0f, 0.0f);
}

void cGameAnimButton::UpdateVisualState()
{
    if (!IsEnabled())
        PlayState("disabled");
    else if (IsPressed())
        PlayState("pushed");
    else if (IsHovered())
        PlayState("mouse_over");
    else
        PlayState("normal");
}

void cGameAnimButton::PlayState(const std::string& name)
{
    // Numbers in names start at 1: "normal" with variant 0 of 3 becomes "normal_1".
    const std::string full = Variants() == 1 ? name : name + "_" + std::to_string(CurrentVariant() + 1);
    if (VisualTree().GetAnimationName() != full)
        VisualTree().PlayAnimation(full);
    // The animation and the motion are compared separately, so a repeated update in the same state
    // requests neither again.
    const cMotionPlayer* player = Motion().GetPlayer();
    if (!player || player->GetCurrentName() != full)
        Motion().PlayMotion(full);
}
