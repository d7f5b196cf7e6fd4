// One texture layer of a material: the texture resource it shows, the sampler
// setting and the texture matrix. The texture is asked of the resource at every
// use, so a reloaded texture is picked up and an unloaded one is never touched.
#pragma once

#include "math/Matrix4.h"
#include "resource/ResourceHandle.h"

#include <cstdint>

class cDirectXTexture;
class cSamplerDesc;
class cTextureResource;

class cMaterialLayer
{
public:
    // No texture, identity matrix, wrap/wrap with the default filter kind.
    cMaterialLayer();
    // The same with these address modes.
    cMaterialLayer(uint32_t addressU, uint32_t addressV);

    // Holds the resource (referenced before the old one is released), or none.
    void SetTextureResource(cTextureResource* resource);
    // Holds the texture resource of that name; false when there is none.
    bool SetTextureByName(std::string_view name);
    // A texture owned elsewhere (a render target), shown instead of the
    // resource's; its owner clears it before destroying the texture.
    void SetTexture(cDirectXTexture* texture) { m_ownTexture = texture; }
    cTextureResource* GetTextureResource() const;
    // The texture shown now; null when there is none or its resource has no texture.
    cDirectXTexture* GetTexture() const;
    bool HasTexture() const { return GetTexture() != nullptr; }

    void SetAddressMode(uint32_t u, uint32_t v);
    void SetFilter(uint32_t kind);
    const cSamplerDesc* GetSampler() const { return m_sampler; }

    cMatrix4& TextureMatrix() { return m_textureMatrix; }
    const cMatrix4& TextureMatrix() const { return m_textureMatrix; }

private:
    cResourceHandle m_textureResource;
    cDirectXTexture* m_ownTexture = nullptr;
    const cSamplerDesc* m_sampler = nullptr;
    cMatrix4 m_textureMatrix = cMatrix4::Identity;
};
