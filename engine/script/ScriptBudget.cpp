#include "script/ScriptBudget.h"

#include <lua.hpp>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kInstructionsPerCheck = 1000;

// Every state made here carries its budget as the allocator's user data.
sScriptBudget* BudgetOf(lua_State* state)
{
    void* budget = nullptr;
    return lua_getallocf(state, &budget) ? static_cast<sScriptBudget*>(budget) : nullptr;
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
    const bool checked = budget->callDepth > 0 && budget->nativeDepth == 0;
    if (checked && newSize > held && budget->bytes - held + newSize > budget->memoryCeiling) {
        budget->memoryRefused = true;
        return nullptr;
    }
    void* moved = std::realloc(block, newSize);
    if (moved)
        budget->bytes = budget->bytes - held + newSize;
    return moved;
}

void CountInstructions(lua_State* state, lua_Debug*);

// Adds the units to the running call's count; past it, every further instruction raises
// the stop too, so a script catching the first error cannot go on.
void Spend(lua_State* state, sScriptBudget& budget, int64_t units)
{
    const int64_t left = budget.instructionLimit - budget.instructions;
    budget.instructions = units < left ? budget.instructions + units : budget.instructionLimit;
    if (budget.instructions < budget.instructionLimit)
        return;
    budget.instructionsSpent = true;
    lua_sethook(state, &CountInstructions, LUA_MASKCOUNT, 1);
    luaL_error(state, "stopped after %d instructions in one call", int(budget.instructionLimit));
}

void CountInstructions(lua_State* state, lua_Debug*)
{
    sScriptBudget* budget = BudgetOf(state);
    if (budget && budget->callDepth > 0)
        Spend(state, *budget, kInstructionsPerCheck);
}

int Panic(lua_State* state)
{
    const char* message = lua_tostring(state, -1);
    std::fprintf(stderr, "Lua error outside a protected call: %s\n", message ? message : "(no message)");
    return 0;
}

} // namespace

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
    budget.instructionsSpent = false;
    budget.memoryRefused = false;
    lua_sethook(state, &CountInstructions, LUA_MASKCOUNT, kInstructionsPerCheck);
}

bool EndBudgetedCall(lua_State* state, sScriptBudget& budget)
{
    if (--budget.callDepth > 0)
        return false;
    lua_sethook(state, &CountInstructions, LUA_MASKCOUNT, kInstructionsPerCheck);
    return budget.instructionsSpent || budget.memoryRefused;
}

void ChargeLibraryWork(lua_State* state, int64_t units)
{
    sScriptBudget* budget = BudgetOf(state);
    if (budget && budget->callDepth > 0 && units > 0)
        Spend(state, *budget, units);
}

cNativeCommandScope::cNativeCommandScope(lua_State* state) : m_budget(BudgetOf(state))
{
    if (m_budget)
        ++m_budget->nativeDepth;
}

cNativeCommandScope::~cNativeCommandScope()
{
    if (m_budget)
        --m_budget->nativeDepth;
}
