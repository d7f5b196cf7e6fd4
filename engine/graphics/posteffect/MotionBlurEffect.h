// The motion-blur pass: a game-viewport-sized target cleared to transparent
// black before the source is drawn through "pe_motionblur".
#pragma once

#include "graphics/posteffect/PostEffect.h"

class cMotionBlurEffect : public cPostEffect
{
public:
    cMotionBlurEffect() : cPostEffect("pe_motionblur") {}

    cDirectXTexture* CreateTarget() override;

protected:
    void OnTargetSelected() override;
};
