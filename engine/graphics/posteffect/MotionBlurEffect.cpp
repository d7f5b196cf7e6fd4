/*
 * Supplies the target size for the motion-blur pass and a colour-only clear that Apply runs before
 * drawing the quad.
 */
#include "graphics/posteffect/MotionBlurEffect.h"

#include "graphics/DirectXGraphics.h"

cDirectXTexture* cMotionBlurEffect::CreateTarget()
{
    const sGfxViewport& game = cDirectXGraphics::Instance()->GetGameViewport();
    return NewTarget(game.Width, game.Height);
}

void cMotionBlurEffect::OnTargetSelected()
{
    cDirectXGraphics::Instance()->Clear(D3DCLEAR_TARGET, 0, 1.0f, 0);
}
