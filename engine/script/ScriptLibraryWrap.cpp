#include "script/ScriptLibraryWrap.h"

#include "script/ScriptBudget.h"

#include <lua.hpp>

#include <algorithm>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <iterator>

// Errors here are Lua errors (longjmp): no frame of this file holds anything with a
// destructor.
namespace {

// What scripts may call: today's set, less the chunk loaders and newproxy (see
// ScriptText.h and ScriptBaseLibrary.h). A table name of null is the globals.
struct sAllowedLibrary
{
    const char* table;
    std::initializer_list<const char*> functions;
};

const sAllowedLibrary kAllowed[] = {
    {nullptr,
     {"assert", "collectgarbage", "error", "gcinfo", "getfenv", "getmetatable", "ipairs", "next", "pairs", "pcall",
      "print", "rawequal", "rawget", "rawset", "select", "setfenv", "setmetatable", "tonumber", "tostring", "type",
      "unpack", "xpcall", "using"}},
    {"coroutine", {"create", "resume", "running", "status", "wrap", "yield"}},
    {"math", {"abs",  "acos",  "asin",  "atan", "atan2",  "ceil",       "cos", "cosh", "deg", "exp", "floor",
              "fmod", "frexp", "ldexp", "log",  "log10",  "max",        "min", "mod",  "modf", "pow", "rad",
              "random", "randomseed", "sin", "sinh", "sqrt", "tan", "tanh"}},
    {"string", {"byte", "char", "dump", "find", "format", "gfind", "gmatch", "gsub", "len", "lower", "match", "rep",
                "reverse", "sub", "upper"}},
    {"table", {"concat", "foreach", "foreachi", "getn", "insert", "maxn", "remove", "setn", "sort"}},
};

void WrapResults(lua_State* state, int count);

// The wrapper of a function with that many upvalues: they come first, as the function
// reads them, and the function itself last. It runs in the wrapper's own frame, so that
// argument errors name it as the script called it.
template <int kUpvalues>
int ChargedCall(lua_State* state)
{
    ChargeLibraryWork(state, 1);
    const auto function = std::bit_cast<lua_CFunction>(lua_touserdata(state, lua_upvalueindex(kUpvalues + 1)));
    const int count = function(state);
    // A yield hands its values on as they are.
    if (count < 0)
        return count;
    // A stop the function caught goes on to the caller.
    ChargeLibraryWork(state, 0);
    WrapResults(state, count);
    return count;
}

constexpr lua_CFunction kChargedCalls[] = {ChargedCall<0>, ChargedCall<1>, ChargedCall<2>, ChargedCall<3>};

void WrapResults(lua_State* state, int count)
{
    for (int index = lua_gettop(state) - count + 1; index <= lua_gettop(state); ++index) {
        if (lua_iscfunction(state, index) && !IsChargedFunction(state, index)) {
            PushChargedFunction(state, index);
            lua_replace(state, index);
        }
    }
}

const sAllowedLibrary* FindLibrary(const char* table)
{
    for (const sAllowedLibrary& library : kAllowed)
        if (library.table && std::strcmp(library.table, table) == 0)
            return &library;
    return nullptr;
}

bool IsAllowed(const sAllowedLibrary& library, const char* name)
{
    return std::any_of(library.functions.begin(), library.functions.end(),
                       [name](const char* allowed) { return std::strcmp(allowed, name) == 0; });
}

// Seals the table on top of the stack: each C function under a string key is wrapped when
// the library allows it and removed otherwise; with globals set, the allowed libraries'
// tables are sealed too.
void SealTable(lua_State* state, const sAllowedLibrary& library, bool globals)
{
    lua_pushnil(state);
    while (lua_next(state, -2)) {
        const char* name = lua_type(state, -2) == LUA_TSTRING ? lua_tostring(state, -2) : nullptr;
        if (lua_iscfunction(state, -1) && !IsChargedFunction(state, -1)) {
            // Assigning a field that exists keeps the traversal valid.
            lua_pushvalue(state, -2);
            if (name && IsAllowed(library, name))
                PushChargedFunction(state, -2);
            else
                lua_pushnil(state);
            lua_rawset(state, -5);
        } else if (globals && name && lua_istable(state, -1)) {
            if (const sAllowedLibrary* inner = FindLibrary(name))
                SealTable(state, *inner, false);
        }
        lua_pop(state, 1);
    }
}

} // namespace

void WrapLibraryFunction(lua_State* state, const char* name, lua_CFunction replacement)
{
    lua_getfield(state, -1, name);
    if (!lua_iscfunction(state, -1)) {
        lua_pop(state, 1);
        return;
    }
    lua_pushcclosure(state, replacement, 1);
    lua_setfield(state, -2, name);
}

int CallWrappedFunction(lua_State* state)
{
    return lua_tocfunction(state, lua_upvalueindex(1))(state);
}

void PushChargedFunction(lua_State* state, int index)
{
    if (index < 0 && index > LUA_REGISTRYINDEX)
        index = lua_gettop(state) + index + 1;
    luaL_checkstack(state, int(std::size(kChargedCalls)) + 2, "too many upvalues");
    const lua_CFunction function = lua_tocfunction(state, index);
    int upvalues = 0;
    while (lua_getupvalue(state, index, upvalues + 1)) {
        ++upvalues;
        if (upvalues == int(std::size(kChargedCalls))) {
            lua_pop(state, upvalues);
            lua_pushnil(state);
            return;
        }
    }
    lua_pushlightuserdata(state, std::bit_cast<void*>(function));
    lua_pushcclosure(state, kChargedCalls[upvalues], upvalues + 1);
}

void PushChargedClosure(lua_State* state, lua_CFunction function, int upvalues)
{
    lua_pushcclosure(state, function, upvalues);
    PushChargedFunction(state, -1);
    lua_remove(state, -2);
}

bool IsChargedFunction(lua_State* state, int index)
{
    const lua_CFunction function = lua_tocfunction(state, index);
    return function && std::find(std::begin(kChargedCalls), std::end(kChargedCalls), function) != std::end(kChargedCalls);
}

void SealLibraries(lua_State* state)
{
    lua_pushvalue(state, LUA_GLOBALSINDEX);
    SealTable(state, kAllowed[0], true);
    lua_pop(state, 1);
}
