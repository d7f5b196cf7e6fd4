// The view of one script command call: its arguments (Lua indices from 1) and the
// results the handler pushes. Getters never fail: values that do not convert read
// as 0, false or an empty string.
#pragma once

#include <cstdint>
#include <string>

struct lua_State;

class cScriptArgs
{
public:
    cScriptArgs(lua_State* state, const std::string& name);

    int GetCount() const { return m_argumentCount; }
    void GetBool(int index, bool& value) const;
    // Rounded to nearest, ties to even; clamped to the int range, NaN gives 0.
    void GetInt(int index, int& value) const;
    // Narrowed to float; clamped to the float range.
    void GetFloat(int index, float& value) const;
    void GetString(int index, std::string& value) const;
    // The argument is a string itself, not a number that reads as one.
    bool IsString(int index) const;

    void PushInt(int value);
    void PushBool(bool value);
    void PushString(const std::string& value);
    // Charges the call that runs the command for native work, such as the game objects it
    // made, as that many instructions; the call stops at its next check once past its budget.
    void ChargeWork(int64_t units);

    const std::string& GetName() const { return m_name; }
    lua_State* GetState() const { return m_state; }
    int GetPushedCount() const { return m_pushed; }

    // The conversions behind GetInt and GetFloat, for numbers already read.
    static int NumberToInt(double number);
    static float NumberToFloat(double number);

private:
    bool IsArgument(int index) const { return index >= 1 && index <= m_argumentCount; }
    bool RoomForResult() const;

    lua_State* m_state;
    std::string m_name;
    int m_argumentCount;
    int m_pushed = 0;
};
