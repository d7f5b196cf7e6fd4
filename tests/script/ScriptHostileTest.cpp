// Scripts written to stall the game: each is stopped within its call's limits, with a line
// naming the script, and the state answers the next call. Limits are the thread's
// processor time, never the clock on the wall: a busy machine slows the run, not the count.
#include "core/Delegate.h"
#include "core/Logger.h"
#include "platform/ThreadClock.h"
#include "script/ScriptArgs.h"
#include "script/ScriptInterface.h"
#include "script/ScriptServer.h"
#include "script/TestScript.h"
#include "support/HostileScripts.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <iterator>
#include <string>

namespace {

constexpr size_t kCeiling = size_t(32) << 20;
// Work done in library functions is charged as instructions: with no time limit to fall
// back on, a small count stops each loop of them at once.
constexpr int64_t kSmallCount = 1'000'000;
constexpr int64_t kNoTimeLimit = 600'000'000'000;
// Work inside single instructions (on long strings) only the processor-time limit sees.
constexpr int64_t kNoCount = int64_t(1) << 50;
constexpr int64_t kCpuLimit = 200'000'000;
// Far above what a stop takes past its limit (at most about 2 s of a slow core, sanitised and
// unoptimised); these loops never end unstopped.
constexpr int64_t kCpuMargin = 10'000'000'000;

void Complain(cScriptArgs*)
{
    LOG_ERROR("complain: nothing to complain about");
}


cScriptInterface* NewHostileState()
{
    cScriptInterface* lua = cScriptServer::Instance()->NewInterface();
    lua->SetName("hostile");
    const std::string fine = "function Fine() return true end";
    lua->RunChunk(fine.data(), fine.size());
    return lua;
}

class ScriptHostileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cScriptServer::Instance()->RegisterCommand("complain", MakeDelegate(&Complain));
        m_lua = NewHostileState();
    }
    void TearDown() override
    {
        if (m_lua)
            cScriptServer::DestroyInterface(m_lua);
        cScriptServer::Instance()->RegisterCommand("complain", cDelegateRef());
    }

    cScriptInterface* m_lua = nullptr;
};

// Each script a test of its own: together they take long on a busy machine.
class ScriptHostileCaseTest : public ScriptHostileTest, public ::testing::WithParamInterface<size_t>
{
};

// One stop fails that call only: the state answers the next one. Stopped again and again,
// the script is switched off: nothing of it runs again, so it costs a few stops.
TEST_P(ScriptHostileCaseTest, IsStoppedWithinItsLimitsLoggedAndSwitchedOffWhenItRunsAwayAgain)
{
    const sHostileCase& c = kHostileScripts[GetParam()];
    SCOPED_TRACE(c.body);
    cScriptInterface* lua = m_lua;
    const std::string chunk =
        std::string("function Setup() ") + c.setup + " return true end function Hostile() " + c.body + " end";
    lua->RunChunk(chunk.data(), chunk.size());
    lua->SetBudget(sScriptBudget::kDefaultInstructions, kCeiling, kNoTimeLimit);
    lua->CallFunction("Setup");
    ASSERT_TRUE(lua->PopBool()) << "the set-up runs";
    if (c.onlyTimeStops)
        lua->SetBudget(kNoCount, kCeiling, kCpuLimit);
    else
        lua->SetBudget(kSmallCount, kCeiling, kNoTimeLimit);
    cLogCapture log;
    const int64_t started = ThreadCpuNanoseconds();
    EXPECT_FALSE(lua->CallFunction("Hostile"));
    const int64_t used = ThreadCpuNanoseconds() - started;
    EXPECT_LT(used, kCpuMargin) << "processor time used: " << used / 1'000'000 << " ms";
    if (c.onlyTimeStops) {
        EXPECT_EQ(log.Count("was stopped in Hostile: it used more than 200 ms of processor time in one call"), 1);
    }
    EXPECT_EQ(log.Count("The script \"hostile\" was stopped in Hostile: it "), 1);
    EXPECT_LE(log.Lines().size(), size_t(cScriptLogAllowance::kLinesPerCall) + 3);
    const size_t lines = log.Lines().size();
    EXPECT_TRUE(lua->CallFunction("Fine")) << "one stop fails that call only";
    EXPECT_EQ(log.Lines().size(), lines);

    // Another handler that ends between its calls does not start its run again: a
    // handler that always runs away is switched off whatever the others do.
    for (int again = 1; again < cScriptInterface::kStopsBeforeSwitchOff; ++again) {
        EXPECT_FALSE(lua->CallFunction("Hostile"));
        EXPECT_EQ(lua->IsSwitchedOff(), again + 1 == cScriptInterface::kStopsBeforeSwitchOff);
        if (!lua->IsSwitchedOff()) {
            EXPECT_TRUE(lua->CallFunction("Fine"));
        }
    }
    EXPECT_EQ(log.Count("The script \"hostile\" was stopped in Hostile: it "),
              cScriptInterface::kStopsBeforeSwitchOff);
    EXPECT_EQ(log.Count("The script \"hostile\" is switched off: its last 3 calls were stopped in Hostile"), 1);
    const size_t switchedOff = log.Lines().size();
    EXPECT_FALSE(lua->CallFunction("Fine")) << "the script is switched off";
    EXPECT_EQ(log.Lines().size(), switchedOff) << "and told once";
}

