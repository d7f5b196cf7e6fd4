/*
 * Sets up the quarter-size target and the four sample positions for the downsampling shader.
 */
#include "graphics/posteffect/Downsample4Effect.h"

#include "graphics/DirectXGraphics.h"

cDownsample4Effect::cDownsample4Effect() : cPostEffect("downsample4"), m_textureOffsets(Parameter("g_TextureOffsets"))
{
}

cDirectXTexture* cDownsample4Effect::CreateTarget()
{
    const sGfxViewport& game = cDirectXGraphics::Instance()->GetGameViewport();
    return NewTarget(game.Width / 4, game.Height / 4);
}

void cDownsample4Effect::SetParameters(cDirectXTexture* source, cDirectXTexture*)
{
    const auto [width, height] = GetPassSize(source);
    // Texture coordinates span 0 to 1, so two source pixels are 2 / size: 0.0025 for a width of
    // 800.
    const float offsets[8] = {0.0f, 0.0f, 2.0f / width, 0.0f, 0.0f, 2.0f / height, 2.0f / width, 2.0f / height};
    m_textureOffsets.SetFloatArray(offsets, 8);
}
