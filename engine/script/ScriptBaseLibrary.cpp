#include "script/ScriptBaseLibrary.h"

#include "core/Logger.h"
#include "script/ScriptBudget.h"
#include "script/ScriptLibraryWrap.h"

#include <lua.hpp>

#include <climits>
#include <cstring>

// Errors here are Lua errors (longjmp): no frame of this file holds anything with a
// destructor.
namespace {

// A collection visits what the state holds: as many units as copying it would cost.
constexpr int64_t kUnitsPerKilobyte = 64;

// As Lua's own, joining the arguments' tostring with tabs, but into the log.
int Print(lua_State* state)
{
    const int count = lua_gettop(state);
    lua_getglobal(state, "tostring");
    luaL_Buffer line;
    luaL_buffinit(state, &line);
    for (int index = 1; index <= count; ++index) {
        lua_pushvalue(state, count + 1);
        lua_pushvalue(state, index);
        lua_call(state, 1, 1);
        if (!lua_isstring(state, -1))
            return luaL_error(state, LUA_QL("tostring") " must return a string to " LUA_QL("print"));
        if (index > 1)
            luaL_addchar(&line, '\t');
        luaL_addvalue(&line);
    }
    luaL_pushresult(&line);
    LOG_MESSAGE("%s", lua_tostring(state, -1));
    return 0;
}

// Lua's own, after charging a full cycle or step by the state's size.
int CollectGarbage(lua_State* state)
{
    const char* option = luaL_optstring(state, 1, "collect");
    if (std::strcmp(option, "collect") == 0 || std::strcmp(option, "step") == 0)
        ChargeLibraryWork(state, int64_t(lua_gc(state, LUA_GCCOUNT, 0)) * kUnitsPerKilobyte);
    return CallWrappedFunction(state);
}

// Lua's own computes the count in an int, which a range as wide as the int wraps, and then
// grows the stack by it: here the count is checked before, with Lua's own message. The
// index runs wider than an int, so that a range ending at INT_MAX ends.
int Unpack(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TTABLE);
    const int first = luaL_optint(state, 2, 1);
    const int last = lua_isnoneornil(state, 3) ? int(lua_objlen(state, 1)) : luaL_checkint(state, 3);
    if (first > last)
        return 0;
    const int64_t count = int64_t(last) - first + 1;
    if (count >= INT_MAX || !lua_checkstack(state, int(count)))
        return luaL_error(state, "too many results to unpack");
    ChargeLibraryWork(state, count);
    for (int64_t index = first; index <= last; ++index)
        lua_rawgeti(state, 1, int(index));
    return int(count);
}

// The script's error handler, unless the call has been stopped: Lua calls the handler
// again for the stop, where hooks may be off, so it must not run script code then.
int GuardedHandler(lua_State* state)
{
    if (IsCallStopped(state))
        return 1;
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, 1);
    return 1;
}

// Lua's own, with a function handler guarded. Lua never calls a handler that is no
// function, a table with __call included: an error then ends in "error in error handling".
int XPCall(lua_State* state)
{
    luaL_checkany(state, 2);
    lua_settop(state, 2);
    if (lua_isfunction(state, 2))
        lua_pushcclosure(state, GuardedHandler, 1);
    return CallWrappedFunction(state);
}

} // namespace

void BoundBaseLibrary(lua_State* state)
{
    lua_pushnil(state);
    lua_setglobal(state, "newproxy");
    lua_pushcfunction(state, Print);
    lua_setglobal(state, "print");
    lua_pushvalue(state, LUA_GLOBALSINDEX);
    WrapLibraryFunction(state, "collectgarbage", CollectGarbage);
    WrapLibraryFunction(state, "xpcall", XPCall);
    lua_pushcfunction(state, Unpack);
    lua_setfield(state, -2, "unpack");
    lua_pop(state, 1);
}
