/*
 * Gives a native function typed access to its Lua arguments and pushes its results. Getters put a
 * default in the output when the argument is absent or does not convert, and numbers are clamped
 * to the range of the target type. Each successful push raises m_pushed, the count of results on
 * the stack.
 */
#include "script/ScriptArgs.h"

#include "script/ScriptBudget.h"

#include <lua.hpp>

#include <cfloat>
#include <climits>
#include <cmath>

// The stack top is read here, before any result is pushed, so the count covers the arguments
// alone.
cScriptArgs::cScriptArgs(lua_State* state, const std::string& name)
    : m_state(state), m_name(name), m_argumentCount(lua_gettop(state))
{
}

void cScriptArgs::GetBool(int index, bool& value) const
{
    // Follows Lua's truth rule: nil and false are false, while 0 and an empty string are true.
    value = IsArgument(index) && lua_toboolean(m_state, index) != 0;
}

int cScriptArgs::NumberToInt(double number)
{
    if (std::isnan(number))
        return 0;
    // Ties to even, independent of the floating-point rounding mode.
    double rounded = std::floor(number);
    // The fraction is measured from the floor, for negative numbers too: 2.5 gives 2, 3.5 gives 4,
    // and -2.5 has floor -3, which is odd, so it gives -2.
    const double fraction = number - rounded;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0))
        rounded += 1.0;
    // Clamped before the cast, which is undefined outside the range of int; infinities end here as
    // well.
    if (rounded >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(rounded);
}

float cScriptArgs::NumberToFloat(double number)
{
    // Infinity becomes FLT_MAX too, while NaN fails both comparisons and stays NaN.
    if (number > FLT_MAX)
        return FLT_MAX;
    if (number < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(number);
}

void cScriptArgs::GetInt(int index, int& value) const
{
    // lua_tonumber also converts strings that read as numbers, and gives 0 otherwise.
    value = IsArgument(index) ? NumberToInt(lua_tonumber(m_state, index)) : 0;
}

void cScriptArgs::GetFloat(int index, float& value) const
{
    value = IsArgument(index) ? NumberToFloat(lua_tonumber(m_state, index)) : 0.0f;
}

bool cScriptArgs::IsString(int index) const
{
    return IsArgument(index) && lua_type(m_state, index) == LUA_TSTRING;
}

void cScriptArgs::GetString(int index, std::string& value) const
{
    value.clear();
    if (!IsArgument(index))
        return;
    const int type = lua_type(m_state, index);
    if (type == LUA_TSTRING) {
        size_t length = 0;
        const char* text = lua_tolstring(m_state, index, &length);
        // Assigned with its length, because a Lua string may contain zero bytes.
        value.assign(text, length);
    } else if (type == LUA_TNUMBER && lua_checkstack(m_state, 1)) {
        // Converted on a copy: lua_tolstring would turn the argument itself into a string.
        lua_pushvalue(m_state, index);
        size_t length = 0;
        const char* text = lua_tolstring(m_state, -1, &length);
        value.assign(text, length);
        // Popped only after the copy: the text belongs to the Lua string on the stack and may be
        // collected once that is gone.
        lua_pop(m_state, 1);
    }
}

bool cScriptArgs::RoomForResult() const
{
    return lua_checkstack(m_state, 1) != 0;
}

void cScriptArgs::PushInt(int value)
{
    // Without stack room the result is dropped and not counted, so m_pushed still matches what is
    // on the stack.
    if (!RoomForResult())
        return;
    lua_pushnumber(m_state, static_cast<lua_Number>(value));
    ++m_pushed;
}

void cScriptArgs::PushBool(bool value)
{
    if (!RoomForResult())
        return;
    lua_pushboolean(m_state, value ? 1 : 0);
    ++m_pushed;
}

void cScriptArgs::PushString(const std::string& value)
{
    if (!RoomForResult())
        return;
    lua_pushlstring(m_state, value.data(), value.size());
    ++m_pushed;
}

void cScriptArgs::ChargeWork(int64_t units)
{
    ChargeNativeWork(m_state, units);
}
