/*
 * Keeps what one sampler stage shows and how it is sampled. A texture set directly takes
 * precedence over the one from the resource handle, and choosing a resource or a name drops it
 * again. Sampler settings are never edited in place: each change copies the current description,
 * alters it and asks the graphics object for the matching one.
 */
#include "graphics/material/MaterialLayer.h"

#include "graphics/GraphicsBase.h"
#include "graphics/TextureResource.h"

namespace {

// Null while there is no graphics object, so a layer can be built without one.
const cSamplerDesc* InternSampler(const cSamplerDesc& description)
{
    cGraphicsBase* graphics = GetGraphics();
    return graphics ? graphics->GetSamplerState(description) : nullptr;
}

}  // namespace

cMaterialLayer::cMaterialLayer() : cMaterialLayer(D3DTADDRESS_WRAP, D3DTADDRESS_WRAP) {}

cMaterialLayer::cMaterialLayer(uint32_t addressU, uint32_t addressV)
    : m_textureResource(cTextureResource::TypeRegistry())
{
    cSamplerDesc description;
    description.addressU = addressU;
    description.addressV = addressV;
    if (const cGraphicsBase* graphics = GetGraphics())
        description.filter = graphics->GetDefaultFilter();
    m_sampler = InternSampler(description);
}

void cMaterialLayer::SetTextureResource(cTextureResource* resource)
{
    m_textureResource.Set(resource);
    // Without this the directly set texture would go on hiding the new resource's one.
    m_ownTexture = nullptr;
}

bool cMaterialLayer::SetTextureByName(std::string_view name)
{
    // Cleared before the lookup, so a name that finds nothing also ends the override.
    m_ownTexture = nullptr;
    return m_textureResource.SetByName(name);
}

cTextureResource* cMaterialLayer::GetTextureResource() const
{
    // The handle's registry holds texture resources only.
    return static_cast<cTextureResource*>(m_textureResource.Get());
}

cDirectXTexture* cMaterialLayer::GetTexture() const
{
    if (m_ownTexture)
        return m_ownTexture;
    const cTextureResource* resource = GetTextureResource();
    return resource ? resource->GetTexture() : nullptr;
}

void cMaterialLayer::SetAddressMode(uint32_t u, uint32_t v)
{
    // Starting from the current description keeps the filter when only the address modes change;
    // without a sampler the start is a default description.
    cSamplerDesc description = m_sampler ? *m_sampler : cSamplerDesc();
    description.addressU = u;
    description.addressV = v;
    m_sampler = InternSampler(description);
}

void cMaterialLayer::SetFilter(uint32_t kind)
{
    cSamplerDesc description = m_sampler ? *m_sampler : cSamplerDesc();
    description.filter = kind;
    m_sampler = InternSampler(description);
}
