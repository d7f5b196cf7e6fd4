// The table library's functions whose work follows a table's size without a VM
// instruction: insert and remove move every element after the position, concat and maxn
// visit every element, sort compares without end on a hostile order, foreach and foreachi
// may call a native function per element. These versions answer as Lua 5.1's own (most
// are its own, called after charging) and charge that work against the state's budget.
#pragma once

struct lua_State;

// Replaces those functions in the state's table library.
void BoundTableLibrary(lua_State* state);
