#include "script/ScriptLibraryWrap.h"

#include <lua.hpp>

void WrapLibraryFunction(lua_State* state, const char* name, int (*wrapper)(lua_State*))
{
    lua_getfield(state, -1, name);
    if (!lua_iscfunction(state, -1)) {
        lua_pop(state, 1);
        return;
    }
    lua_pushcclosure(state, wrapper, 1);
    lua_setfield(state, -2, name);
}

int CallWrappedFunction(lua_State* state)
{
    return lua_tocfunction(state, lua_upvalueindex(1))(state);
}
