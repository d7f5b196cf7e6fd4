// What one script state may spend: every call from the engine into Lua gets a count of VM
// instructions and a limit of processor time, beside what the calls of its update share
// (sScriptUpdateBudget), and the state's memory has a ceiling while Lua code runs. Library
// functions whose work is not an instruction charge it as instructions (ChargeLibraryWork),
// and so does every byte allocated during a call. The processor time is watched by a
// thread of its own (cCpuDeadline): a call reads no clock. A call past any limit, or while
// a termination signal waits to be read, is stopped with a Lua error that reaches the
// engine's protected call; from then on every further instruction, library function and
// allocation fails again, so a script catching the first error cannot go on. The ceiling
// is not applied while a native command runs: a refused allocation there would jump over
// the command's C++ frames.
#pragma once

#include <cstddef>
#include <cstdint>

class cCpuDeadline;
struct lua_State;

// Why a call was stopped, or not started.
enum class eScriptStop : uint8_t
{
    None,
    Instructions, // the call ran its count
    Time,         // the call used its processor time
    Update,       // the calls of its update spent what they share
    Termination,  // a termination signal waits to be read
};

// How many times slower the sanitizers' builds run the same work: processor-time limits are
// set for the game's own build and stretched by this in theirs, where loading a script that
// makes windows takes a good part of a call's time.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define RESORT_SCRIPT_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define RESORT_SCRIPT_SANITIZED 1
#endif
#ifdef RESORT_SCRIPT_SANITIZED
constexpr int64_t kScriptSanitizedSlowdown = 4;
#else
constexpr int64_t kScriptSanitizedSlowdown = 1;
#endif

struct sScriptBudget
{
    // Far above what the shipped scripts use in one call (under a thousand instructions,
    // well under a millisecond, tens of kilobytes of state), far below a freeze or an
    // exhausted machine: a stopped call holds the picture for a moment at most.
    static constexpr int64_t kDefaultInstructions = 20'000'000;
    static constexpr int64_t kDefaultCpuNanoseconds = 250'000'000 * kScriptSanitizedSlowdown;
    static constexpr size_t kDefaultMemoryCeiling = size_t(64) << 20;

    int64_t instructionLimit = kDefaultInstructions;
    int64_t cpuNanosecondLimit = kDefaultCpuNanoseconds;
    size_t memoryCeiling = kDefaultMemoryCeiling;

    // State of the running call; calls nest when a command calls back into the state.
    int64_t instructions = 0;
    // The smaller of the call's own count and what its update has left.
    int64_t callInstructionLimit = 0;
    // A charge that keeps the count under this needs no look at the limits or the watch:
    // the call's limit, or sooner the next look; zero outside a call and once stopped.
    int64_t chargeCeiling = 0;
    size_t bytes = 0;
    int callDepth = 0;
    int nativeDepth = 0;
    eScriptStop stop = eScriptStop::None;
    bool memoryRefused = false;
    bool writingStop = false;
    // The call times the thread's span of script work (no call of another state was running).
    bool timesSpan = false;
    cCpuDeadline* deadline = nullptr;
};

// A new state whose allocations are counted against the budget, with the counting hook set.
lua_State* NewBudgetedState(sScriptBudget& budget);

// Starts a call from the engine; the outermost one starts a fresh count and clock. False
// when it may not start (its update's budget is spent, or the game is ending): nothing
// runs, and budget.stop says why.
bool BeginBudgetedCall(lua_State* state, sScriptBudget& budget);
// Ends it; true when the outermost call ends having been stopped or refused memory.
bool EndBudgetedCall(lua_State* state, sScriptBudget& budget);

// The budget of a state made by NewBudgetedState; null for any other state.
sScriptBudget* BudgetOfState(lua_State* state);

// ChargeLibraryWork past the budget's charge ceiling.
void ChargeLibraryWorkAtCeiling(lua_State* state, sScriptBudget* budget, int64_t units);

// Counts work a library function does inside one call of the state whose budget is given
// (null: a state without one) as that many instructions. Past the call's limits it raises
// the same stop as the instruction hook (a Lua error: the caller's frame must hold nothing
// that needs destroying). Outside a call nothing is counted. Inline: every library call
// pays it, most of them as one add and compare.
inline void ChargeLibraryWork(lua_State* state, sScriptBudget* budget, int64_t units)
{
    if (budget && units >= 0 && budget->instructions + units < budget->chargeCeiling)
        budget->instructions += units;
    else
        ChargeLibraryWorkAtCeiling(state, budget, units);
}

inline void ChargeLibraryWork(lua_State* state, int64_t units)
{
    ChargeLibraryWork(state, BudgetOfState(state), units);
}

// As ChargeLibraryWork, for native code with C++ frames (a command): never raises; the
// call is stopped at its next check once past its count.
void ChargeNativeWork(lua_State* state, int64_t units);

// Why a call was stopped (None: it reached its memory ceiling), as the phrase its Lua error
// and the log's line both give. Written into the buffer: a stopped call may not allocate.
constexpr size_t kStopReasonSize = 96;
void FormatStopReason(eScriptStop stop, const sScriptBudget& budget, char* text, size_t size);

// True once the running call of the state has been stopped: nothing of the script may run.
bool IsCallStopped(lua_State* state);

// Raises Lua's memory error, as a refused allocation would, when a block of that many
// bytes would take the running call past the state's ceiling: a library function asks
// before building a result it can size (a Lua error: as for ChargeLibraryWork).
void RefuseAllocationPastCeiling(lua_State* state, size_t bytes);

// Whether the running call of the state can still pay that much work without being stopped
// (outside a call it can): a command asks before work that would stop the call.
inline bool CanPayWork(lua_State* state, int64_t units)
{
    const sScriptBudget* budget = BudgetOfState(state);
    return !budget || budget->callDepth == 0 ||
           (budget->stop == eScriptStop::None && units < budget->callInstructionLimit - budget->instructions);
}

// Marks native code with C++ frames (a command) running inside a call of the state, for
// its lifetime: no allocation is refused meanwhile.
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
