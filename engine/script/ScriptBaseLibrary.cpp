#include "script/ScriptBaseLibrary.h"

#include "core/Logger.h"
#include "script/ScriptBudget.h"
#include "script/ScriptLibraryWrap.h"

#include <lua.hpp>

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

} // namespace

void BoundBaseLibrary(lua_State* state)
{
    lua_pushnil(state);
    lua_setglobal(state, "newproxy");
    lua_pushcfunction(state, Print);
    lua_setglobal(state, "print");
    lua_pushvalue(state, LUA_GLOBALSINDEX);
    WrapLibraryFunction(state, "collectgarbage", CollectGarbage);
    lua_pop(state, 1);
}
