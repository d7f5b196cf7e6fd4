// The cost of raising one game event with three arguments in a script, through the
// interface's queue, against a bare protected call of the same function with the
// same arguments pushed by hand, measured in the same run; and the cost of the budget's
// checks on a loop in a state that holds 32 MB, against the same loop in plain Lua; and the
// cost of ordinary library calls in the game's sealed state, against the same loop in a
// plain state of the same Lua library. A 4 MB string made in one call must never be stopped.
#include "BenchTiming.h"
#include "io/MemoryStream.h"
#include "script/ScriptInterface.h"
#include "script/ScriptResource.h"

#include <cstring>
#include <lua.hpp>

#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr int kCallsPerRound = 100000;
constexpr int kLibraryCallsPerRound = 20;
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

// A state's data: about 32 MB of strings in a table; a tenth of it where the sides are only
// checked to agree, which in the sanitizers' build takes the most of the check's time.
std::string HeldChunk()
{
    const int strings = BenchAgreementOnly() ? 30000 : 300000;
    return "held = {} for i = 1, " + std::to_string(strings) + " do held[i] = ('x'):rep(80) .. i end\n" +
           "function Loop() local s = 0 for i = 1, 1000000 do s = s + i % 7 end total = s end\n";
}
// In a state of its own.
const char* kRep = "function Rep() local s = string.rep('x', 4 * 2^20) total = #s end\n";

// Ordinary library calls, iterations with pairs and ipairs over small tables among them;
// the random numbers are seeded afresh, so both sides draw the same.
const char* kLibrary = R"(
function Library()
  math.randomseed(17)
  local names = {'palm', 'hut', 'pier', 'reef'}
  local prices = {palm = 3, hut = 5, pier = 7, reef = 11}
  local words, sum = {}, 0
  for i = 1, 2000 do
    local name = names[math.floor(math.random() * 4) + 1]
    local line = string.format('%s %d costs %d', name, i, prices[name])
    local from, to = string.find(line, 'costs', 1, true)
    local head = string.sub(line, 1, from - 2)
    local renamed = string.gsub(head, '%d+', 'n')
    table.insert(words, renamed)
    for key, price in pairs(prices) do sum = sum + price * #key end
    for index, word in ipairs(names) do sum = sum + index * #word end
    sum = (sum + math.floor(i / 3) + to) % 1000003
  end
  total = sum + #table.concat(words, ',')
end
)";

void HoldInPlainLua(lua_State* state)
{
    luaL_openlibs(state);
    luaL_dostring(state, HeldChunk().c_str());
}

// One call of a global function of the state and the total it leaves, on each side.
BenchResult CallThroughInterface(cScriptInterface* script, const char* function)
{
    return script->CallFunction(function) ? TakeTotal(script) : std::nullopt;
}

BenchResult CallInPlainLua(lua_State* state, const char* function)
{
    lua_getfield(state, LUA_GLOBALSINDEX, function);
    if (lua_pcall(state, 0, 0, 0) != 0)
        return std::nullopt;
    lua_getfield(state, LUA_GLOBALSINDEX, "total");
    const BenchResult total = BenchResult(uint64_t(lua_tonumber(state, -1)));
    lua_pop(state, 1);
    return total;
}

bool CompareEvents(cScriptInterface* events)
{
    cBenchComparison comparison("script_event");
    for (int round = 0; comparison.WantsRound(kRounds); ++round) {
        comparison.Round([&] { ThroughInterface(events); return TakeTotal(events); },
                         [&] { BarePcall(events); return TakeTotal(events); });
    }
    return comparison.Report("ns per call", 1e9 / kCallsPerRound);
}

bool CompareLoopsInAHeldState(cScriptInterface* held, lua_State* plain)
{
    cBenchComparison comparison("script_loop_held_32mb");
    for (int round = 0; comparison.WantsRound(kRounds); ++round)
        comparison.Round([&] { return CallThroughInterface(held, "Loop"); },
                         [&] { return CallInPlainLua(plain, "Loop"); });
    return comparison.Report();
}

// A side's calls of the loop digested, so that one skipping a call does not agree.
BenchResult RunLibraryCalls(const std::function<BenchResult()>& call)
{
    uint64_t digest = kBenchDigestStart;
    for (int repeat = 0; repeat < BenchWork(kLibraryCallsPerRound); ++repeat) {
        const BenchResult total = call();
        if (!total)
            return std::nullopt;
        digest = BenchDigest(digest, *total);
    }
    return digest;
}

bool CompareLibraryCalls()
{
    cScriptInterface library;
    library.RunChunk(kLibrary, std::strlen(kLibrary));
    lua_State* plain = luaL_newstate();
    luaL_openlibs(plain);
    luaL_dostring(plain, kLibrary);
    cBenchComparison comparison("script_library");
    for (int round = 0; comparison.WantsRound(kRounds); ++round)
        comparison.Round([&] { return RunLibraryCalls([&] { return CallThroughInterface(&library, "Library"); }); },
                         [&] { return RunLibraryCalls([&] { return CallInPlainLua(plain, "Library"); }); });
    lua_close(plain);
    return comparison.Report();
}

bool RepeatsAHugeStringUnstopped()
{
    cScriptInterface fresh;
    fresh.RunChunk(kRep, std::strlen(kRep));
    for (int call = 0; call < 10; ++call) {
        if (!fresh.CallFunction("Rep") || TakeTotal(&fresh) != BenchResult(4u << 20)) {
            std::printf("a 4 MB string.rep was stopped\n");
            return false;
        }
    }
    return true;
}

} // namespace

int main()
{
    auto* source = new cMemoryStream();
    source->Write(kScript, static_cast<uint32_t>(std::strlen(kScript)));
    cScriptResource script("bench", cResourceSource(cCountedRef<cStream>(source), "", "", false));
    script.Load();
    cScriptInterface held;
    // Filling the state takes longer than a call of the game may, and far longer in the
    // sanitizers' build on a busy machine: it is set-up, not measured, and held to no time.
    held.SetBudget(sScriptBudget::kDefaultInstructions, sScriptBudget::kDefaultMemoryCeiling,
                   int64_t(3600) * 1'000'000'000);
    const std::string chunk = HeldChunk();
    held.RunChunk(chunk.data(), chunk.size());
    held.SetBudget(sScriptBudget::kDefaultInstructions, sScriptBudget::kDefaultMemoryCeiling);
    lua_State* plain = luaL_newstate();
    HoldInPlainLua(plain);
    const bool events = CompareEvents(script.GetInterface());
    const bool loops = CompareLoopsInAHeldState(&held, plain);
    const bool library = CompareLibraryCalls();
    const bool rep = RepeatsAHugeStringUnstopped();
    lua_close(plain);
    return events && loops && library && rep ? 0 : 1;
}
