#include "script/ScriptBudget.h"

#include "platform/ThreadClock.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kInstructionsPerCheck = 1000;
// Copying or scanning this many bytes costs about one instruction.
constexpr size_t kBytesPerUnit = 16;
// Work charged between two readings of the clock, outside the hook.
constexpr int64_t kUnitsPerClockReading = 1000;
// One instruction can work on a whole string (a comparison or a concatenation of long
// ones), so the hook comes more often the more the state holds: between two checks the
// instructions touch about this many bytes at most.
constexpr size_t kBytesPerCheck = size_t(1) << 30;

void CountInstructions(lua_State* state, lua_Debug*);

int CheckInterval(const sScriptBudget& budget)
{
    const size_t interval = kBytesPerCheck / std::max<size_t>(budget.bytes, 1);
    return int(std::clamp<size_t>(interval, 1, kInstructionsPerCheck));
}

bool IsSpent(const sScriptBudget& budget)
{
    return budget.instructionsSpent || budget.timeSpent;
}

// Adds the units to the running call's count; true once the call is past its count or
// its time (reading the clock when asked to, or when enough work went by since).
bool Account(sScriptBudget& budget, int64_t units, bool readClock)
{
    if (IsSpent(budget))
        return true;
    const int64_t left = budget.instructionLimit - budget.instructions;
    budget.instructions = units < left ? budget.instructions + units : budget.instructionLimit;
    if (budget.instructions >= budget.instructionLimit) {
        budget.instructionsSpent = true;
        return true;
    }
    budget.unitsSinceClock += units;
    if (!readClock && budget.unitsSinceClock < kUnitsPerClockReading)
        return false;
    budget.unitsSinceClock = 0;
    budget.timeSpent = ThreadCpuNanoseconds() - budget.cpuStart > budget.cpuNanosecondLimit;
    return budget.timeSpent;
}

// Raises the stop; from now on every instruction raises it again. Its message is the
// one allocation a spent call is granted.
void Stop(lua_State* state, sScriptBudget& budget)
{
    lua_sethook(state, &CountInstructions, LUA_MASKCOUNT, 1);
    budget.writingStop = true;
    luaL_where(state, 1);
    if (budget.timeSpent)
        lua_pushfstring(state, "stopped after %d ms of processor time in one call",
                        int(budget.cpuNanosecondLimit / 1'000'000));
    else
        lua_pushfstring(state, "stopped after %d instructions in one call", int(budget.instructionLimit));
    lua_concat(state, 2);
    budget.writingStop = false;
    lua_error(state);
}

void* BudgetedAlloc(void* userData, void* block, size_t oldSize, size_t newSize)
{
    auto* budget = static_cast<sScriptBudget*>(userData);
    if (newSize == 0) {
        std::free(block);
        budget->bytes -= block ? oldSize : 0;
        return nullptr;
    }
    const size_t held = block ? oldSize : 0;
    const bool checked = budget->callDepth > 0 && budget->nativeDepth == 0 && !budget->writingStop;
    if (budget->callDepth > 0 && newSize > held) {
        // Whatever a library function builds, it allocates: the bytes are its work.
        const bool past = Account(*budget, int64_t((newSize - held) / kBytesPerUnit), false);
        if (past && checked)
            return nullptr;
    }
    if (checked && newSize > held && budget->bytes - held + newSize > budget->memoryCeiling) {
        budget->memoryRefused = true;
        return nullptr;
    }
    void* moved = std::realloc(block, newSize);
    if (moved)
        budget->bytes = budget->bytes - held + newSize;
    return moved;
}

void CountInstructions(lua_State* state, lua_Debug*)
{
    sScriptBudget* budget = BudgetOfState(state);
    if (!budget || budget->callDepth == 0)
        return;
    if (Account(*budget, lua_gethookcount(state), true))
        Stop(state, *budget);
    const int interval = CheckInterval(*budget);
    if (interval != lua_gethookcount(state))
        lua_sethook(state, &CountInstructions, LUA_MASKCOUNT, interval);
}

int Panic(lua_State* state)
{
    const char* message = lua_tostring(state, -1);
    std::fprintf(stderr, "Lua error outside a protected call: %s\n", message ? message : "(no message)");
    return 0;
}

} // namespace

sScriptBudget* BudgetOfState(lua_State* state)
{
    void* budget = nullptr;
    return lua_getallocf(state, &budget) == &BudgetedAlloc ? static_cast<sScriptBudget*>(budget) : nullptr;
}

lua_State* NewBudgetedState(sScriptBudget& budget)
{
    lua_State* state = lua_newstate(&BudgetedAlloc, &budget);
    if (!state)
        return nullptr;
    lua_atpanic(state, &Panic);
    lua_sethook(state, &CountInstructions, LUA_MASKCOUNT, kInstructionsPerCheck);
    return state;
}

void BeginBudgetedCall(lua_State* state, sScriptBudget& budget)
{
    if (budget.callDepth++ > 0)
        return;
    budget.instructions = 0;
    budget.unitsSinceClock = 0;
    budget.instructionsSpent = false;
    budget.timeSpent = false;
    budget.memoryRefused = false;
    budget.cpuStart = ThreadCpuNanoseconds();
    lua_sethook(state, &CountInstructions, LUA_MASKCOUNT, CheckInterval(budget));
}

bool EndBudgetedCall(lua_State* state, sScriptBudget& budget)
{
    if (--budget.callDepth > 0)
        return false;
    lua_sethook(state, &CountInstructions, LUA_MASKCOUNT, CheckInterval(budget));
    return IsSpent(budget) || budget.memoryRefused;
}

void ChargeLibraryWork(lua_State* state, int64_t units)
{
    sScriptBudget* budget = BudgetOfState(state);
    if (budget && budget->callDepth > 0 && Account(*budget, std::max<int64_t>(units, 0), false))
        Stop(state, *budget);
}

void ChargeNativeWork(lua_State* state, int64_t units)
{
    sScriptBudget* budget = BudgetOfState(state);
    if (budget && budget->callDepth > 0)
        Account(*budget, std::max<int64_t>(units, 0), false);
}

void RefuseAllocationPastCeiling(lua_State* state, size_t bytes)
{
    sScriptBudget* budget = BudgetOfState(state);
    if (!budget || budget->callDepth == 0 || budget->nativeDepth > 0)
        return;
    if (bytes <= budget->memoryCeiling - std::min(budget->bytes, budget->memoryCeiling))
        return;
    budget->memoryRefused = true;
    lua_pushliteral(state, "not enough memory");
    lua_error(state);
}

cNativeCommandScope::cNativeCommandScope(lua_State* state) : m_budget(BudgetOfState(state))
{
    if (m_budget)
        ++m_budget->nativeDepth;
}

cNativeCommandScope::~cNativeCommandScope()
{
    if (m_budget)
        --m_budget->nativeDepth;
}
