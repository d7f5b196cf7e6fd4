/*
 * Checks script states end to end: commands registered on the shared server, chunks loaded as
 * script resources, events called with queued arguments, scripts pulled in by name with using(),
 * and script files found in a folder. A typical test loads Lua source through LoadScript, lets the
 * chunk leave its outcome in globals and reads them back as text with Global. Where log lines
 * matter, a cLogCapture is made before the load, because the chunk already runs while it loads.
 * The server and its commands are shared by the tests, so a state sees the commands registered
 * before it was made, and the fixture takes the test commands back afterwards.
 */
#include "support/LogCapture.h"
#include "script/ScriptArgs.h"
#include "script/ScriptInterface.h"
#include "script/TestScript.h"
#include "io/CurrentFolder.h"
#include "resource/ResourceManager.h"
#include "resource/ResourceRegistry.h"
#include "support/TempFolder.h"
#include "script/ScriptServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Reads a global of a script's state as text ("nil" when unset).
std::string Global(cScriptResource& script, const char* name)
{
    // The script must be loaded, as an unloaded one has no interface to ask.
    lua_State* state = script.GetInterface()->GetState();
    lua_getglobal(state, name);
    // Nil and booleans are told apart first because lua_tostring gives null for both. Tables and
    // functions give null too and read as "?". A number is turned into text on the stack copy, so
    // the global itself keeps its type.
    std::string text = lua_isnil(state, -1) ? "nil" : lua_isboolean(state, -1) ? (lua_toboolean(state, -1) ? "true" : "false")
                                                                                 : (lua_tostring(state, -1) ? lua_tostring(state, -1) : "?");
    // The text was copied before this pop, after which Lua may collect the string. The pop also
    // leaves the stack as it was, which matters to tests that look at lua_gettop.
    lua_pop(state, 1);
    return text;
}

// A chunk that fails to compile or run still passes the Load() check here; ChunkFailureTest relies
// on that to inspect the state left behind.
std::unique_ptr<cTestScript> LoadScript(const std::string& name, const std::string& source)
{
    auto script = std::make_unique<cTestScript>(name, source);
    EXPECT_TRUE(script->Load());
    return script;
}

void AddCommand(cScriptArgs* args)
{
    int a = 0;
    int b = 0;
    args->GetInt(1, a);
    args->GetInt(2, b);
    args->PushInt(a + b);
}

void VersionOne(cScriptArgs* args)
{
    args->PushString("one");
}

// Differs from VersionOne in the number of results as well as their values, so a probe can tell
// which handler answered and that the extra result arrives.
void VersionTwo(cScriptArgs* args)
{
    args->PushString("two");
    args->PushBool(true);
}

class ScriptServerTest : public ::testing::Test
{
protected:
    // An empty delegate takes the handler away. A test that registers a further name has to add it
    // to this list, or the handler stays in the server for the tests after it.
    void TearDown() override
    {
        for (const char* name : {"test_add", "test_version", "test_late", "test_event", "test_busy"})
            cScriptServer::Instance()->RegisterCommand(name, cDelegateRef());
    }
    cScriptServer* Server() { return cScriptServer::Instance(); }
};

TEST_F(ScriptServerTest, CommandsAreCallableFromEveryStateCreatedAfterTheirRegistration)
{
    Server()->RegisterCommand("test_add", MakeDelegate(&AddCommand));
    // type() turns the missing command into the text 'nil' without calling it; calling it would
    // fail the chunk.
    auto first = LoadScript("first", "a = test_add(2, 3); late = type(test_late)");
    Server()->RegisterCommand("test_late", MakeDelegate(&VersionOne));
    auto second = LoadScript("second", "a = test_add(10, '5'); late = test_late()");

    EXPECT_EQ(Global(*first, "a"), "5");
    EXPECT_EQ(Global(*first, "late"), "nil");
    // The second argument is the text '5', so 10 + 5 gives 15 only if GetInt converts numeric
    // strings as Lua does.
    EXPECT_EQ(Global(*second, "a"), "15");
    EXPECT_EQ(Global(*second, "late"), "one");
    EXPECT_EQ(Server()->FindInterface(first->GetInterface()->GetState()), first->GetInterface());
    EXPECT_EQ(Server()->FindInterface(second->GetInterface()->GetState()), second->GetInterface());
}

