// What a script can reach, and what its calls may cost the game together ("Thread" in the
// suite's name: the processor time is watched by a thread of its own): every C function
// reachable from its globals, or handed out by one, is the charging wrapper; the calls of
// one update share a budget, and one that runs away call after call is switched off, so
// that however many handlers run away an update holds one stop at most, and a few in all
// for each; error lines are never lost.
#include "core/Delegate.h"
#include "core/Logger.h"
#include "platform/ThreadClock.h"
#include "script/ScriptArgs.h"
#include "script/ScriptInterface.h"
#include "script/ScriptLibraryWrap.h"
#include "script/ScriptLogAllowance.h"
#include "script/ScriptServer.h"
#include "script/ScriptUpdateBudget.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <set>
#include <string>
#include <vector>

namespace {

void Nothing(cScriptArgs*) {}

// Every C function reachable from the value on top of the stack (through tables, their
// keys, values and metatables) that is not a wrapper, by its path; the value is popped.
void FindUnwrapped(lua_State* state, const std::string& path, std::set<const void*>& seen,
                   std::vector<std::string>& unwrapped)
{
    if (lua_iscfunction(state, -1) && !IsChargedFunction(state, -1))
        unwrapped.push_back(path);
    if (lua_istable(state, -1) && seen.insert(lua_topointer(state, -1)).second) {
        lua_pushnil(state);
        while (lua_next(state, -2)) {
            const std::string key = lua_type(state, -2) == LUA_TSTRING ? lua_tostring(state, -2) : "?";
            lua_pushvalue(state, -2);
            FindUnwrapped(state, path + "." + key + "(key)", seen, unwrapped);
            FindUnwrapped(state, path + "." + key, seen, unwrapped);
        }
    }
    if (lua_getmetatable(state, -1))
        FindUnwrapped(state, path + "(metatable)", seen, unwrapped);
    lua_pop(state, 1);
}

TEST(ScriptSandboxThreadTest, EveryCFunctionAScriptCanReachIsTheChargingWrapper)
{
    cScriptServer::Instance()->RegisterCommand("probe_command", MakeDelegate(&Nothing));
    cScriptInterface* lua = cScriptServer::Instance()->NewInterface();
    const std::string chunk = "handed = { pairs({}), ipairs({}), coroutine.wrap(function() end),\n"
                              "  string.gmatch('a', 'a'), string.gfind('a', 'a'), getfenv(0) == _G }";
    lua->RunChunk(chunk.data(), chunk.size());
    lua_State* state = lua->GetState();
    std::set<const void*> seen;
    std::vector<std::string> unwrapped;
    lua_pushvalue(state, LUA_GLOBALSINDEX);
    FindUnwrapped(state, "_G", seen, unwrapped);
    lua_pushstring(state, "");
    FindUnwrapped(state, "string value", seen, unwrapped);
    EXPECT_TRUE(unwrapped.empty()) << unwrapped.front();
    lua_getglobal(state, "handed");
    EXPECT_EQ(lua_objlen(state, -1), 6u) << "every function handed out was found";
    lua_getglobal(state, "probe_command");
    EXPECT_TRUE(IsChargedFunction(state, -1));
    lua_pop(state, 2);
    cScriptServer::DestroyInterface(lua);
    cScriptServer::Instance()->RegisterCommand("probe_command", cDelegateRef());
}

// Lua's own unpack wraps the count of a range as wide as an int and crashes.
TEST(ScriptSandboxThreadTest, UnpackRefusesARangeTooLongBeforeTheStackGrows)
{
    cScriptInterface* lua = cScriptServer::Instance()->NewInterface();
    const std::string chunk = R"(
results = {}
for _, range in ipairs({{0, 2^31 - 1}, {-2^31, 2^31 - 1}, {1, 2^31 - 1}, {-2^31, -1}, {1, 1e6}}) do
  local ok, message = pcall(unpack, {}, range[1], range[2])
  results[#results + 1] = tostring(ok) .. ' ' .. tostring(message)
end
results = table.concat(results, ';') .. ';' .. select('#', unpack({1, 2, 3}, -1, 2)))";
    lua->RunChunk(chunk.data(), chunk.size());
    lua_getglobal(lua->GetState(), "results");
    const std::string tooMany = "false too many results to unpack;";
    EXPECT_STREQ(lua_tostring(lua->GetState(), -1), (tooMany + tooMany + tooMany + tooMany + tooMany + "4").c_str());
    lua_pop(lua->GetState(), 1);
    cScriptServer::DestroyInterface(lua);
}

// Handlers that all run away, called every update: each update holds one stop at most,
// and each runaway stops a few times in a row, switched off from then on.
TEST(ScriptSandboxThreadTest, RunawayHandlersCostOneStopAnUpdateAndEachStopsAFewTimes)
{
    constexpr int kHandlers = 4;
    std::vector<cScriptInterface*> quests;
    for (int quest = 0; quest < kHandlers; ++quest) {
        quests.push_back(cScriptServer::Instance()->NewInterface());
        quests.back()->SetName("quest" + std::to_string(quest));
        const std::string chunk = "function on_timer() while true do end end";
        quests.back()->RunChunk(chunk.data(), chunk.size());
    }
    cLogCapture log;
    int updatesWithAStop = 0;
    for (int update = 0; update < cScriptInterface::kStopsBeforeSwitchOff * kHandlers; ++update) {
        SCOPED_TRACE(update);
        const int before = log.Count("was stopped in on_timer");
        const int64_t started = ThreadCpuNanoseconds();
        {
            const cScriptUpdateScope scope;
            for (cScriptInterface* quest : quests)
                quest->CallFunction("on_timer");
        }
        // Two stops at most: the one that ran away, and the next, stopped by what is left
        // of the update's time as the watch saw it.
        EXPECT_LE(log.Count("was stopped in on_timer") - before, 2);
        EXPECT_LT(ThreadCpuNanoseconds() - started, 4 * sScriptUpdateBudget::kCpuNanoseconds);
        updatesWithAStop += log.Count("was stopped in on_timer") > before;
    }
    EXPECT_EQ(log.Count("is switched off: its last 3 calls were stopped"), kHandlers);
    EXPECT_GE(updatesWithAStop, kHandlers);
    const size_t lines = log.Lines().size();
    {
        const cScriptUpdateScope scope;
        for (cScriptInterface* quest : quests)
            EXPECT_FALSE(quest->CallFunction("on_timer"));
    }
    EXPECT_EQ(log.Lines().size(), lines) << "switched off, nothing runs or is told again";
    for (cScriptInterface* quest : quests)
        cScriptServer::DestroyInterface(quest);
}

// Past the state's log allowance, and past a call's, a failing call still writes why and
// is counted.
TEST(ScriptSandboxThreadTest, AnErrorIsWrittenAndCountedWhateverTheScriptLoggedBefore)
{
    cScriptInterface* lua = cScriptServer::Instance()->NewInterface();
    lua->SetName("chatty");
    const std::string chunk = "function Chat() for i = 1, 150 do log('line ', i) end end\n"
                              "function Fail() for i = 1, 150 do log('line ', i) end error('the reason') end";
    lua->RunChunk(chunk.data(), chunk.size());
    for (int call = 0; call < 10; ++call)
        lua->CallFunction("Chat");
    cLogCapture log;
    const uint32_t errors = cLogger::Instance()->ErrorCount();
    EXPECT_FALSE(lua->CallFunction("Fail"));
    EXPECT_EQ(log.Count("the reason"), 1);
    EXPECT_EQ(cLogger::Instance()->ErrorCount(), errors + 1);
    cScriptServer::DestroyInterface(lua);

    cScriptInterface* fresh = cScriptServer::Instance()->NewInterface();
    fresh->RunChunk(chunk.data(), chunk.size());
    EXPECT_FALSE(fresh->CallFunction("Fail"));
    EXPECT_EQ(log.Count("the reason"), 2) << "past the call's own allowance";
    cScriptServer::DestroyInterface(fresh);
}

// The logger counts every error, also those whose lines the state's allowance drops.
TEST(ScriptSandboxThreadTest, EveryFailingCallIsCountedThoughItsLineIsDropped)
{
    cScriptInterface* lua = cScriptServer::Instance()->NewInterface();
    const std::string chunk = "function Fail() error('the reason') end";
    lua->RunChunk(chunk.data(), chunk.size());
    cLogCapture log;
    const uint32_t errors = cLogger::Instance()->ErrorCount();
    const int calls = cScriptLogAllowance::kErrorLinesPerKind + 10;
    for (int call = 0; call < calls; ++call)
        EXPECT_FALSE(lua->CallFunction("Fail"));
    EXPECT_EQ(log.Count("the reason"), cScriptLogAllowance::kErrorLinesPerKind);
    EXPECT_EQ(cLogger::Instance()->ErrorCount(), errors + uint32_t(calls));
    cScriptServer::DestroyInterface(lua);
}

} // namespace
