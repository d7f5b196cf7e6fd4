// The base library's functions that would run script code or work outside the state's
// budget: newproxy makes userdata whose finaliser Lua runs with every hook off (in a
// collection step or when the state closes), so it is removed; print writes to the
// standard output past every bound, so its line goes into the log with the script's other
// lines; a full collection is charged by what the state holds.
#pragma once

struct lua_State;

void BoundBaseLibrary(lua_State* state);
