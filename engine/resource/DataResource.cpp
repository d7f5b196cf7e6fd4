/*
 * Copies the source's bytes into memory and rewinds them so that reading starts at byte 0;
 * unloading puts an empty stream in their place.
 */
#include "resource/DataResource.h"

#include "resource/ResourceRegistry.h"

cResourceRegistry& cDataResource::TypeRegistry()
{
    static cResourceRegistry registry;
    return registry;
}

bool cDataResource::Load()
{
    const bool ok = Source().ReadInto(m_data);
    m_data.Seek(0, STREAM_SEEK_BEGIN);
    return ok;
}

bool cDataResource::Unload()
{
    m_data = cMemoryStream();
    return true;
}
