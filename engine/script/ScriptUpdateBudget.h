// What the script calls of one update (a frame of the game) may spend together on the
// thread that runs it, beside each call's own budget: a script that runs away costs the
// game one bounded stop, however many handlers an update calls. Once the update's budget
// is spent, or a termination signal waits to be read, no further call starts in it.
#pragma once

#include "script/ScriptBudget.h"

#include <cstdint>

class cCpuDeadline;

struct sScriptUpdateBudget
{
    // As much as one call may spend: far above what an update of the game's scripts uses.
    static constexpr int64_t kInstructions = sScriptBudget::kDefaultInstructions;
    static constexpr int64_t kCpuNanoseconds = sScriptBudget::kDefaultCpuNanoseconds;

    bool active = false;
    int64_t instructionsLeft = 0;
    // Outermost calls running on the thread, of any state: only the first is timed.
    int runningCalls = 0;
    // Calls refused in this update (or outside one), told once.
    int64_t refusedCalls = 0;
    // The thread's processor-time watch, found once.
    cCpuDeadline* deadline = nullptr;
};

// The calling thread's.
inline sScriptUpdateBudget& ThisThreadScriptUpdate()
{
    thread_local sScriptUpdateBudget update;
    return update;
}

// Whether a script call, of any state, runs on the calling thread: work a command starts then
// would run on what that call has left.
inline bool ScriptCallRunsOnThisThread()
{
    return ThisThreadScriptUpdate().runningCalls > 0;
}

// One update of the calling thread, for its lifetime.
class cScriptUpdateScope
{
public:
    cScriptUpdateScope();
    ~cScriptUpdateScope();
    cScriptUpdateScope(const cScriptUpdateScope&) = delete;
    cScriptUpdateScope& operator=(const cScriptUpdateScope&) = delete;
};
