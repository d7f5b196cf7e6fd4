/*
 * Ties a shader effect to the resource system: Load builds the effect from the source bytes,
 * Unload destroys it, and the drawing calls are passed on to it. While no effect object exists,
 * Apply returns false and the other drawing calls do nothing.
 */
#include "graphics/effect/ShaderEffectResource.h"

#include "graphics/effect/DirectXShaderEffect.h"
#include "io/MemoryStream.h"
#include "resource/ResourceManager.h"
#include "resource/ResourceRegistry.h"

cShaderEffectResource::cShaderEffectResource(const std::string& name, const cResourceSource& source)
    : cResource(name, source)
{
}

cShaderEffectResource::~cShaderEffectResource() = default;

cResourceRegistry& cShaderEffectResource::TypeRegistry()
{
    // Made at the first call, so a lookup during static initialisation already finds a constructed
    // registry.
    static cResourceRegistry registry;
    return registry;
}

cResourceRegistry& GetEffectRegistry()
{
    return cShaderEffectResource::TypeRegistry();
}

bool cShaderEffectResource::Load()
{
    cMemoryStream stream;
    Source().ReadInto(stream);
    // Destroys the old effect before the new one is created; the assignment alone would keep both
    // alive during creation.
    m_effect.reset();
    m_effect = std::make_unique<cDirectXShaderEffect>(stream, Name());
    return m_effect->HasEffect();
}

bool cShaderEffectResource::Unload()
{
    m_effect.reset();
    return true;
}

void cShaderEffectResource::SetTexture(uint32_t stage, cDirectXTexture* texture)
{
    if (m_effect)
        m_effect->SetTexture(stage, texture);
}

bool cShaderEffectResource::Apply()
{
    return m_effect && m_effect->Apply();
}

void cShaderEffectResource::Unapply()
{
    if (m_effect)
        m_effect->Unapply();
}

void RegisterEffectType()
{
    cResourceManager* resources = cResourceManager::Instance();
    resources->RegisterType("fx", &CreateResourceOf<cShaderEffectResource>);
    resources->MapExtension("fx", "fx");
}
