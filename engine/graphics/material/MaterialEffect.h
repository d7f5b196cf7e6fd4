// What a material needs of a shader effect: the effect resource implements it.
#pragma once

#include <cstdint>

class cDirectXTexture;

class cMaterialEffect
{
public:
    virtual ~cMaterialEffect() = default;
    // Binds the texture to the sampler stage for the effect's next pass.
    virtual void SetTexture(uint32_t stage, cDirectXTexture* texture) = 0;
    // Begins the next pass; false when the effect cannot draw.
    virtual bool Apply() = 0;
    // Ends the pass begun by Apply.
    virtual void Unapply() = 0;
};
