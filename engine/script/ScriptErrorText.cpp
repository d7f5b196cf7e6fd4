/*
 * Copies a string or number out of the stack and describes anything else by its type alone.
 */
#include "script/ScriptErrorText.h"

#include <lua.hpp>

std::string ScriptErrorText(lua_State* state, int index)
{
    if (lua_type(state, index) == LUA_TSTRING || lua_type(state, index) == LUA_TNUMBER) {
        size_t length = 0;
        // Not null after the type check; a number becomes a string in its stack slot.
        const char* text = lua_tolstring(state, index, &length);
        return std::string(text, length);
    }
    return std::string("(error object is a ") + lua_typename(state, lua_type(state, index)) + " value)";
}
