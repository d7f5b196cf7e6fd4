// What one script state may spend: every call from the engine into Lua gets a count of VM
// instructions, and the state's memory has a ceiling while Lua code runs. A call past
// either is stopped with a Lua error that reaches the engine's protected call; past the
// count, every further instruction raises it again, so a script catching the first error
// cannot go on. The ceiling is not applied while a native command runs: a refused
// allocation there would jump over the command's C++ frames.
#pragma once

#include <cstddef>
#include <cstdint>

struct lua_State;

struct sScriptBudget
{
    // Far above what the shipped scripts use in one call (under a thousand instructions,
    // tens of kilobytes of state), far below a freeze or an exhausted machine.
    static constexpr int64_t kDefaultInstructions = 20'000'000;
    static constexpr size_t kDefaultMemoryCeiling = size_t(64) << 20;

    int64_t instructionLimit = kDefaultInstructions;
    size_t memoryCeiling = kDefaultMemoryCeiling;

    // State of the running call; calls nest when a command calls back into the state.
    int64_t instructions = 0;
    size_t bytes = 0;
    int callDepth = 0;
    int nativeDepth = 0;
    bool instructionsSpent = false;
    bool memoryRefused = false;
};

// A new state whose allocations are counted against the budget, with the counting hook set.
lua_State* NewBudgetedState(sScriptBudget& budget);

// Starts a call from the engine; the outermost one starts a fresh count.
void BeginBudgetedCall(lua_State* state, sScriptBudget& budget);
// Ends it; true when the outermost call ends having run past its count or its ceiling.
bool EndBudgetedCall(lua_State* state, sScriptBudget& budget);

// Counts work a library function does inside one call as that many instructions. Past the
// call's count it raises the same stop as the instruction hook (a Lua error: the caller's
// frame must hold nothing that needs destroying). Outside a call nothing is counted.
void ChargeLibraryWork(lua_State* state, int64_t units);

// Marks a native command running inside a call of the state, for its lifetime.
class cNativeCommandScope
{
public:
    explicit cNativeCommandScope(lua_State* state);
    ~cNativeCommandScope();
    cNativeCommandScope(const cNativeCommandScope&) = delete;
    cNativeCommandScope& operator=(const cNativeCommandScope&) = delete;

private:
    sScriptBudget* m_budget;
};