INSTANTIATE_TEST_SUITE_P(EveryScript, ScriptHostileCaseTest, ::testing::Range(size_t(0), std::size(kHostileScripts)));

// A handler that runs away on its first call only (a level's OnBuildComplete): that call
// fails, and every later one runs, the script never switched off.
TEST_F(ScriptHostileTest, AHandlerThatRunsAwayOnceFailsThatCallAndRunsOn)
{
    const std::string chunk =
        "built = 0 function OnBuildComplete() if not once then once = true; while true do end end built = built + 1 "
        "return true end";
    m_lua->RunChunk(chunk.data(), chunk.size());
    m_lua->SetBudget(kSmallCount, kCeiling, kNoTimeLimit);
    cLogCapture log;
    EXPECT_FALSE(m_lua->CallFunction("OnBuildComplete"));
    for (int call = 0; call < 2 * cScriptInterface::kStopsBeforeSwitchOff; ++call) {
        EXPECT_TRUE(m_lua->CallFunction("OnBuildComplete")) << call;
        EXPECT_TRUE(m_lua->PopBool());
    }
    EXPECT_EQ(log.Count("was stopped in OnBuildComplete"), 1);
    EXPECT_FALSE(m_lua->IsSwitchedOff());
}

// Lua runs a finaliser with every hook off: a state offers no way to set one.
TEST_F(ScriptHostileTest, NoFinaliserCanBeSet)
{
    const std::string chunk = "function Probe() return newproxy == nil end";
    m_lua->RunChunk(chunk.data(), chunk.size());
    m_lua->CallFunction("Probe");
    EXPECT_TRUE(m_lua->PopBool());
}

// Each run of the script uses it twice more: without its compiles charged, the level
// stood frozen for minutes writing hundreds of thousands of compile errors. As a main
// chunk under the game's own budget, and as a call held to its count alone.
TEST_F(ScriptHostileTest, AScriptUsingItselfIsStopped)
{
    cLogCapture log;
    const int64_t started = ThreadCpuNanoseconds();
    cTestScript script("self", "using('self') using('self')");
    script.Load();
    EXPECT_LT(ThreadCpuNanoseconds() - started, kCpuMargin);
    EXPECT_EQ(log.Count("The script \"self\" was stopped in its main chunk: it "), 1);
    EXPECT_LE(log.Lines().size(), size_t(cScriptLogAllowance::kLinesPerCall + 3));

    cTestScript again("again", "if ready then using('again') using('again') end\n"
                               "function Again() ready = true using('again') end");
    again.Load();
    cScriptInterface* lua = again.GetInterface();
    lua->SetBudget(kSmallCount, kCeiling, kNoTimeLimit);
    const int64_t calls = ThreadCpuNanoseconds();
    EXPECT_FALSE(lua->CallFunction("Again"));
    EXPECT_LT(ThreadCpuNanoseconds() - calls, kCpuMargin);
    EXPECT_EQ(log.Count("The script \"again\" was stopped in Again: it ran more than 1000000 instructions"), 1);
}

// Compiling costs about an instruction a byte of source.
TEST_F(ScriptHostileTest, UsingAScriptChargesItsCompile)
{
    cTestScript big("big", "--" + std::string(100000, 'x') + "\nreturn 1");
    const std::string chunk = "function UseBig() for i = 1, 20 do using('big') end return true end";
    m_lua->RunChunk(chunk.data(), chunk.size());
    m_lua->SetBudget(kSmallCount, kCeiling, kNoTimeLimit);
    cLogCapture log;
    EXPECT_FALSE(m_lua->CallFunction("UseBig"));
    EXPECT_EQ(log.Count("The script \"hostile\" was stopped in UseBig: it ran more than 1000000 instructions"), 1);
}

// print's line goes into the log, held to the same bounds, not past them to the output.
TEST_F(ScriptHostileTest, PrintWritesIntoTheLog)
{
    const std::string chunk = "function Say() print('a', 1, nil, true) return true end";
    m_lua->RunChunk(chunk.data(), chunk.size());
    cLogCapture log;
    m_lua->CallFunction("Say");
    EXPECT_TRUE(m_lua->PopBool());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "a\t1\tnil\ttrue");
}

// A level's script that logs a little on every call stops being written once it has
// logged its allowance, and says so; closing says what it dropped since.
TEST_F(ScriptHostileTest, TheLogIsBoundedOverTheStatesLife)
{
    const std::string chunk = "function Chatty() for i = 1, 60 do log('line ', i) end return true end";
    m_lua->RunChunk(chunk.data(), chunk.size());
    cLogCapture log;
    const int calls = 3 * cScriptLogAllowance::kLinesPerState / 60;
    for (int call = 0; call < calls; ++call) {
        m_lua->CallFunction("Chatty");
        EXPECT_TRUE(m_lua->PopBool());
    }
    EXPECT_EQ(log.Count("line "), cScriptLogAllowance::kLinesPerState);
    EXPECT_EQ(log.Count("The script \"hostile\" has logged 1000 lines: "), 1);
    EXPECT_EQ(log.Lines().size(), size_t(cScriptLogAllowance::kLinesPerState + 1));
    cScriptServer::DestroyInterface(m_lua);
    m_lua = nullptr;
    EXPECT_EQ(log.Count("The script \"hostile\" dropped "), 1);
}

} // namespace
