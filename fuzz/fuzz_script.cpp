// Script resources as the engine loads them: the chunk is refused unless it is source
// text, compiled and run in a state of its own with the engine's globals, "using" finds
// the script itself, and an event handler is called with arguments of every kind. The
// state's budget of instructions and of memory, set small, keeps a script that loops or
// grows from stalling the run.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "core/Delegate.h"
#include "io/MemoryStream.h"
#include "script/ScriptArgs.h"
#include "script/ScriptInterface.h"
#include "script/ScriptResource.h"
#include "script/ScriptServer.h"

#include <lua.hpp>

#include <cstdint>
#include <string>

namespace fuzz_script {

namespace {

// Far below the game's own budget: each run stays short. A script the budget fails to
// stop runs past the fuzzer's time limit for an input (tools/fuzz.sh) and fails the run.
constexpr int64_t kInstructionBudget = 200000;
constexpr size_t kMemoryBudget = size_t(32) << 20;
constexpr int64_t kCpuBudget = 100'000'000;

// "log" reads its arguments as the engine's does but writes nothing: a message line is
// the script's own text, which could read as the fatal entry the harness stops at.
void SilentLog(cScriptArgs* args)
{
    std::string piece;
    for (int index = 1; index <= args->GetCount(); ++index)
        args->GetString(index, piece);
}

// print logs its line as the script wrote it: read and dropped here for the same reason.
int SilentPrint(lua_State* state)
{
    for (int index = 1; index <= lua_gettop(state); ++index)
        lua_tostring(state, index);
    return 0;
}

} // namespace

static void SetUpTarget()
{
    cScriptServer::Instance()->RegisterCommand("log", MakeDelegate(&SilentLog));
}

static int TestOneInput(const uint8_t* data, size_t size)
{
    auto* stream = new cMemoryStream();
    FillFuzzStream(*stream, data, size);
    cScriptResource self("fuzz", cResourceSource(cCountedRef<cStream>(stream), "", "", false));
    self.Register();
    cScriptInterface* script = cScriptServer::Instance()->NewInterface();
    if (script->GetState()) {
        script->SetBudget(kInstructionBudget, kMemoryBudget, kCpuBudget);
        lua_register(script->GetState(), "print", SilentPrint);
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

static const cFuzzTarget kTarget("fuzz_script", &TestOneInput, &SetUpTarget);

}  // namespace fuzz_script