TEST_F(ScriptServerTest, AnInterfaceIsFoundByItsSerialOnlyWhileItLives)
{
    auto first = LoadScript("first", "");
    auto second = LoadScript("second", "");
    const uint64_t serial = first->GetInterface()->GetSerial();
    EXPECT_NE(serial, second->GetInterface()->GetSerial());
    EXPECT_EQ(Server()->FindInterfaceBySerial(serial), first->GetInterface());
    // No live state has serial 0, so 0 can stand for no state.
    EXPECT_EQ(Server()->FindInterfaceBySerial(0), nullptr);

    // A state made after the unload is never taken for the old one.
    first->Unload();
    ASSERT_TRUE(first->Load());
    // The serial is what tells the two apart: the new state could well be allocated at the address
    // of the old one, so comparing pointers would prove nothing.
    EXPECT_NE(first->GetInterface()->GetSerial(), serial);
    EXPECT_EQ(Server()->FindInterfaceBySerial(serial), nullptr);
}

TEST_F(ScriptServerTest, ExistingStatesReachTheNewHandlerAndNothingOnceRemoved)
{
    Server()->RegisterCommand("test_version", MakeDelegate(&VersionOne));
    // The first call is only counted, and the second stands last in the return list, where Lua
    // keeps all its results. With VersionOne that makes two values, the count 1 and "one".
    auto script = LoadScript("versions", "function probe() return select('#', test_version()), test_version() end");
    lua_State* state = script->GetInterface()->GetState();
    // Reads the results straight off the stack where CallFunction leaves them: how many there are,
    // then each as text. Nothing is popped here, and the next call still starts from an empty
    // stack, or the second probe would count more than 3.
    auto probe = [&] {
        script->GetInterface()->CallFunction("probe");
        std::string text = std::to_string(lua_gettop(state));
        // A boolean gets a fixed word because lua_tostring returns null for it, and a null pointer
        // must not be appended to a std::string.
        for (int index = 1; index <= lua_gettop(state); ++index)
            text += std::string(" ") + (lua_isboolean(state, index) ? "bool" : lua_tostring(state, index));
        return text;
    };
    EXPECT_EQ(probe(), "2 1 one");
    Server()->RegisterCommand("test_version", MakeDelegate(&VersionTwo));
    EXPECT_EQ(probe(), "3 2 two bool");
    Server()->RegisterCommand("test_version", cDelegateRef());
    // The global is still a function after the removal, so the call raises no error; it yields
    // zero results and only the count is left.
    EXPECT_EQ(probe(), "1 0");
}

TEST_F(ScriptServerTest, LogJoinsStringsAndNumbersOnly)
{
    cLogCapture log;
    auto script = LoadScript("logger", "log('gold: ', 12.5, true, nil, ' x')");
    ASSERT_EQ(log.Lines().size(), 1u);
    // The boolean and the nil leave no gap: 12.5 is followed directly by the blank that begins '
    // x'.
    EXPECT_EQ(log.Lines()[0], "gold: 12.5 x");
}

TEST_F(ScriptServerTest, OnlyTheBaseMathStringAndTableLibrariesAreOpen)
{
    auto script = LoadScript("libraries",
                             "r = table.concat({type(io), type(os), type(package), type(debug), type(require),"
                             " type(coroutine), type(string.format), type(math.floor), type(table.insert)}, ',')\n"
                             "loaders = table.concat({type(loadstring), type(load), type(loadfile), type(dofile)}, ',')");
    // The coroutine table is there as well, though the test's name leaves it out.
    EXPECT_EQ(Global(*script, "r"), "nil,nil,nil,nil,nil,table,function,function,function");
    // Each of them takes precompiled chunks too.
    EXPECT_EQ(Global(*script, "loaders"), "nil,nil,nil,nil");
}

