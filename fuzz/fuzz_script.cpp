// Script resources as the engine loads them: the chunk is refused unless it is source
// text, compiled and run in a state of its own with the engine's globals, "using" finds
// the script itself, and an event handler is called with arguments of every kind. A
// budget of instructions and of memory keeps a script that loops or grows from stalling
// the run; over budget, every further instruction raises an error, so that a script
// catching the first one cannot go on.
#include "FuzzSupport.h"
#include "core/Delegate.h"
#include "io/MemoryStream.h"
#include "script/ScriptArgs.h"
#include "script/ScriptInterface.h"
#include "script/ScriptResource.h"
#include "script/ScriptServer.h"

#include <lua.hpp>

#include <cstdlib>
#include <string>

namespace {

constexpr int kInstructionBudget = 200000;
constexpr int kInstructionsPerCheck = 1000;
constexpr long long kMemoryBudget = 32ll << 20;

struct sBudget
{
    int instructions = 0;
    long long bytes = 0;
};

sBudget g_budget;

void CountInstructions(lua_State* state, lua_Debug*)
{
    g_budget.instructions += kInstructionsPerCheck;
    if (g_budget.instructions < kInstructionBudget)
        return;
    lua_sethook(state, &CountInstructions, LUA_MASKCOUNT, 1);
    luaL_error(state, "instruction budget spent");
}

// Lua's own allocator (realloc and free) with a running total of what it holds.
void* CountedAlloc(void*, void* block, size_t oldSize, size_t newSize)
{
    if (newSize == 0) {
        std::free(block);
        g_budget.bytes -= static_cast<long long>(oldSize);
        return nullptr;
    }
    const long long growth = static_cast<long long>(newSize) - static_cast<long long>(oldSize);
    if (growth > 0 && g_budget.bytes + growth > kMemoryBudget)
        return nullptr;
    void* moved = std::realloc(block, newSize);
    if (moved)
        g_budget.bytes += growth;
    return moved;
}

// "log" reads its arguments as the engine's does but writes nothing: a message line is
// the script's own text, which could read as the fatal entry the harness stops at.
void SilentLog(cScriptArgs* args)
{
    std::string piece;
    for (int index = 1; index <= args->GetCount(); ++index)
        args->GetString(index, piece);
}

} // namespace

void PrepareOwnFuzzSetUp()
{
    cScriptServer::Instance()->RegisterCommand("log", MakeDelegate(&SilentLog));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* stream = new cMemoryStream();
    FillFuzzStream(*stream, data, size);
    cScriptResource self("fuzz", cResourceSource(cCountedRef<cStream>(stream), "", "", false));
    self.Register();
    cScriptInterface* script = cScriptServer::Instance()->NewInterface();
    if (lua_State* state = script->GetState()) {
        g_budget = sBudget();
        lua_setallocf(state, &CountedAlloc, nullptr);
        lua_sethook(state, &CountInstructions, LUA_MASKCOUNT, kInstructionsPerCheck);
        script->RunChunk(reinterpret_cast<const char*>(data), size);
        script->AddIntArg(7);
        script->AddFloatArg(0.5f);
        script->AddStringArg("fuzz");
        script->CallFunction("OnEvent");
        script->PopBool();
    }
    cScriptServer::DestroyInterface(script);
    self.Unregister();
    return 0;
}
