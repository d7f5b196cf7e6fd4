// A script state's budget: a call that loops, however it hides the loop, or that grows
// past the memory ceiling is stopped, logged with the script's name, and fails. A loop
// switches the script off; after a refused allocation it answers the next call, and the
// count starts again for every call.
#include "script/ScriptInterface.h"
#include "script/ScriptServer.h"
#include "script/TestScript.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

constexpr int64_t kSmallBudget = 100000;
constexpr size_t kSmallCeiling = size_t(4) << 20;

const char* const kHandlers = R"(
function Fine() return true end
function Loop() while true do end end
function CaughtLoop() while true do pcall(function() while true do end end) end return true end
function CoroutineLoop()
  local co = coroutine.create(function() while true do end end)
  while true do coroutine.resume(co) end
end
function Grow() big = string.rep('x', 1e9) return true end
function CaughtGrow() pcall(function() big = string.rep('x', 1e9) end) return true end
function Nap() local n = 0 for i = 1, 20000 do n = n + i end coroutine.yield() end
waiter = coroutine.create(function() for step = 1, 10 do Nap() end done = true end)
function Wait() coroutine.resume(waiter) return true end
)";

TEST(ScriptBudgetTest, ACallPastItsCountOrCeilingIsStoppedNamedAndFails)
{
    struct Case
    {
        const char* function;
        const char* reason;
        bool switchesOff;
    };
    const Case cases[] = {
        {"Loop", "ran more than 100000 instructions", true},
        {"CaughtLoop", "ran more than 100000 instructions", true},
        {"CoroutineLoop", "ran more than 100000 instructions", true},
        {"Grow", "memory ceiling", false},
        {"CaughtGrow", "memory ceiling", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        cTestScript script("greedy", kHandlers);
        ASSERT_TRUE(script.Load());
        cScriptInterface* lua = script.GetInterface();
        lua->SetBudget(kSmallBudget, kSmallCeiling);
        cLogCapture log;
        lua->CallFunction(c.function);
        EXPECT_FALSE(lua->PopBool()) << "a stopped call has failed";
        EXPECT_EQ(log.Count(std::string("The script \"greedy\" was stopped in ") + c.function + ": "), 1);
        EXPECT_EQ(log.Count(c.reason), 1);
        const size_t lines = log.Lines().size();
        EXPECT_EQ(lua->CallFunction("Fine"), !c.switchesOff);
        EXPECT_EQ(lua->PopBool(), !c.switchesOff) << "the state answers the next call unless switched off";
        EXPECT_EQ(log.Lines().size(), lines);
    }
}

TEST(ScriptBudgetTest, TheGameBudgetStopsAnEndlessMainChunkAndAGigabyteString)
{
    cLogCapture log;
    for (const char* chunk : {"while true do end", "function Grow() big = string.rep('x', 1e9) return true end"}) {
        cScriptInterface* lua = cScriptServer::Instance()->NewInterface();
        lua->SetName("level");
        lua->RunChunk(chunk, std::strlen(chunk));
        lua->CallFunction("Grow");
        EXPECT_FALSE(lua->PopBool());
        cScriptServer::DestroyInterface(lua);
    }
    EXPECT_EQ(log.Count("The script \"level\" was stopped in its main chunk: it "), 1);
    EXPECT_EQ(log.Count("The script \"level\" was stopped in Grow: it reached its memory ceiling"), 1);
}

// A dialog that waits frame by frame resumes its coroutine once per call: the whole wait
// spends more than one call's count, each step far less.
TEST(ScriptBudgetTest, EveryCallStartsAFreshCountSoCoroutineWaitsFinish)
{
    cTestScript script("dialog", kHandlers);
    ASSERT_TRUE(script.Load());
    cScriptInterface* lua = script.GetInterface();
    lua->SetBudget(kSmallBudget, kSmallCeiling);
    cLogCapture log;
    for (int frame = 0; frame < 11; ++frame) {
        lua->CallFunction("Wait");
        EXPECT_TRUE(lua->PopBool()) << frame;
    }
    lua_getglobal(lua->GetState(), "done");
    EXPECT_TRUE(lua_toboolean(lua->GetState(), -1));
    lua_pop(lua->GetState(), 1);
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
