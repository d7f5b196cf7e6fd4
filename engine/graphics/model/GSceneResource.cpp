/*
 * Holds one decoded model per resource and passes name lookups on to it. Loading reads the whole
 * source into memory and decodes it there, while writing with the byte-swap flag converts the
 * source bytes and never touches the decoded model.
 */
#include "graphics/model/GSceneResource.h"

#include "core/Logger.h"
#include "graphics/model/GSceneByteOrder.h"
#include "graphics/model/GSceneData.h"
#include "io/MemoryStream.h"
#include "io/StreamHelpers.h"
#include "resource/ResourceManager.h"

cGSceneResource::cGSceneResource(const std::string& name, const cResourceSource& source) : cResource(name, source) {}

// Defined here because destroying the unique_ptr needs the complete cGSceneData, which the header
// only forward-declares.
cGSceneResource::~cGSceneResource() = default;

cResourceRegistry& cGSceneResource::TypeRegistry()
{
    static cResourceRegistry registry;
    return registry;
}

cResourceRegistry& GetGSceneRegistry()
{
    return cGSceneResource::TypeRegistry();
}

bool cGSceneResource::Load()
{
    cMemoryStream bytes;
    if (!Source().ReadInto(bytes) || bytes.Size() == 0) {
        LOG_WARNING("gscene %s has no data", Name().c_str());
        return true;
    }
    // Decoded into a separate object, so m_data changes only after a good read; the early returns
    // leave it as it was, null on a first load.
    auto data = std::make_unique<cGSceneData>();
    if (!data->Read(bytes)) {
        LOG_ERROR("gscene %s not loaded", Name().c_str());
        return true;
    }
    m_data = std::move(data);
    return true;
}

bool cGSceneResource::Unload()
{
    m_data.reset();
    return true;
}

bool cGSceneResource::WriteData(cStream& output)
{
    if (!ByteSwapFlag())
        return cResource::WriteData(output);
    cMemoryStream bytes;
    return Source().ReadInto(bytes) && ConvertGSceneByteOrder(bytes, output);
}

const sGScenePart* cGSceneResource::FindPart(std::string_view name) const
{
    return m_data ? m_data->FindPart(name) : nullptr;
}

const sGSceneMotion* cGSceneResource::FindMotion(std::string_view name) const
{
    return m_data ? m_data->FindMotion(name) : nullptr;
}

const sGSceneCollisionShape* cGSceneResource::FindCollisionShape(std::string_view name) const
{
    return m_data ? m_data->FindCollisionShape(name) : nullptr;
}

void RegisterGSceneType(cResourceManager& resources)
{
    resources.RegisterType("gscene", &CreateResourceOf<cGSceneResource>);
    resources.MapExtension("gscene", "gscene");
}
