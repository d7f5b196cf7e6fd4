/*
 * Ties a script resource to one interface: Load reads the source, obtains an interface and runs
 * the chunk in it, and Unload destroys it. The interface pointer marks the loaded state, so
 * repeating either call does nothing more.
 */
#include "script/ScriptResource.h"

#include "io/MemoryStream.h"
#include "resource/ResourceRegistry.h"
#include "script/ScriptInterface.h"
#include "script/ScriptServer.h"

cScriptResource::~cScriptResource()
{
    Unload();
}

cResourceRegistry& cScriptResource::TypeRegistry()
{
    static cResourceRegistry registry;
    return registry;
}

bool cScriptResource::FindSource(const std::string& name, std::string& bytes)
{
    cResource* script = TypeRegistry().Find(name);
    cMemoryStream source;
    if (!script || !script->Source().ReadInto(source))
        return false;
    bytes.assign(reinterpret_cast<const char*>(source.Data()), source.Size());
    return true;
}

bool cScriptResource::Load()
{
    if (m_interface)
        return true;
    cMemoryStream source;
    if (!Source().ReadInto(source))
        return false;
    m_interface = cScriptServer::Instance()->NewInterface();
    // The name is set before the chunk runs, so that log lines about that run can carry it.
    m_interface->SetName(Name());
    m_interface->RunChunk(reinterpret_cast<const char*>(source.Data()), source.Size());
    return true;
}

bool cScriptResource::Unload()
{
    if (m_interface) {
        cScriptServer::DestroyInterface(m_interface);
        m_interface = nullptr;
    }
    return true;
}
