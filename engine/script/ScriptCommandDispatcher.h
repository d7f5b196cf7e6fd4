// The one native function behind every exported script command: it reads the
// command's name from its first upvalue and lets the server find the handler.
#pragma once

struct lua_State;

int ScriptCommandDispatcher(lua_State* state);
