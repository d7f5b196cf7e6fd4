// The text of a Lua error value, also when the script raised something that is
// not a string.
#pragma once

#include <string>

struct lua_State;

std::string ScriptErrorText(lua_State* state, int index);
