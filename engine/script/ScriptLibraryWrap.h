// Replacing a library's C function by a wrapper that charges its work and then calls the
// original, which the wrapper holds as its first upvalue.
#pragma once

struct lua_State;

// Wraps the C function `name` of the table on top of the stack; anything else under that
// name is left as it is.
void WrapLibraryFunction(lua_State* state, const char* name, int (*wrapper)(lua_State*));

// Inside a wrapper: the original function, called on the wrapper's arguments.
int CallWrappedFunction(lua_State* state);
