#include "script/ScriptInterface.h"

#include "core/Logger.h"
#include "script/ScriptBaseLibrary.h"
#include "script/ScriptCommandDispatcher.h"
#include "script/ScriptErrorText.h"
#include "script/ScriptLibraryWrap.h"
#include "script/ScriptObjectTable.h"
#include "script/ScriptResource.h"
#include "script/ScriptStringLibrary.h"
#include "script/ScriptTableLibrary.h"
#include "script/ScriptText.h"
#include "script/ScriptUpdateBudget.h"

#include <lua.hpp>

#include <algorithm>
#include <atomic>

namespace {

constexpr size_t kReservedArguments = 10;

// Compiles the script of that name onto the stack; false when there is none. Its status
// and size come back for the caller to act on once no C++ object lives in the frame.
bool CompileUsedScript(lua_State* state, const char* name, int& status, size_t& size)
{
    // Nothing may raise past the bytes' destructor: no allocation is refused meanwhile.
    const cNativeCommandScope native(state);
    std::string bytes;
    if (!cScriptResource::FindSource(name, bytes))
        return false;
    // A protected compile: it reports failures, never raises them.
    status = LoadScriptText(state, bytes.data(), bytes.size(), name);
    size = bytes.size();
    return true;
}

// The name has been read before any C++ object lives in the frame: a Lua error raised by
// the argument check or the budget must not jump over destructors.
int RunUsedScript(lua_State* state, const char* name)
{
    const int height = lua_gettop(state);
    int status = 0;
    size_t size = 0;
    if (!CompileUsedScript(state, name, status, size))
        return 0;
    // Compiling is work of the call, about an instruction a byte: a script that uses
    // itself over and over runs out of its budget like a loop.
    ChargeLibraryWork(state, int64_t(size));
    if (status != 0) {
        LOG_ERROR("Compile error: %s\n", ScriptErrorText(state, -1).c_str());
        lua_settop(state, height);
        return 0;
    }
    // A run error leaves its message as the one result, for the caller to see.
    lua_pcall(state, 0, LUA_MULTRET, 0);
    return lua_gettop(state) - height;
}

int UsingFunction(lua_State* state)
{
    const char* name = luaL_optstring(state, 1, nullptr);
    if (!name)
        return 0;
    return RunUsedScript(state, name);
}

void OpenLibrary(lua_State* state, lua_CFunction opener)
{
    lua_pushcfunction(state, opener);
    lua_call(state, 0, 0);
}

} // namespace

uint64_t cScriptInterface::NextSerial()
{
    // Scripts also start on the loading thread.
    static std::atomic<uint64_t> s_next{1};
    return s_next.fetch_add(1, std::memory_order_relaxed);
}

cScriptInterface::cScriptInterface()
{
    m_queue.reserve(kReservedArguments);
    m_state = NewBudgetedState(m_budget);
    if (!m_state) {
        LOG_ERROR("Cannot create a Lua state");
        return;
    }
    // The base library brings the coroutine library with it; io, os, package and
    // debug stay closed.
    OpenLibrary(m_state, luaopen_base);
    RemoveChunkLoaders(m_state);
    BoundBaseLibrary(m_state);
    OpenLibrary(m_state, luaopen_math);
    OpenLibrary(m_state, luaopen_string);
    BoundStringLibrary(m_state);
    OpenLibrary(m_state, luaopen_table);
    BoundTableLibrary(m_state);
    lua_pushcfunction(m_state, UsingFunction);
    lua_setglobal(m_state, "using");
    if (!SealLibraries(m_state)) {
        lua_close(m_state);
        m_state = nullptr;
    }
}

cScriptInterface::~cScriptInterface()
{
    // No script code runs here: the only finalisers a script could set were those of
    // newproxy's userdata, which the state does not offer.
    if (m_state)
        lua_close(m_state);
    m_log.Close(m_name);
}

void cScriptInterface::ExportCommand(const std::string& name)
{
    if (!m_state)
        return;
    lua_pushlstring(m_state, name.data(), name.size());
    PushChargedClosure<1>(m_state, ScriptCommandDispatcher);
    lua_setfield(m_state, LUA_GLOBALSINDEX, name.c_str());
}

void cScriptInterface::RunChunk(const char* buffer, size_t size)
{
    if (!m_state)
        return;
    const int height = lua_gettop(m_state);
    if (LoadScriptText(m_state, buffer, size, nullptr) != 0)
        LOG_ERROR("%s\n", ScriptErrorText(m_state, -1).c_str());
    else
        ProtectedCall(0, 0, "its main chunk");
    lua_settop(m_state, height);
}

void cScriptInterface::SetBudget(int64_t instructions, size_t memoryCeiling, int64_t cpuNanoseconds)
{
    m_budget.instructionLimit = instructions;
    m_budget.memoryCeiling = memoryCeiling;
    m_budget.cpuNanosecondLimit = cpuNanoseconds;
}

