// A script state's budget: a call that loops, however it hides the loop, or that grows
// past the memory ceiling is stopped, logged with the script's name, and fails; the state
// answers the next call, and the count starts again for every call. A script whose calls
// are stopped a few times in a row, whichever budget stopped them, is switched off.
#include "script/ScriptInterface.h"
#include "script/ScriptServer.h"
#include "script/ScriptUpdateBudget.h"
#include "script/TestScript.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>

namespace {

constexpr int64_t kSmallBudget = 100000;
constexpr size_t kSmallCeiling = size_t(4) << 20;

const char* const kHandlers = R"(
function Fine() return true end
function Loop() while true do end end
function TwoInThree() calls = (calls or 0) + 1 if calls % 3 ~= 0 then while true do end end return true end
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
    };
    const Case cases[] = {
        {"Loop", "it ran more than 100000 instructions"},
        {"CaughtLoop", "it ran more than 100000 instructions"},
        {"CoroutineLoop", "it ran more than 100000 instructions"},
        {"Grow", "it reached its memory ceiling"},
        {"CaughtGrow", "it reached its memory ceiling"},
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
        EXPECT_EQ(log.Count(std::string("The script \"greedy\" was stopped in ") + c.function + ": " + c.reason), 1);
        const size_t lines = log.Lines().size();
        EXPECT_TRUE(lua->CallFunction("Fine"));
        EXPECT_TRUE(lua->PopBool()) << "one stop fails that call only";
        EXPECT_EQ(log.Lines().size(), lines);
    }
}

// Whichever budget stops them: its own count, its own time, or what the calls of its update
// share (a runaway called after an ordinary script in every update). A call of the same
// handler that ends between the stops starts its run again, a call of another handler does
// not; the third stop of a handler in a row switches the script off, told once, and nothing
// of it runs until it is switched on.
TEST(ScriptBudgetTest, AScriptStoppedAFewTimesInARowIsSwitchedOffToldOnce)
{
    constexpr int64_t kNoCount = int64_t(1) << 50;
    constexpr int64_t kNoTime = int64_t(3600) * 1'000'000'000;
    struct Case
    {
        const char* budget;
        int64_t instructions;
        int64_t cpuNanoseconds;
        bool inAnUpdate;
        const char* reason;
    };
    const Case cases[] = {
        {"count", kSmallBudget, kNoTime, false, "it ran more than 100000 instructions in one call"},
        {"time", kNoCount, 50'000'000, false, "it used more than 50 ms of processor time in one call"},
        {"update", kNoCount, kNoTime, true, "the script calls of this update used up their budget"},
    };
    cTestScript ordinary("ordinary", "function Fine() return true end");
    ASSERT_TRUE(ordinary.Load());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.budget);
        cTestScript script("runaway", kHandlers);
        ASSERT_TRUE(script.Load());
        cScriptInterface* lua = script.GetInterface();
        lua->SetBudget(c.instructions, kSmallCeiling, c.cpuNanoseconds);
        cLogCapture log;
        // Called as an update's second script, or outside any update.
        const auto update = [&](const char* function) {
            std::optional<cScriptUpdateScope> scope;
            if (c.inAnUpdate) {
                scope.emplace();
                EXPECT_TRUE(ordinary.GetInterface()->CallFunction("Fine"));
            }
            return lua->CallFunction(function);
        };
        for (int call = 1; call <= 9; ++call)
            EXPECT_EQ(update("TwoInThree"), call % 3 == 0) << call;
        EXPECT_EQ(log.Count(std::string("The script \"runaway\" was stopped in TwoInThree: ") + c.reason), 6);
        EXPECT_FALSE(lua->IsSwitchedOff()) << "a call of the handler that ended starts its run again";

        const char* const calls[] = {"Loop", "Loop", "Fine"};
        for (const char* call : calls)
            EXPECT_EQ(update(call), std::strcmp(call, "Fine") == 0) << call;
        const std::string stopped = std::string("The script \"runaway\" was stopped in Loop: ") + c.reason;
        EXPECT_EQ(log.Count(stopped), 2);
        EXPECT_EQ(log.Count("is switched off"), 0);

        EXPECT_FALSE(update("Loop")) << "another handler that ended between does not start the run again";
        EXPECT_TRUE(lua->IsSwitchedOff());
        EXPECT_EQ(log.Count("The script \"runaway\" is switched off: its last 3 calls were stopped in Loop"), 1);
        const size_t lines = log.Lines().size();
        EXPECT_FALSE(update("Fine"));
        EXPECT_FALSE(update("Loop"));
        EXPECT_EQ(log.Lines().size(), lines) << "switched off, nothing runs or is told again";
        EXPECT_TRUE(ordinary.GetInterface()->CallFunction("Fine")) << "the other script runs on";

        lua->SwitchOn();
        EXPECT_TRUE(update("Fine"));
        EXPECT_FALSE(update("Loop"));
        EXPECT_FALSE(lua->IsSwitchedOff()) << "switched on, its run starts afresh";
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
