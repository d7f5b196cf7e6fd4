#include "script/ScriptLibraryWrap.h"

#include "core/Logger.h"
#include "script/ScriptBudget.h"

#include <lua.hpp>

#include <algorithm>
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

// What a wrapper calls: the function, and the budget it charges (null in a state without one).
struct sChargedTarget
{
    lua_CFunction function;
    sScriptBudget* budget;
    // Its results are numbers, strings, booleans or nil: none needs a look.
    bool returnsOnlyValues;
};

// The registry's table from each wrapped function to its wrapper, weak both ways: an entry
// lasts while both live, and a function is wrapped again only once no wrapper of it is left.
char kWrappersKey;

void WrapResults(lua_State* state, int count);

// The wrapper of a function with that many upvalues: they come first, as the function
// reads them, and its target last. It runs in the wrapper's own frame, so that argument
// errors name it as the script called it.
template <int kUpvalues>
int ChargedCall(lua_State* state)
{
    const auto& target = *static_cast<const sChargedTarget*>(lua_touserdata(state, lua_upvalueindex(kUpvalues + 1)));
    ChargeLibraryWork(state, target.budget, 1);
    const int count = target.function(state);
    // A yield hands its values on as they are.
    if (count < 0)
        return count;
    // A stop the function caught goes on to the caller.
    ChargeLibraryWork(state, target.budget, 0);
    if (!target.returnsOnlyValues)
        WrapResults(state, count);
    return count;
}

constexpr lua_CFunction kChargedCalls[] = {ChargedCall<0>, ChargedCall<1>, ChargedCall<2>, ChargedCall<3>};
static_assert(std::size(kChargedCalls) == kMostChargedUpvalues + 1);

// Makes the wrapper of the function of the upvalues on top of the stack, which it takes.
void PushWrapper(lua_State* state, lua_CFunction function, int upvalues)
{
    auto* target = static_cast<sChargedTarget*>(lua_newuserdata(state, sizeof(sChargedTarget)));
    *target = {function, BudgetOfState(state), false};
    lua_pushcclosure(state, kChargedCalls[upvalues], upvalues + 1);
}

void PushWrappers(lua_State* state)
{
    lua_pushlightuserdata(state, &kWrappersKey);
    lua_rawget(state, LUA_REGISTRYINDEX);
    if (!lua_isnil(state, -1))
        return;
    lua_pop(state, 1);
    lua_newtable(state);
    lua_createtable(state, 0, 1);
    lua_pushliteral(state, "kv");
    lua_setfield(state, -2, "__mode");
    lua_setmetatable(state, -2);
    lua_pushlightuserdata(state, &kWrappersKey);
    lua_pushvalue(state, -2);
    lua_rawset(state, LUA_REGISTRYINDEX);
}

