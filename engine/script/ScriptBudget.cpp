#include "script/ScriptBudget.h"

#include "platform/CpuDeadline.h"
#include "script/ScriptUpdateBudget.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kInstructionsPerCheck = 1000;
// Copying or scanning this many bytes costs about one instruction.
constexpr size_t kBytesPerUnit = 16;
// One instruction can work on a whole string (a comparison of long ones), so the hook
// comes more often the more the state holds: between two checks the instructions touch
// about this many bytes at most.
constexpr size_t kBytesPerCheck = size_t(1) << 30;

void CountInstructions(lua_State* state, lua_Debug*);

int CheckInterval(const sScriptBudget& budget)
{
    // Most states hold too little to shorten it: no division on every call for them.
    if (budget.bytes <= kBytesPerCheck / kInstructionsPerCheck)
        return kInstructionsPerCheck;
    const size_t interval = kBytesPerCheck / budget.bytes;
    return int(std::clamp<size_t>(interval, 1, kInstructionsPerCheck));
}

eScriptStop StopFor(eDeadlineReason reason)
{
    switch (reason) {
    case eDeadlineReason::Span:
        return eScriptStop::Time;
    case eDeadlineReason::Update:
        return eScriptStop::Update;
    case eDeadlineReason::Termination:
        return eScriptStop::Termination;
    default:
        return eScriptStop::None;
    }
}

// Adds the units to the running call's count; true once the call is past its count, its
// time or its update's budget, or the game is ending. Sets the ceiling under which the
// next charges need not come here: the watch is looked at every check's worth of units.
bool Account(sScriptBudget& budget, int64_t units)
{
    if (budget.stop != eScriptStop::None)
        return true;
    const int64_t left = budget.callInstructionLimit - budget.instructions;
    budget.instructions = units < left ? budget.instructions + units : budget.callInstructionLimit;
    if (budget.instructions >= budget.callInstructionLimit)
        budget.stop = budget.instructions >= budget.instructionLimit ? eScriptStop::Instructions : eScriptStop::Update;
    else
        budget.stop = StopFor(budget.deadline->Passed());
    budget.chargeCeiling = budget.stop != eScriptStop::None
                               ? 0
                               : std::min(budget.callInstructionLimit, budget.instructions + kInstructionsPerCheck);
    return budget.stop != eScriptStop::None;
}

// Account, but as one add and compare while the count stays under the charge ceiling.
bool Charge(sScriptBudget& budget, int64_t units)
{
    if (budget.instructions + units < budget.chargeCeiling) {
        budget.instructions += units;
        return false;
    }
    return Account(budget, units);
}

void PushStopMessage(lua_State* state, const sScriptBudget& budget)
{
    char reason[kStopReasonSize];
    FormatStopReason(budget.stop, budget, reason, sizeof reason);
    lua_pushfstring(state, "stopped: %s", reason);
}

// Raises the stop; from now on every instruction raises it again. Its message is the
// one allocation a stopped call is granted.
void Stop(lua_State* state, sScriptBudget& budget)
{
    lua_sethook(state, &CountInstructions, LUA_MASKCOUNT, 1);
    budget.writingStop = true;
    luaL_where(state, 1);
    PushStopMessage(state, budget);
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
        const bool past = Charge(*budget, int64_t((newSize - held) / kBytesPerUnit));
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
    if (Account(*budget, lua_gethookcount(state)))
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

bool BeginBudgetedCall(lua_State* state, sScriptBudget& budget)
{
    if (budget.callDepth > 0) {
        ++budget.callDepth;
        return true;
    }
    sScriptUpdateBudget& update = ThisThreadScriptUpdate();
    if (!update.deadline)
        update.deadline = &cCpuDeadline::ForThisThread();
    budget.deadline = update.deadline;
    budget.stop = StopFor(budget.deadline->UpdatePassed());
    if (budget.stop == eScriptStop::None && update.active && update.instructionsLeft <= 0)
        budget.stop = eScriptStop::Update;
    if (budget.stop != eScriptStop::None)
        return false;
    budget.callDepth = 1;
    budget.instructions = 0;
    budget.memoryRefused = false;
    budget.callInstructionLimit =
        update.active ? std::min(budget.instructionLimit, update.instructionsLeft) : budget.instructionLimit;
    budget.chargeCeiling = std::min<int64_t>(budget.callInstructionLimit, kInstructionsPerCheck);
    budget.timesSpan = update.runningCalls++ == 0;
    if (budget.timesSpan)
        budget.deadline->BeginSpan(budget.cpuNanosecondLimit);
    lua_sethook(state, &CountInstructions, LUA_MASKCOUNT, CheckInterval(budget));
    return true;
}

bool EndBudgetedCall(lua_State* state, sScriptBudget& budget)
{
    if (--budget.callDepth > 0)
        return false;
    sScriptUpdateBudget& update = ThisThreadScriptUpdate();
    if (update.active)
        update.instructionsLeft -= budget.instructions;
    --update.runningCalls;
    budget.chargeCeiling = 0;
    if (budget.timesSpan)
        budget.deadline->EndSpan();
    // A stop left the hook on every instruction; outside a call it counts nothing.
    if (budget.stop != eScriptStop::None)
        lua_sethook(state, &CountInstructions, LUA_MASKCOUNT, CheckInterval(budget));
    return budget.stop != eScriptStop::None || budget.memoryRefused;
}

void ChargeLibraryWorkAtCeiling(lua_State* state, sScriptBudget* budget, int64_t units)
{
    if (budget && budget->callDepth > 0 && Account(*budget, std::max<int64_t>(units, 0)))
        Stop(state, *budget);
}

void ChargeNativeWork(lua_State* state, int64_t units)
{
    sScriptBudget* budget = BudgetOfState(state);
    if (budget && budget->callDepth > 0)
        Account(*budget, std::max<int64_t>(units, 0));
}

void FormatStopReason(eScriptStop stop, const sScriptBudget& budget, char* text, size_t size)
{
    switch (stop) {
    case eScriptStop::Instructions:
        std::snprintf(text, size, "it ran more than %lld instructions in one call",
                      static_cast<long long>(budget.instructionLimit));
        break;
    case eScriptStop::Time:
        std::snprintf(text, size, "it used more than %lld ms of processor time in one call",
                      static_cast<long long>(budget.cpuNanosecondLimit / 1'000'000));
        break;
    case eScriptStop::Update:
        std::snprintf(text, size, "the script calls of this update used up their budget");
        break;
    case eScriptStop::Termination:
        std::snprintf(text, size, "the game is ending");
        break;
    default:
        std::snprintf(text, size, "it reached its memory ceiling of %zu bytes", budget.memoryCeiling);
        break;
    }
}

bool IsCallStopped(lua_State* state)
{
    const sScriptBudget* budget = BudgetOfState(state);
    return budget && budget->callDepth > 0 && budget->stop != eScriptStop::None;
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
