/*
 * Gives the engine one way to load script source and takes from scripts the global functions that
 * would load chunks around it.
 */
#include "script/ScriptText.h"

#include <lua.hpp>

#include <initializer_list>

int LoadScriptText(lua_State* state, const char* bytes, size_t size, const char* name)
{
    // Size is tested first, so an empty chunk never has its first byte read.
    if (size > 0 && bytes[0] == LUA_SIGNATURE[0]) {
        lua_pushfstring(state, "%s: precompiled chunk refused, scripts are loaded as source text only",
                        name ? name : "?");
        return LUA_ERRSYNTAX;
    }
    return luaL_loadbuffer(state, bytes, size, name);
}

void RemoveChunkLoaders(lua_State* state)
{
    for (const char* loader : {"loadstring", "load", "loadfile", "dofile"}) {
        lua_pushnil(state);
        lua_setglobal(state, loader);
    }
}