// lua_dump hands over the chunk in pieces, so each is appended. Returning 0 asks for the next
// piece; another value would end the dump.
int AppendChunk(lua_State*, const void* bytes, size_t size, void* chunk)
{
    static_cast<std::string*>(chunk)->append(static_cast<const char*>(bytes), size);
    return 0;
}

// The source compiled by Lua itself, as a precompiled chunk.
std::string Precompiled(const char* source)
{
    lua_State* state = luaL_newstate();
    std::string chunk;
    // Source that does not compile leaves the chunk empty, which the signature check in the test
    // below would catch.
    if (luaL_loadstring(state, source) == 0)
        lua_dump(state, &AppendChunk, &chunk);
    lua_close(state);
    return chunk;
}

// The handmade chunk is given its length because it holds zero bytes, at which a plain C string
// would end. Its literal is split before "chunkname" because the c is a hex digit and would
// otherwise be read as part of the escape before it.
TEST_F(ScriptServerTest, PrecompiledChunksAreRefusedWithALogLine)
{
    // Lua 5.1's header for 64-bit little-endian, then a source name 2^62 bytes long: its
    // loader would ask for that much memory at once.
    const std::string huge("\x1bLua\x51\x00\x01\x04\x08\x04\x08\x00"
                           "\x00\x00\x00\x00\x00\x00\x00\x40" "chunkname",
                           29);
    const std::string dumped = Precompiled("ran = true\nreturn 1");
    // Makes sure the dump really is a binary chunk; text would be loaded as source and the refusal
    // never tried.
    ASSERT_EQ(dumped.compare(0, 4, LUA_SIGNATURE), 0);
    for (const std::string& chunk : {huge, dumped}) {
        cLogCapture log;
        auto script = LoadScript("binary", chunk);
        EXPECT_EQ(Global(*script, "ran"), "nil");
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("precompiled chunk refused"), std::string::npos) << log.Lines()[0];
    }
    cLogCapture log;
    cTestScript library("lib_binary", dumped);
    // The same refusal must hold on the way through using(): the caller gets no results, its own
    // chunk runs on, and the log line names the library.
    auto script = LoadScript("main_binary", "n = select('#', using('lib_binary'))");
    EXPECT_EQ(Global(*script, "n"), "0");
    EXPECT_EQ(Global(*script, "ran"), "nil");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("lib_binary: precompiled chunk refused"), std::string::npos) << log.Lines()[0];
}

struct ChunkFailureCase
{
    const char* source;
    const char* logMessage; // after the file and line of the log site
    const char* keptGlobal;  // value of "before" afterwards
};

class ChunkFailureTest : public ::testing::TestWithParam<ChunkFailureCase>
{
};

