#include "script/ScriptInterface.h"

#include "core/Logger.h"
#include "script/ScriptCommandDispatcher.h"
#include "script/ScriptErrorText.h"
#include "script/ScriptObjectTable.h"
#include "script/ScriptResource.h"
#include "script/ScriptStringLibrary.h"
#include "script/ScriptText.h"

#include <lua.hpp>

#include <atomic>

namespace {

constexpr size_t kReservedArguments = 10;

// The name has been read before any C++ object lives in the frame: a Lua error
// raised by the argument check must not jump over destructors.
int RunUsedScript(lua_State* state, const char* name)
{
    std::string bytes;
    if (!cScriptResource::FindSource(name, bytes))
        return 0;
    const int height = lua_gettop(state);
    if (LoadScriptText(state, bytes.data(), bytes.size(), name) != 0) {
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
    OpenLibrary(m_state, luaopen_math);
    OpenLibrary(m_state, luaopen_string);
    BoundStringLibrary(m_state);
    OpenLibrary(m_state, luaopen_table);
    lua_pushcfunction(m_state, UsingFunction);
    lua_setglobal(m_state, "using");
}

cScriptInterface::~cScriptInterface()
{
    if (m_state)
        lua_close(m_state);
}

void cScriptInterface::ExportCommand(const std::string& name)
{
    if (!m_state)
        return;
    lua_pushlstring(m_state, name.data(), name.size());
    lua_pushcclosure(m_state, ScriptCommandDispatcher, 1);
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

void cScriptInterface::SetBudget(int64_t instructions, size_t memoryCeiling)
{
    m_budget.instructionLimit = instructions;
    m_budget.memoryCeiling = memoryCeiling;
}

bool cScriptInterface::ProtectedCall(int argumentCount, int resultCount, const char* what)
{
    BeginBudgetedCall(m_state, m_budget);
    const bool failed = lua_pcall(m_state, argumentCount, resultCount, 0) != 0;
    if (failed)
        LOG_ERROR("%s\n", ScriptErrorText(m_state, -1).c_str());
    if (EndBudgetedCall(m_state, m_budget)) {
        if (m_budget.instructionsSpent)
            LOG_ERROR("The script \"%s\" was stopped in %s: it ran more than %lld instructions in one call",
                      m_name.c_str(), what, static_cast<long long>(m_budget.instructionLimit));
        else
            LOG_ERROR("The script \"%s\" was stopped in %s: it reached its memory ceiling of %zu bytes",
                      m_name.c_str(), what, m_budget.memoryCeiling);
        // A script that caught the stop still failed.
        return false;
    }
    return !failed;
}

ScriptArgument& cScriptInterface::NextArgument()
{
    // Slots are reused, strings included, so that a steady stream of events allocates nothing.
    if (m_queueLength == m_queue.size())
        m_queue.emplace_back();
    return m_queue[m_queueLength++];
}

void cScriptInterface::AddIntArg(int value)
{
    ScriptArgument& argument = NextArgument();
    argument.kind = SCRIPT_ARGUMENT_INT;
    argument.intValue = value;
}

void cScriptInterface::AddIntArg(const cGameObject* object)
{
    AddIntArg(cScriptObjectTable::Get().IdOf(object));
}

void cScriptInterface::AddFloatArg(float value)
{
    ScriptArgument& argument = NextArgument();
    argument.kind = SCRIPT_ARGUMENT_FLOAT;
    argument.floatValue = value;
}

void cScriptInterface::AddStringArg(const std::string& value)
{
    ScriptArgument& argument = NextArgument();
    argument.kind = SCRIPT_ARGUMENT_STRING;
    argument.text = value;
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
