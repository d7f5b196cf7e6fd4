/*
 * Feeds a blend of two textures: the base pass binds the source, and SetParameters sends both
 * factors and binds the second texture. The factor handles are fetched once, in the constructor,
 * after the base has set the effect.
 */
#include "graphics/posteffect/TextureBlendEffect.h"

#include "graphics/DirectXGraphics.h"
#include "graphics/DirectXTexture.h"

cTextureBlendEffect::cTextureBlendEffect(const char* effectName)
    : cPostEffect(effectName), m_blendFactor1(Parameter("g_BlendFactor1")), m_blendFactor2(Parameter("g_BlendFactor2"))
{
}

cDirectXTexture* cTextureBlendEffect::CreateTarget()
{
    const sGfxRect& design = cDirectXGraphics::Instance()->GetDesignRect();
    return NewTarget(uint32_t(design.right), uint32_t(design.bottom));
}

void cTextureBlendEffect::SetParameters(cDirectXTexture*, cDirectXTexture*)
{
    m_blendFactor1.SetFloat(m_factor1);
    m_blendFactor2.SetFloat(m_factor2);
    if (m_second)
        m_second->Bind(1);
    else
        cDirectXTexture::UnbindStage(1);
}
