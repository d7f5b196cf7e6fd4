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
    // Charged before any C++ object lives in the frame: a command reads its arguments.
    int64_t units = 1;
    for (int index = 1; index <= lua_gettop(state); ++index)
        units += lua_type(state, index) == LUA_TSTRING ? int64_t(lua_objlen(state, index) / 16) : 0;
    ChargeLibraryWork(state, units);
    const cNativeCommandScope native(state);
    cScriptArgs args(state, std::string(name, length));
    cScriptServer::Instance()->InvokeCommand(args.GetName(), &args);
    // What the command charged stops the call in its charging wrapper, once this frame is gone.
    return args.GetPushedCount();
}
