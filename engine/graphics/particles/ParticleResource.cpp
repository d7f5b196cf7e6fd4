/*
 * Reads a particle-system description from its source into memory and makes it findable by name
 * through one registry shared by the whole type.
 */
#include "graphics/particles/ParticleResource.h"

#include "core/Logger.h"
#include "io/MemoryStream.h"
#include "resource/ResourceManager.h"
#include "resource/ResourceRegistry.h"

cResourceRegistry& cParticleResource::TypeRegistry()
{
    // Built on the first call, so code that runs during static initialisation can already use it.
    static cResourceRegistry registry;
    return registry;
}

cResourceRegistry& GetParticleSystemRegistry()
{
    return cParticleResource::TypeRegistry();
}

cParticleResource* FindParticleSystem(const std::string& name)
{
    // The downcast holds only while nothing but cParticleResource objects enters this registry.
    return static_cast<cParticleResource*>(GetParticleSystemRegistry().FindAndReference(name));
}

bool cParticleResource::Load()
{
    cMemoryStream stream;
    if (!Source().ReadInto(stream))
        return false;
    if (!ReadParticleDesc(stream, m_desc)) {
        LOG_ERROR("Particle system \"%s\" is damaged: a count or length does not fit the file\n", Name().c_str());
        return false;
    }
    return true;
}

void RegisterParticleResourceType()
{
    cResourceManager* resources = cResourceManager::Instance();
    resources->RegisterType("particle", &CreateResourceOf<cParticleResource>);
    resources->MapExtension("psys", "particle");
}