void WrapResults(lua_State* state, int count)
{
    const int top = lua_gettop(state);
    for (int index = top - count + 1; index <= top; ++index) {
        if (lua_iscfunction(state, index) && !IsChargedFunction(state, index)) {
            if (!PushChargedFunction(state, index))
                luaL_error(state, "a C function with more than %d upvalues cannot be charged", kMostChargedUpvalues);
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

// Whether the library's function of that name returns only numbers, strings, booleans or
// nil: all of math's and string's but its iterator makers.
bool ReturnsOnlyValues(const sAllowedLibrary& library, const char* name)
{
    if (!library.table)
        return false;
    if (std::strcmp(library.table, "math") == 0)
        return true;
    return std::strcmp(library.table, "string") == 0 && std::strcmp(name, "gmatch") != 0 &&
           std::strcmp(name, "gfind") != 0;
}

// Marks the wrapper on top of the stack as returning only values: its target is its last upvalue.
void MarkReturnsOnlyValues(lua_State* state)
{
    if (!lua_checkstack(state, kMostChargedUpvalues + 1))
        return;
    int upvalues = 0;
    while (lua_getupvalue(state, -1 - upvalues, upvalues + 1))
        ++upvalues;
    static_cast<sChargedTarget*>(lua_touserdata(state, -1))->returnsOnlyValues = true;
    lua_pop(state, upvalues);
}

// Seals the table on top of the stack: each C function under a string key is wrapped when
// the library allows it and removed otherwise; with globals set, the allowed libraries'
// tables are sealed too. False, with a line naming it logged, when one cannot be wrapped.
bool SealTable(lua_State* state, const sAllowedLibrary& library, bool globals)
{
    lua_pushnil(state);
    while (lua_next(state, -2)) {
        const char* name = lua_type(state, -2) == LUA_TSTRING ? lua_tostring(state, -2) : nullptr;
        if (lua_iscfunction(state, -1) && !IsChargedFunction(state, -1)) {
            // Assigning a field that exists keeps the traversal valid.
            lua_pushvalue(state, -2);
            if (!name || !IsAllowed(library, name)) {
                lua_pushnil(state);
            } else if (!PushChargedFunction(state, -2)) {
                LOG_ERROR("The library function %s%s%s has more than %d upvalues: it cannot be charged",
                          library.table ? library.table : "", library.table ? "." : "", name, kMostChargedUpvalues);
                lua_pop(state, 3);
                return false;
            } else if (ReturnsOnlyValues(library, name)) {
                MarkReturnsOnlyValues(state);
            }
            lua_rawset(state, -5);
        } else if (globals && name && lua_istable(state, -1)) {
            if (const sAllowedLibrary* inner = FindLibrary(name); inner && !SealTable(state, *inner, false)) {
                lua_pop(state, 2);
                return false;
            }
        }
        lua_pop(state, 1);
    }
    return true;
}

// The iterator functions pairs and ipairs hand out (their upvalue) become their charged
// wrappers, so that a loop's every start does not look its iterator up again.
void HandOutChargedIterators(lua_State* state)
{
    for (const char* name : {"pairs", "ipairs"}) {
        lua_getglobal(state, name);
        if (IsChargedFunction(state, -1) && lua_getupvalue(state, -1, 1)) {
            if (lua_iscfunction(state, -1) && !IsChargedFunction(state, -1) && PushChargedFunction(state, -1))
                lua_setupvalue(state, -3, 1);
            lua_pop(state, 1);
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

bool PushChargedFunction(lua_State* state, int index)
{
    if (index < 0 && index > LUA_REGISTRYINDEX)
        index = lua_gettop(state) + index + 1;
    luaL_checkstack(state, kMostChargedUpvalues + 4, "too many upvalues");
    PushWrappers(state);
    lua_pushvalue(state, index);
    lua_rawget(state, -2);
    if (!lua_isnil(state, -1)) {
        lua_remove(state, -2);
        return true;
    }
    lua_pop(state, 1);
    int upvalues = 0;
    while (lua_getupvalue(state, index, upvalues + 1)) {
        if (++upvalues > kMostChargedUpvalues) {
            lua_pop(state, upvalues + 1);
            return false;
        }
    }
    PushWrapper(state, lua_tocfunction(state, index), upvalues);
    lua_pushvalue(state, index);
    lua_pushvalue(state, -2);
    lua_rawset(state, -4);
    lua_remove(state, -2);
    return true;
}

void PushChargedUpvalues(lua_State* state, lua_CFunction function, int upvalues)
{
    // The upvalues become the wrapper's own: no closure of the function itself is made.
    PushWrapper(state, function, upvalues);
}

bool IsChargedFunction(lua_State* state, int index)
{
    const lua_CFunction function = lua_tocfunction(state, index);
    return function &&
           std::find(std::begin(kChargedCalls), std::end(kChargedCalls), function) != std::end(kChargedCalls);
}

bool SealLibraries(lua_State* state)
{
    lua_pushvalue(state, LUA_GLOBALSINDEX);
    const bool sealed = SealTable(state, kAllowed[0], true);
    lua_pop(state, 1);
    if (sealed)
        HandOutChargedIterators(state);
    return sealed;
}
