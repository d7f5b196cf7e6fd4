// The cost of raising one game event with three arguments in a script, through the
// interface's queue, against a bare protected call of the same function with the
// same arguments pushed by hand, measured in the same run.
#include "BenchTiming.h"
#include "io/MemoryStream.h"
#include "script/ScriptInterface.h"
#include "script/ScriptResource.h"

#include <cstring>
#include <lua.hpp>

#include <cstdio>

namespace {

constexpr int kCallsPerRound = 100000;
const int kRounds = BenchRounds(15);

const char* kScript = "total = 0\nfunction OnTimer(id, amount, kind) total = total + id + amount end\n";

// The script's running total, read and reset: both sides must leave the same one.
BenchResult TakeTotal(cScriptInterface* events)
{
    lua_State* state = events->GetState();
    lua_getfield(state, LUA_GLOBALSINDEX, "total");
    const BenchResult total = lua_isnumber(state, -1) ? BenchResult(uint64_t(lua_tonumber(state, -1))) : std::nullopt;
    lua_pop(state, 1);
    lua_pushnumber(state, 0);
    lua_setfield(state, LUA_GLOBALSINDEX, "total");
    return total;
}

void ThroughInterface(cScriptInterface* events)
{
    for (int call = 0; call < kCallsPerRound; ++call) {
        events->AddIntArg(call);
        events->AddFloatArg(0.5f);
        events->AddStringArg("hut");
        events->CallFunction("OnTimer");
    }
}

void BarePcall(cScriptInterface* events)
{
    lua_State* state = events->GetState();
    for (int call = 0; call < kCallsPerRound; ++call) {
        lua_settop(state, 0);
        lua_getfield(state, LUA_GLOBALSINDEX, "OnTimer");
        lua_pushnumber(state, call);
        lua_pushnumber(state, 0.5f);
        lua_pushstring(state, "hut");
        lua_pcall(state, 3, LUA_MULTRET, 0);
    }
}

} // namespace

int main()
{
    auto* source = new cMemoryStream();
    source->Write(kScript, static_cast<uint32_t>(std::strlen(kScript)));
    cScriptResource script("bench", cResourceSource(cCountedRef<cStream>(source), "", "", false));
    script.Load();
    cScriptInterface* events = script.GetInterface();
    cBenchComparison comparison("script_event");
    for (int round = 0; round < kRounds; ++round) {
        comparison.Round([&] { ThroughInterface(events); return TakeTotal(events); },
                         [&] { BarePcall(events); return TakeTotal(events); });
    }
    return comparison.Report("ns per call", 1e9 / kCallsPerRound) ? 0 : 1;
}
