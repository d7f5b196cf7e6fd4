/*
 * Loads and unloads the data behind a named emitter resource and registers the type with the
 * resource manager. Looking up an emitter goes through one registry, which TypeRegistry creates on
 * its first call.
 */
#include "graphics/particles/EmitterResource.h"

#include "core/Logger.h"
#include "io/MemoryStream.h"
#include "resource/ResourceManager.h"
#include "resource/ResourceRegistry.h"

cResourceRegistry& cEmitterResource::TypeRegistry()
{
    static cResourceRegistry registry;
    return registry;
}

cResourceRegistry& GetEmitterRegistry()
{
    return cEmitterResource::TypeRegistry();
}

cEmitterResource* FindEmitter(const std::string& name)
{
    return static_cast<cEmitterResource*>(GetEmitterRegistry().FindAndReference(name));
}

bool cEmitterResource::Load()
{
    cMemoryStream stream;
    if (!Source().ReadInto(stream))
        return false;
    m_data = std::make_unique<cEmitterData>();
    // A failed read may leave part of the descriptions, so the data is dropped and GetData returns
    // null.
    if (!m_data->Read(stream)) {
        LOG_ERROR("Emitter \"%s\" is damaged and shows nothing\n", Name().c_str());
        m_data.reset();
    }
    return m_data != nullptr;
}

bool cEmitterResource::Unload()
{
    m_data.reset();
    return true;
}

void RegisterEmitterResourceType()
{
    cResourceManager* resources = cResourceManager::Instance();
    resources->RegisterType("emitter", &CreateResourceOf<cEmitterResource>);
    resources->MapExtension("emitter", "emitter");
}
