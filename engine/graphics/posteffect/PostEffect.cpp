/*
 * Runs one full-screen pass. Apply selects the target, lets the subclass prepare it, sets the
 * viewport and samplers, asks the subclass for its parameters, binds the source and draws through
 * Render. The effect is looked up again at each use, so a pass without one still draws the bare
 * quad.
 */
#include "graphics/posteffect/PostEffect.h"

#include "graphics/DirectXGraphics.h"
#include "graphics/DirectXTexture.h"
#include "graphics/ScreenQuad.h"
#include "graphics/effect/DirectXShaderEffect.h"

cPostEffect::cPostEffect(const char* effectName)
{
    m_effect.SetByName(effectName);
}

cDirectXShaderEffect* cPostEffect::Effect() const
{
    cDirectXShaderEffect* effect = m_effect ? m_effect->GetEffect() : nullptr;
    // An object whose HasEffect is false counts as no effect, so callers have one pointer to test.
    return effect && effect->HasEffect() ? effect : nullptr;
}

cShaderParameter cPostEffect::Parameter(const char* name) const
{
    cDirectXShaderEffect* effect = Effect();
    return effect ? effect->GetParameter(name) : cShaderParameter();
}

void cPostEffect::Render()
{
    cDirectXShaderEffect* effect = Effect();
    if (effect)
        effect->Apply();
    cScreenQuad::Instance()->Draw(false);
    if (effect)
        effect->Unapply();
}

void cPostEffect::Apply(cDirectXTexture* source, cDirectXTexture* target)
{
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    graphics->SetRenderTarget(target);
    OnTargetSelected();
    SetPassViewport(target);
    cSamplerDesc clampedLinear;
    clampedLinear.addressU = D3DTADDRESS_CLAMP;
    clampedLinear.addressV = D3DTADDRESS_CLAMP;
    clampedLinear.filter = cSamplerDesc::FILTER_LINEAR;
    const cSamplerDesc* sampler = graphics->GetSamplerState(clampedLinear);
    for (uint32_t stage = 0; stage < SamplerStages(); ++stage)
        graphics->ApplySamplerState(stage, sampler);
    // Parameters go in before Render applies the effect. Stage 0 is bound after them, so the
    // source replaces a texture the subclass may have put there.
    SetParameters(source, target);
    if (source)
        source->Bind(0);
    else
        cDirectXTexture::UnbindStage(0);
    Render();
    SetPassViewport(nullptr);
}

std::pair<float, float> cPostEffect::GetPassSize(const cDirectXTexture* texture)
{
    // This is the content size, while SetPassViewport covers the full GetWidth by GetHeight; the
    // two are not interchangeable.
    if (texture)
        return {float(texture->GetContentWidth()), float(texture->GetContentHeight())};
    const sGfxRect& design = cDirectXGraphics::Instance()->GetDesignRect();
    return {float(design.right), float(design.bottom)};
}

void cPostEffect::SetPassViewport(const cDirectXTexture* target)
{
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    if (!target) {
        graphics->ApplyGameViewport();
        return;
    }
    sGfxViewport viewport;
    viewport.Width = target->GetWidth();
    viewport.Height = target->GetHeight();
    viewport.MinZ = 0.0f;
    viewport.MaxZ = 1.0f;
    graphics->SetViewport(viewport);
}

cDirectXTexture* cPostEffect::NewTarget(uint32_t width, uint32_t height)
{
    return new cDirectXTexture(width, height, ENGINE_FORMAT_A8R8G8B8, D3DPOOL_DEFAULT, true);
}
