// Reduces the source to a quarter in each direction by averaging four samples
// two source pixels apart (each a bilinear mean of four pixels).
#pragma once

#include "graphics/posteffect/PostEffect.h"

class cDownsample4Effect : public cPostEffect
{
public:
    cDownsample4Effect();

    cDirectXTexture* CreateTarget() override;

protected:
    void SetParameters(cDirectXTexture* source, cDirectXTexture* target) override;

private:
    cShaderParameter m_textureOffsets;
};
