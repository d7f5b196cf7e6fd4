// One Lua state with the engine's globals: the commands registered when it was
// created and "using". The game raises events in it by queueing arguments and
// calling a global function by name. Every chunk run and function call is held to the
// state's budget and its log allowance; one stopped by it fails like any script error,
// with a line naming the script. One stopped call fails alone; a script whose calls are
// stopped a few times in a row (for their count, their time or their update's budget) runs
// away every time and is switched off: no call of it runs again, so that it costs the game
// a few stops. The run is counted per handler.
#pragma once

#include "script/ScriptBudget.h"
#include "script/ScriptLogAllowance.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class cGameObject;
struct lua_State;

enum eScriptArgumentKind : int32_t
{
    SCRIPT_ARGUMENT_INT = 1,
    SCRIPT_ARGUMENT_FLOAT = 2,
    SCRIPT_ARGUMENT_DOUBLE = 3,
    SCRIPT_ARGUMENT_STRING = 4,
};

struct ScriptArgument
{
    int32_t kind = SCRIPT_ARGUMENT_INT;
    union {
        int32_t intValue;
        float floatValue;
        double doubleValue = 0.0;
    };
    std::string text;
};

class cScriptInterface
{
public:
    cScriptInterface();
    ~cScriptInterface();
    cScriptInterface(const cScriptInterface&) = delete;
    cScriptInterface& operator=(const cScriptInterface&) = delete;

    // Sets the global of that name to a closure that finds the command at call time.
    void ExportCommand(const std::string& name);
    // Loads and runs a chunk; failures are logged, never raised.
    void RunChunk(const char* buffer, size_t size);

    // Inline, as is the slot they take: every event queues its arguments.
    void AddIntArg(int value)
    {
        ScriptArgument& argument = NextArgument();
        argument.kind = SCRIPT_ARGUMENT_INT;
        argument.intValue = value;
    }
    // The object's script id (cScriptObjectTable); 0 for none.
    void AddIntArg(const cGameObject* object);
    void AddFloatArg(float value)
    {
        ScriptArgument& argument = NextArgument();
        argument.kind = SCRIPT_ARGUMENT_FLOAT;
        argument.floatValue = value;
    }
    void AddStringArg(std::string_view value)
    {
        ScriptArgument& argument = NextArgument();
        argument.kind = SCRIPT_ARGUMENT_STRING;
        argument.text.assign(value.data(), value.size());
    }
    // Calls the global function with the queued arguments, leaving its results on
    // the stack; a missing global, or one that is no function, is skipped with the
    // stack left empty. The queue is emptied either way. False when the call failed (an
    // error or a stop by the budget, logged) or the state is missing; true when it ran or
    // there was no such function.
    bool CallFunction(const char* name);
    // The top of the stack as a boolean, popped; false on an empty stack.
    bool PopBool();

    lua_State* GetState() const { return m_state; }
    // The name log lines give the script.
    void SetName(const std::string& name) { m_name = name; }
    // Limits for the calls from now on (the defaults suit the game's scripts).
    void SetBudget(int64_t instructions, size_t memoryCeiling,
                   int64_t cpuNanoseconds = sScriptBudget::kDefaultCpuNanoseconds);
    // Stopped calls in a row that switch a script off.
    static constexpr int kStopsBeforeSwitchOff = 3;
    // Lets a script switched off for running away be called again (its level starts again).
    void SwitchOn()
    {
        m_switchedOff = false;
        m_runaways.clear();
    }
    bool IsSwitchedOff() const { return m_switchedOff; }
    // Unique for the process's lifetime: callers keep it instead of a pointer that a
    // script unloaded meanwhile would leave dangling (cScriptServer::FindInterfaceBySerial).
    uint64_t GetSerial() const { return m_serial; }

private:
    // Slots are reused, strings included, so that a steady stream of events allocates nothing.
    ScriptArgument& NextArgument()
    {
        if (m_queueLength == m_queue.size())
            m_queue.emplace_back();
        return m_queue[m_queueLength++];
    }
    static uint64_t NextSerial();
    // Runs the prepared call protected and within the budget; false when it failed.
    // A failure is logged under the given line of the log's source.
    bool ProtectedCall(int argumentCount, int resultCount, const char* what);
    void TellStopped(const char* what);
    // Counts a stop of the handler toward switching the script off; a call of the handler
    // that ended otherwise resets its run. Runs are the handler's own: one that always runs
    // away is switched off whatever the others do between its calls.
    void CountStop(bool stopped, const char* handler);
    void TellRefused(const char* what);

    const uint64_t m_serial = NextSerial();

    // The queued arguments are the first m_queueLength slots.
    std::vector<ScriptArgument> m_queue;
    size_t m_queueLength = 0;
    std::string m_name;
    sScriptBudget m_budget;
    cScriptLogAllowance m_log;
    lua_State* m_state = nullptr;
    bool m_switchedOff = false;
    // The handlers whose last calls were stopped, with how many in a row; mostly empty.
    struct sRunaway
    {
        std::string handler;
        int stopsInARow = 0;
    };
    std::vector<sRunaway> m_runaways;
};