TEST_P(ChunkFailureTest, LogsOneErrorAndKeepsTheStateUsable)
{
    cLogCapture log;
    auto script = LoadScript("broken", GetParam().source);
    ASSERT_NE(script->GetInterface(), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    // The prefix and the message are matched apart so that the line number between them may
    // change.
    EXPECT_THAT(log.Lines()[0], ::testing::StartsWith("engine/script/ScriptInterface.cpp("));
    EXPECT_THAT(log.Lines()[0], ::testing::HasSubstr(std::string("): Error: ") + GetParam().logMessage));
    // A syntax error is found before anything runs, so "before" stays unset. A runtime error keeps
    // what ran ahead of it, hence "1".
    EXPECT_EQ(Global(*script, "before"), GetParam().keptGlobal);
    EXPECT_EQ(Global(*script, "after"), "nil");
    EXPECT_EQ(Global(*script, "using"), "?");  // the engine's globals are still there
}

// One compile error, one error with a text and one whose error value is a table, for which there
// is no message to log and a description of its type is written.
INSTANTIATE_TEST_SUITE_P(
    Table, ChunkFailureTest,
    ::testing::Values(
        ChunkFailureCase{"before = 1\nafter = = 2", "[string \"?\"]:2:", "nil"},
        ChunkFailureCase{"before = 1\nerror('boom')\nafter = 2", "[string \"?\"]:2: boom", "1"},
        ChunkFailureCase{"before = 1\nerror({})\nafter = 2", "(error object is a table value)", "1"}));

TEST_F(ScriptServerTest, EventsGetOnlyTheirOwnArgumentsAndErrorsDoNotStopPlay)
{
    cLogCapture log;
    auto script = LoadScript("events", "function OnTimer(...) seen = table.concat({...}, '|') return true end\n"
                                       "function OnBuild() error('no room') end\n"
                                       "Number = 1 Text = 'yes' Table = {}");
    cScriptInterface* events = script->GetInterface();

    // These two must be dropped along with the call that finds no function. If they stayed queued,
    // OnTimer below would see 99 and "lost" ahead of its own arguments.
    events->AddIntArg(99);
    events->AddStringArg("lost");
    events->CallFunction("Missing");
    EXPECT_FALSE(events->PopBool());
    EXPECT_EQ(lua_gettop(events->GetState()), 0);
    // A global that is no function is skipped like a missing one: nothing reads as its result.
    for (const char* global : {"Number", "Text", "Table"}) {
        events->AddIntArg(1);
        events->CallFunction(global);
        EXPECT_EQ(lua_gettop(events->GetState()), 0) << global;
        EXPECT_FALSE(events->PopBool()) << global;
    }

    events->AddIntArg(-7);
    events->AddFloatArg(0.5f);
    events->AddStringArg("hut");
    events->CallFunction("OnTimer");
    EXPECT_TRUE(events->PopBool());
    EXPECT_FALSE(events->PopBool());  // stack now empty
    EXPECT_EQ(Global(*script, "seen"), "-7|0.5|hut");
    EXPECT_TRUE(log.Lines().empty());

    events->AddIntArg(1);
    events->CallFunction("OnBuild");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], ::testing::MatchesRegex("engine/script/ScriptInterface\\.cpp\\([0-9]+\\): Error: "
                                                         "\\[string \"\\?\"\\]:2: no room\n"));
    EXPECT_FALSE(events->PopBool());  // the error message is not a result

    // With nothing queued the handler gets no arguments and joins an empty table to "". Anything
    // else would be left over from the calls before.
    events->CallFunction("OnTimer");
    EXPECT_EQ(Global(*script, "seen"), "");
}

TEST_F(ScriptServerTest, ManyQueuedArgumentsAreAllPassed)
{
    auto script = LoadScript("many", "function Count(...) n = select('#', ...) end");
    // Lua promises a C function only 20 free stack slots, so 500 arguments need the stack to be
    // grown on the way.
    for (int index = 0; index < 500; ++index)
        script->GetInterface()->AddIntArg(index);
    script->GetInterface()->CallFunction("Count");
    EXPECT_EQ(Global(*script, "n"), "500");
}

TEST_F(ScriptServerTest, UsingRunsTheNamedScriptInTheCallingState)
{
    cLogCapture log;
    // "shared" counts the runs. Two using() calls leave it at 2, so the library is run anew on
    // each call and not remembered after the first.
    cTestScript library("lib_math", "shared = (shared or 0) + 1\nreturn 'a', 'b'");
    cTestScript failing("lib_fail", "partial = true\nerror('lib broke')");
    cTestScript broken("lib_broken", "return return");
    auto script = LoadScript("main", "n1 = select('#', using('lib_math'))\n"
                                     "r1, r2 = using('lib_math')\n"
                                     "e = using('lib_fail')\n"
                                     "n2 = select('#', using('lib_broken'))\n"
                                     "n3 = select('#', using('nowhere'))\n"
                                     "n4 = select('#', using())\n");
    EXPECT_EQ(library.GetInterface(), nullptr);  // found by name, not loaded
    EXPECT_EQ(Global(*script, "n1"), "2");
    EXPECT_EQ(Global(*script, "r1") + Global(*script, "r2"), "ab");
    EXPECT_EQ(Global(*script, "shared"), "2");
    EXPECT_EQ(Global(*script, "partial"), "true");
    // A library that fails while running hands its message back as the result and logs nothing.
    // One that fails to compile returns nothing and is logged, which is the single line expected
    // below.
    EXPECT_EQ(Global(*script, "e"), "[string \"lib_fail\"]:2: lib broke");
    EXPECT_EQ(Global(*script, "n2"), "0");
    EXPECT_EQ(Global(*script, "n3"), "0");
    EXPECT_EQ(Global(*script, "n4"), "0");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], ::testing::ContainsRegex("^engine/script/ScriptInterface\\.cpp\\([0-9]+\\): Error: Compile error: "
                                                          "\\[string \"lib_broken\"\\]:1:"));
}

