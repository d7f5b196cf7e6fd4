// The cost of raising one game event with three arguments in a script, through the
// interface's queue, against a bare protected call of the same function with the
// same arguments pushed by hand, measured in the same run.
#include "BenchTiming.h"
#include "io/MemoryStream.h"
#include "script/ScriptInterface.h"
#include "script/ScriptResource.h"

#include <cstring>
#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kCallsPerRound = 100000;
constexpr int kRounds = 15;

const char* kScript = "total = 0\nfunction OnTimer(id, amount, kind) total = total + id + amount end\n";

double TimeRound(void (*body)(cScriptInterface*), cScriptInterface* events)
{
    const auto start = std::chrono::steady_clock::now();
    body(events);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
    std::vector<double> ours;
    std::vector<double> bare;
    // Interleaved rounds so that both sides see the same machine load.
    for (int round = 0; round < kRounds; ++round) {
        ours.push_back(TimeRound(&ThroughInterface, events));
        bare.push_back(TimeRound(&BarePcall, events));
    }
    const double oursPerCall = Median(ours) / kCallsPerRound * 1e9;
    const double barePerCall = Median(bare) / kCallsPerRound * 1e9;
    std::printf("script_event CallFunction: %.1f ns per call\n", oursPerCall);
    std::printf("script_event bare lua_pcall: %.1f ns per call\n", barePerCall);
    std::printf("ratio script_event %.3f\n", oursPerCall / barePerCall);
    return 0;
}
