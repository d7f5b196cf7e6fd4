// The two button types: "button" moves the texture window of its model over a
// sprite sheet, "anim_button" plays an animation and motion per state.
#pragma once

#include "framework/EmbeddedModelVisual.h"
#include "framework/GameButtonBase.h"

class cGameButton : public cGameButtonBase
{
public:
    cGameButton(const std::string& name, cGameObject* parent);
    const char* TypeName() const override { return "button"; }
    void UpdateVisualState() override;

private:
    cEmbeddedModelVisual m_model{*this};
};

class cGameAnimButton : public cGameButtonBase
{
public:
    using cGameButtonBase::cGameButtonBase;
    const char* TypeName() const override { return "anim_button"; }
    void UpdateVisualState() override;
    // The state name, followed by "_" and the variant's number when there are several.
    void PlayState(const std::string& name);

private:
    cEmbeddedModelVisual m_model{*this};
};