TEST_F(ScriptServerTest, UsingItselfStopsAtLuasNestingLimitInsteadOfCrashing)
{
    cLogCapture log;
    cTestScript loop("lib_loop", "return using('lib_loop')");
    auto script = LoadScript("main_loop", "ok = pcall(using, 'lib_loop')");
    // pcall succeeds because the innermost load fails with a logged compile error and no results,
    // not with a raised error that would travel up through the levels.
    EXPECT_EQ(Global(*script, "ok"), "true");
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_THAT(log.Lines().back(),
                ::testing::ContainsRegex("^engine/script/ScriptInterface\\.cpp\\([0-9]+\\): Error: Compile error:"));
}

TEST_F(ScriptServerTest, GoneScriptsAreNotFoundByUsing)
{
    auto library = std::make_unique<cTestScript>("lib_gone", "return 1");
    library.reset();
    auto script = LoadScript("main_gone", "n = select('#', using('lib_gone'))");
    EXPECT_EQ(Global(*script, "n"), "0");
}

class cBusyCommand
{
public:
    void Run(cScriptArgs* args)
    {
        calls.fetch_add(1);
        args->PushInt(1);
    }
    std::atomic<int> calls{0};
};

TEST_F(ScriptServerTest, RegistrationOnAnotherThreadWhileScriptsCallTheCommand)
{
    cBusyCommand busy;
    Server()->RegisterCommand("test_busy", MakeDelegate(&busy, &cBusyCommand::Run));
    // "or 0" turns a call that reached no handler into a low total instead of an arithmetic error,
    // so a lost call shows up as a number below 20000.
    auto script = LoadScript("busy", "function Spin() local n = 0 for i = 1, 20000 do n = n + (test_busy() or 0) end total = n end");
    std::atomic<bool> done{false};
    // Puts the same handler back over and over, so the expected total does not depend on how the
    // two threads interleave.
    std::thread registrar([&] {
        while (!done.load())
            Server()->RegisterCommand("test_busy", MakeDelegate(&busy, &cBusyCommand::Run));
    });
    script->GetInterface()->CallFunction("Spin");
    // Has to come before the join, which would otherwise wait for a loop that never ends.
    done = true;
    registrar.join();
    EXPECT_EQ(Global(*script, "total"), "20000");
    EXPECT_EQ(busy.calls.load(), 20000);
}

} // namespace

namespace {

TEST(ScriptResourceTest, LuaFilesInAGroupAreScriptsThatUsingFinds)
{
    cScriptServer::Instance();
    cTempFolder content;
    content.WriteFile("scripts/library.lua", "return 'from library'");
    content.WriteFile("scripts/main.lua", "greeting = using('library')");
    PushCurrentFolder(content.Path());
    cResourceManager::Instance()->AddGroup("scripts");
    // Finding the resource by its file name without the extension also loads it, so the chunk has
    // run and taken its reference by the time this returns.
    cResource* main = cScriptResource::TypeRegistry().FindAndReference("main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(Global(*static_cast<cScriptResource*>(main), "greeting"), "from library");
    EXPECT_EQ(cResourceManager::Release(main), 0); // the last release closes the state
    // The resource object is still there without its state, and it must be looked at before the
    // group is removed.
    EXPECT_EQ(static_cast<cScriptResource*>(main)->GetInterface(), nullptr);
    cResourceManager::Instance()->RemoveGroup("scripts");
    PopCurrentFolder();
}

} // namespace
