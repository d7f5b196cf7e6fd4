#include "script/ScriptTableLibrary.h"

#include "script/ScriptBudget.h"
#include "script/ScriptLibraryWrap.h"

#include <lua.hpp>

// Errors here are Lua errors (longjmp): no frame of this file holds anything with a
// destructor. A wrapper calls the library's own function in its own frame, so that
// argument errors name the function as the script called it.
namespace {

int Length(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TTABLE);
    return static_cast<int>(lua_objlen(state, 1));
}

// Inserting at a position moves every element from there to the end up by one.
int Insert(lua_State* state)
{
    int end = Length(state) + 1;
    if (lua_gettop(state) == 3) {
        const int position = static_cast<int>(luaL_checkinteger(state, 2));
        if (position > end)
            end = position;
        ChargeLibraryWork(state, int64_t(end) - position);
    }
    return CallWrappedFunction(state);
}

// Removing from a position moves every element after it down by one.
int Remove(lua_State* state)
{
    const int end = Length(state);
    const int position = static_cast<int>(luaL_optinteger(state, 2, end));
    if (1 <= position && position <= end)
        ChargeLibraryWork(state, int64_t(end) - position);
    return CallWrappedFunction(state);
}

// Charged by the bytes it copies: the element and the separator after it.
void AddField(lua_State* state, luaL_Buffer& buffer, int index, size_t separatorLength)
{
    lua_rawgeti(state, 1, index);
    if (!lua_isstring(state, -1))
        luaL_error(state, "invalid value (%s) at index %d in table for " LUA_QL("concat"), luaL_typename(state, -1),
                   index);
    ChargeLibraryWork(state, 1 + int64_t((lua_objlen(state, -1) + separatorLength) / 16));
    luaL_addvalue(&buffer);
}

// Lua's own, charging each element it visits.
int Concat(lua_State* state)
{
    size_t separatorLength = 0;
    const char* separator = luaL_optlstring(state, 2, "", &separatorLength);
    luaL_checktype(state, 1, LUA_TTABLE);
    int index = static_cast<int>(luaL_optinteger(state, 3, 1));
    const int last = lua_isnoneornil(state, 4) ? static_cast<int>(lua_objlen(state, 1))
                                               : static_cast<int>(luaL_checkinteger(state, 4));
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    for (; index < last; ++index) {
        AddField(state, buffer, index, separatorLength);
        luaL_addlstring(&buffer, separator, separatorLength);
    }
    if (index == last)
        AddField(state, buffer, index, 0);
    luaL_pushresult(&buffer);
    return 1;
}

// Lua's own, charging each entry it visits.
int Maxn(lua_State* state)
{
    lua_Number largest = 0;
    luaL_checktype(state, 1, LUA_TTABLE);
    lua_pushnil(state);
    while (lua_next(state, 1)) {
        ChargeLibraryWork(state, 1);
        lua_pop(state, 1);
        if (lua_type(state, -1) == LUA_TNUMBER && lua_tonumber(state, -1) > largest)
            largest = lua_tonumber(state, -1);
    }
    lua_pushnumber(state, largest);
    return 1;
}

// What sort does without an order function, charged: the same comparison, raising the
// same errors (a native caller adds no position to them either).
int ChargedLessThan(lua_State* state)
{
    ChargeLibraryWork(state, 1);
    lua_pushboolean(state, lua_lessthan(state, 1, 2));
    return 1;
}

// Sorting compares through a charged function: Lua's own otherwise compares natively, and
// a hostile order makes its quicksort quadratic.
int Sort(lua_State* state)
{
    Length(state);
    if (lua_isnoneornil(state, 2)) {
        lua_settop(state, 2);
        lua_pushcfunction(state, ChargedLessThan);
        lua_replace(state, 2);
    }
    return CallWrappedFunction(state);
}

} // namespace

void BoundTableLibrary(lua_State* state)
{
    lua_getglobal(state, "table");
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        return;
    }
    WrapLibraryFunction(state, "insert", Insert);
    WrapLibraryFunction(state, "remove", Remove);
    WrapLibraryFunction(state, "sort", Sort);
    lua_pushcfunction(state, Concat);
    lua_setfield(state, -2, "concat");
    lua_pushcfunction(state, Maxn);
    lua_setfield(state, -2, "maxn");
    lua_pop(state, 1);
}
