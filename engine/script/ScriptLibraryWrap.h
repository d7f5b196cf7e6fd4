// Every C function a script can reach runs through one charging wrapper, whoever calls it
// (the script, a sort order, a gsub replacement, an error handler, a metamethod): the
// wrapper charges the call, refuses it once the script's call has been stopped, stops a
// function that caught the stop (pcall, coroutine.resume) from handing it back, and wraps
// any C function the function returns (pairs' next, a coroutine.wrap, a gmatch). Each
// function has one wrapper, made the first time it is wrapped and kept while either lives,
// so that a function handed out twice is the same value, as in Lua's own libraries, and a
// call allocates nothing. The libraries a state opens are sealed against one list of
// allowed functions: anything else is removed, so a function a library gains later cannot
// slip through unwrapped.
#pragma once

struct lua_State;
typedef int (*lua_CFunction)(lua_State*);

// The most upvalues a wrapped function may have: its wrapper holds them, as the function
// reads them, then what it calls.
constexpr int kMostChargedUpvalues = 3;

// Replaces, in the table on top of the stack, the C function `name` by a replacement that
// holds the original as its first upvalue (CallWrappedFunction); anything else under that
// name is left as it is.
void WrapLibraryFunction(lua_State* state, const char* name, lua_CFunction replacement);

// Inside a replacement: the original function, called on the replacement's arguments.
int CallWrappedFunction(lua_State* state);

// Pushes the charging wrapper of the C function at the index, the same one every time;
// false, with nothing pushed, for a function with more upvalues than a wrapper holds.
bool PushChargedFunction(lua_State* state, int index);

// As lua_pushcclosure of a new closure, but the closure pushed is its charging wrapper.
void PushChargedUpvalues(lua_State* state, lua_CFunction function, int upvalues);
template <int kUpvalues>
void PushChargedClosure(lua_State* state, lua_CFunction function)
{
    static_assert(kUpvalues <= kMostChargedUpvalues, "a wrapper holds no more upvalues");
    PushChargedUpvalues(state, function, kUpvalues);
}

// Whether the value at the index is a charging wrapper.
bool IsChargedFunction(lua_State* state, int index);

// Wraps every allowed C function of the globals and of the allowed libraries' tables, and
// removes every other C function there. False, with a line naming it logged, when an
// allowed function cannot be wrapped: the state must not be used.
bool SealLibraries(lua_State* state);
