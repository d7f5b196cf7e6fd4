// Mixes two textures: the source (stage 0) times factor 1 plus the second
// texture (stage 1) times factor 2.
#pragma once

#include "graphics/posteffect/PostEffect.h"

class cTextureBlendEffect : public cPostEffect
{
public:
    explicit cTextureBlendEffect(const char* effectName);

    // Design-rectangle sized.
    cDirectXTexture* CreateTarget() override;

    // Not owned; set before each use.
    void SetSecondTexture(cDirectXTexture* texture) { m_second = texture; }
    void SetFactors(float factor1, float factor2)
    {
        m_factor1 = factor1;
        m_factor2 = factor2;
    }
    float GetFactor1() const { return m_factor1; }
    float GetFactor2() const { return m_factor2; }

protected:
    void SetParameters(cDirectXTexture* source, cDirectXTexture* target) override;
    uint32_t SamplerStages() const override { return 2; }

private:
    cDirectXTexture* m_second = nullptr;
    cShaderParameter m_blendFactor1;
    cShaderParameter m_blendFactor2;
    float m_factor1 = 0.5f;
    float m_factor2 = 0.5f;
};