bool cScriptInterface::ProtectedCall(int argumentCount, int resultCount, const char* what)
{
    if (m_switchedOff && m_budget.callDepth == 0)
        return false;
    if (!BeginBudgetedCall(m_state, m_budget)) {
        TellRefused(what);
        return false;
    }
    // The outermost call bounds what is logged on this thread while it runs, its own error
    // line included; the lines about its stop and what it dropped are always written.
    const bool outermost = m_budget.callDepth == 1;
    cLogGate* outerGate = nullptr;
    if (outermost) {
        m_log.BeginCall();
        outerGate = cLogger::SetThreadGate(&m_log);
    }
    const bool failed = lua_pcall(m_state, argumentCount, resultCount, 0) != 0;
    // Ended before the message is read: reading it may allocate, which a stopped call refuses.
    const bool stopped = EndBudgetedCall(m_state, m_budget);
    if (failed)
        LOG_ERROR("%s\n", ScriptErrorText(m_state, -1).c_str());
    if (!outermost)
        return !failed;
    cLogger::SetThreadGate(outerGate);
    m_log.EndCall(m_name, what);
    if (!stopped) {
        CountStop(false, what);
        return !failed;
    }
    TellStopped(what);
    CountStop(true, what);
    // A script that caught the stop still failed.
    return false;
}

void cScriptInterface::TellStopped(const char* what)
{
    char reason[kStopReasonSize];
    FormatStopReason(m_budget.stop, m_budget, reason, sizeof reason);
    // The game's end stops scripts as it should: not an error of the script.
    if (m_budget.stop == eScriptStop::Termination)
        LOG_WARNING("The script \"%s\" was stopped in %s: %s", m_name.c_str(), what, reason);
    else
        LOG_ERROR("The script \"%s\" was stopped in %s: %s", m_name.c_str(), what, reason);
}

void cScriptInterface::CountStop(bool stopped, const char* handler)
{
    if (!stopped && m_runaways.empty())
        return;
    const auto run = std::find_if(m_runaways.begin(), m_runaways.end(),
                                  [handler](const sRunaway& entry) { return entry.handler == handler; });
    if (!stopped) {
        if (run != m_runaways.end())
            m_runaways.erase(run);
        return;
    }
    // Running past the call's count, its time or its update's budget is running away; the
    // game's end and a refused allocation say nothing about the next call.
    const eScriptStop stop = m_budget.stop;
    if (stop != eScriptStop::Instructions && stop != eScriptStop::Time && stop != eScriptStop::Update)
        return;
    sRunaway& entry = run != m_runaways.end() ? *run : m_runaways.emplace_back(sRunaway{handler, 0});
    if (++entry.stopsInARow < kStopsBeforeSwitchOff || m_switchedOff)
        return;
    m_switchedOff = true;
    LOG_ERROR("The script \"%s\" is switched off: its last %d calls were stopped in %s; it runs again once it is "
              "loaded again or its level starts again",
              m_name.c_str(), entry.stopsInARow, handler);
}

void cScriptInterface::TellRefused(const char* what)
{
    // One line an update; the update's end counts the rest.
    if (ThisThreadScriptUpdate().refusedCalls++ > 0)
        return;
    const eScriptStop why = m_budget.stop == eScriptStop::Termination ? eScriptStop::Termination : eScriptStop::Update;
    char reason[kStopReasonSize];
    FormatStopReason(why, m_budget, reason, sizeof reason);
    LOG_WARNING("The script \"%s\" was not called for %s: %s", m_name.c_str(), what, reason);
}

void cScriptInterface::AddIntArg(const cGameObject* object)
{
    AddIntArg(cScriptObjectTable::Get().IdOf(object));
}

bool cScriptInterface::CallFunction(const char* name)
{
    const int count = static_cast<int>(m_queueLength);
    m_queueLength = 0;
    if (!m_state)
        return false;
    lua_settop(m_state, 0);
    // Raw access: a script's guard on undefined globals must not fire outside a protected call.
    lua_pushstring(m_state, name);
    lua_rawget(m_state, LUA_GLOBALSINDEX);
    // A missing handler, or a global that is no function, is skipped and leaves nothing
    // behind that a caller could read as a result; an argument list too long for the stack is an error.
    if (!lua_isfunction(m_state, -1)) {
        lua_pop(m_state, 1);
        return true;
    }
    if (count >= LUA_MINSTACK && !lua_checkstack(m_state, count + 1)) {
        LOG_ERROR("%s\n", "too many arguments");
        lua_settop(m_state, 0);
        return false;
    }
    for (int index = 0; index < count; ++index) {
        const ScriptArgument& argument = m_queue[index];
        switch (argument.kind) {
        case SCRIPT_ARGUMENT_INT:
            lua_pushnumber(m_state, static_cast<lua_Number>(argument.intValue));
            break;
        case SCRIPT_ARGUMENT_FLOAT:
            lua_pushnumber(m_state, static_cast<lua_Number>(argument.floatValue));
            break;
        case SCRIPT_ARGUMENT_DOUBLE:
            lua_pushnumber(m_state, argument.doubleValue);
            break;
        default:
            lua_pushlstring(m_state, argument.text.data(), argument.text.size());
            break;
        }
    }
    // A failed call's message is no result: a caller reading one must not take it for true.
    if (ProtectedCall(count, LUA_MULTRET, name))
        return true;
    lua_settop(m_state, 0);
    return false;
}

bool cScriptInterface::PopBool()
{
    if (!m_state || lua_gettop(m_state) == 0)
        return false;
    const bool value = lua_toboolean(m_state, -1) != 0;
    lua_pop(m_state, 1);
    return value;
}
