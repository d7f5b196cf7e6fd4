#include "script/ScriptResource.h"

#include "script/ScriptInterface.h"
#include "script/ScriptServer.h"
#include "script/ScriptSources.h"

cScriptResource::cScriptResource(const std::string& name, const std::string& source) : m_name(name), m_source(source)
{
    RegisterScriptSource(m_name, &m_source);
}

cScriptResource::~cScriptResource()
{
    Unload();
    UnregisterScriptSource(m_name, &m_source);
}

bool cScriptResource::Load()
{
    if (m_interface)
        return true;
    m_interface = cScriptServer::Instance()->NewInterface();
    m_interface->RunChunk(m_source.data(), m_source.size());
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
