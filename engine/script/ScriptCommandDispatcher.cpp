#include "script/ScriptCommandDispatcher.h"

#include "script/ScriptArgs.h"
#include "script/ScriptBudget.h"
#include "script/ScriptServer.h"

#include <lua.hpp>

int ScriptCommandDispatcher(lua_State* state)
{
    size_t length = 0;
    const char* name = lua_tolstring(state, lua_upvalueindex(1), &length);
    if (!name || !cScriptServer::IsAlive())
        return 0;
    const cNativeCommandScope native(state);
    cScriptArgs args(state, std::string(name, length));
    cScriptServer::Instance()->InvokeCommand(args.GetName(), &args);
    return args.GetPushedCount();
}
