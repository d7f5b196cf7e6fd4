// The process-wide registry of script commands: native handlers, registered by
// name, that scripts call as global functions. Every new script state gets the
// commands registered at that moment; a call finds its handler by name when it
// runs, so a re-registered name reaches the new handler from every state.
#pragma once

#include "core/Delegate.h"
#include "core/Lock.h"
#include "core/Singleton.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class cScriptArgs;
class cScriptInterface;
struct lua_State;

class cScriptServer : public SingletoneBase, public cSingleton<cScriptServer>
{
public:
    cScriptServer();
    ~cScriptServer() override;

    // The handler takes a cScriptArgs*. An empty reference removes the name.
    void RegisterCommand(const std::string& name, const cDelegateRef& command);
    cScriptInterface* NewInterface();
    // Destroys the interface; it leaves the list only while the server exists.
    static void DestroyInterface(cScriptInterface* scriptInterface);
    cScriptInterface* FindInterface(lua_State* state);
    // The live interface of that serial; null once it is destroyed (or for 0).
    cScriptInterface* FindInterfaceBySerial(uint64_t serial);
    // Runs the handler of that name outside the lock; an unknown name does nothing.
    void InvokeCommand(const std::string& name, cScriptArgs* args);

    // False once the server has been destroyed at exit (script states may outlive it).
    static bool IsAlive();

private:
    std::map<std::string, cDelegateRef, std::less<>> m_commands;
    // Replaced handlers kept until no command call is running.
    std::vector<cDelegateRef> m_retired;
    std::atomic<int> m_callsInFlight{0};
    std::vector<cScriptInterface*> m_interfaces;
    cCriticalSection m_lock;
};
