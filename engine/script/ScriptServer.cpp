/*
 * Keeps the table of commands scripts can call and the list of script interfaces, both guarded by
 * one lock. A new interface gets a global for each name in the table, and InvokeCommand looks the
 * handler up by name when a call comes in. Handlers run outside the lock, so replaced ones are
 * parked until no call is in flight.
 */
#include "script/ScriptServer.h"

#include "core/Logger.h"
#include "resource/ResourceManager.h"
#include "script/ScriptArgs.h"
#include "script/ScriptInterface.h"
#include "script/ScriptResource.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<bool> g_serverAlive{false};

// "log": every argument as text, joined with nothing between them.
void LogCommand(cScriptArgs* args)
{
    std::string line;
    std::string piece;
    for (int index = 1; index <= args->GetCount(); ++index) {
        args->GetString(index, piece);
        line += piece;
    }
    // The text is passed as an argument, so percent signs in it are not read as a format.
    LOG_MESSAGE("%s", line.c_str());
}

} // namespace

cScriptServer::cScriptServer()
{
    g_serverAlive = true;
    cResourceManager* resources = cResourceManager::Instance();
    resources->RegisterType("script", &CreateResourceOf<cScriptResource>);
    resources->MapExtension("lua", "script");
    RegisterCommand("log", MakeDelegate(&LogCommand));
}

cScriptServer::~cScriptServer()
{
    // Interfaces destroyed from here on skip the server's list; clearing that list below deletes
    // none of them.
    g_serverAlive = false;
    cCriticalSectionLock lock(&m_lock);
    m_commands.clear();
    m_retired.clear();
    m_interfaces.clear();
}

bool cScriptServer::IsAlive()
{
    return g_serverAlive.load();
}

void cScriptServer::RegisterCommand(const std::string& name, const cDelegateRef& command)
{
    cCriticalSectionLock lock(&m_lock);
    const auto found = m_commands.find(name);
    if (found != m_commands.end()) {
        // A handler may be running on another thread: it is released only once no
        // command call is in flight.
        m_retired.push_back(std::move(found->second));
        if (command.get())
            found->second = command;
        else
            m_commands.erase(found);
    } else if (command.get()) {
        m_commands.emplace(name, command);
    }
    // Calls are counted in under this same lock, so zero means no caller holds a retired handler's
    // pointer. Otherwise the retired ones wait for a later registration or the server's end.
    if (m_callsInFlight.load() == 0)
        m_retired.clear();
}

cScriptInterface* cScriptServer::NewInterface()
{
    auto* scriptInterface = new cScriptInterface();
    cCriticalSectionLock lock(&m_lock);
    m_interfaces.push_back(scriptInterface);
    // A name first registered later is not exported to this state; a replaced handler needs no new
    // export, as it is looked up by name.
    for (const auto& command : m_commands)
        scriptInterface->ExportCommand(command.first);
    return scriptInterface;
}

void cScriptServer::DestroyInterface(cScriptInterface* scriptInterface)
{
    if (IsAlive()) {
        cScriptServer* server = Instance();
        cCriticalSectionLock lock(&server->m_lock);
        auto& list = server->m_interfaces;
        const auto found = std::find(list.begin(), list.end(), scriptInterface);
        if (found != list.end())
            list.erase(found);
    }
    // The entry leaves the list before the delete, so no lookup can return an interface being
    // destroyed.
    delete scriptInterface;
}

cScriptInterface* cScriptServer::FindInterface(lua_State* state)
{
    cCriticalSectionLock lock(&m_lock);
    for (cScriptInterface* scriptInterface : m_interfaces) {
        if (scriptInterface->GetState() == state)
            return scriptInterface;
    }
    return nullptr;
}

cScriptInterface* cScriptServer::FindInterfaceBySerial(uint64_t serial)
{
    cCriticalSectionLock lock(&m_lock);
    for (cScriptInterface* scriptInterface : m_interfaces) {
        if (scriptInterface->GetSerial() == serial)
            return scriptInterface;
    }
    return nullptr;
}

void cScriptServer::InvokeCommand(const std::string& name, cScriptArgs* args)
{
    // The handler runs outside the lock. Its delegate stays alive meanwhile because
    // a replaced one is only retired; reference counts are not touched here, as a
    // registering thread may be changing them.
    cDelegate* command = nullptr;
    {
        cCriticalSectionLock lock(&m_lock);
        const auto found = m_commands.find(name);
        if (found == m_commands.end())
            return;
        command = found->second.get();
        // Counted before the lock is released, so a registration that follows sees the call and
        // keeps the handler it replaces.
        m_callsInFlight.fetch_add(1);
    }
    command->Invoke(reinterpret_cast<DelegateWord>(args));
    m_callsInFlight.fetch_sub(1);
}
