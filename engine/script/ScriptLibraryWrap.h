// Every C function a script can reach runs through one charging wrapper, whoever calls it
// (the script, a sort order, a gsub replacement, an error handler, a metamethod): the
// wrapper charges the call, refuses it once the script's call has been stopped, stops a
// function that caught the stop (pcall, coroutine.resume) from handing it back, and wraps
// any C function the function returns (pairs' next, a coroutine.wrap, a gmatch). The
// libraries a state opens are sealed against one list of allowed functions: anything else
// is removed, so a function a library gains later cannot slip through unwrapped.
#pragma once

struct lua_State;
typedef int (*lua_CFunction)(lua_State*);

// Replaces, in the table on top of the stack, the C function `name` by a replacement that
// holds the original as its first upvalue (CallWrappedFunction); anything else under that
// name is left as it is.
void WrapLibraryFunction(lua_State* state, const char* name, lua_CFunction replacement);

// Inside a replacement: the original function, called on the replacement's arguments.
int CallWrappedFunction(lua_State* state);

// Pushes the charging wrapper of the C function at the index; a function with more
// upvalues than a wrapper can hold gives nil.
void PushChargedFunction(lua_State* state, int index);

// As lua_pushcclosure, but the closure pushed is the charging wrapper of the function.
void PushChargedClosure(lua_State* state, lua_CFunction function, int upvalues);

// Whether the value at the index is a charging wrapper.
bool IsChargedFunction(lua_State* state, int index);

// Wraps every allowed C function of the globals and of the allowed libraries' tables, and
// removes every other C function there.
void SealLibraries(lua_State* state);
