// The charging wrappers keep the identity of what they wrap: a function handed out twice
// is one value, as in Lua's own libraries, and is charged on every call however it was
// fetched; a function that cannot be wrapped fails the state, never slips through.
#include "script/ScriptBudget.h"
#include "script/ScriptInterface.h"
#include "script/ScriptLibraryWrap.h"
#include "script/ScriptServer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstring>
#include <string>

namespace {

// Each line a comparison of functions a script can make; the first three hold in Lua's own.
const char* const kFunctionComparisons[] = {
    "string.gfind == string.gmatch",
    "select(1, ipairs({})) == select(1, ipairs({1}))",
    "pairs({}) == pairs({1})",
    "pairs({}) == next",
    "string.gmatch('a', 'a') == string.gmatch('a', 'a')",
    "coroutine.wrap(function() end) == coroutine.wrap(function() end)",
};

bool ComparedInState(lua_State* state, const std::string& expression)
{
    const std::string chunk = "return " + expression;
    EXPECT_EQ(luaL_loadbuffer(state, chunk.data(), chunk.size(), "comparison"), 0);
    EXPECT_EQ(lua_pcall(state, 0, 1, 0), 0) << lua_tostring(state, -1);
    const bool same = lua_toboolean(state, -1) != 0;
    lua_pop(state, 1);
    return same;
}

TEST(ScriptLibraryWrapTest, FunctionsAreTheSameValuesAsInLuasOwnLibraries)
{
    cScriptInterface* lua = cScriptServer::Instance()->NewInterface();
    lua_State* plain = luaL_newstate();
    luaL_openlibs(plain);
    for (const char* comparison : kFunctionComparisons) {
        SCOPED_TRACE(comparison);
        EXPECT_EQ(ComparedInState(lua->GetState(), comparison), ComparedInState(plain, comparison));
    }
    for (int line = 0; line < 3; ++line)
        EXPECT_TRUE(ComparedInState(lua->GetState(), kFunctionComparisons[line])) << kFunctionComparisons[line];
    lua_close(plain);
    cScriptServer::DestroyInterface(lua);
}

// Runs the function on top of the stack with the table at the stack's bottom and 0, as a
// loop over ipairs does.
bool CallIteratorOnTable(lua_State* state)
{
    lua_pushvalue(state, -1);
    lua_pushvalue(state, 1);
    lua_pushinteger(state, 0);
    return lua_pcall(state, 2, 0, 0) == 0;
}

// Called from C, no instruction of the script runs: what is counted is the wrappers' charge.
TEST(ScriptLibraryWrapTest, AFunctionHandedOutTwiceIsChargedOnEveryCallAndNothingIsAllocated)
{
    sScriptBudget budget;
    lua_State* state = NewBudgetedState(budget);
    lua_pushcfunction(state, luaopen_base);
    lua_call(state, 0, 0);
    ASSERT_TRUE(SealLibraries(state));
    lua_newtable(state);
    budget.instructionLimit = 60;
    ASSERT_TRUE(BeginBudgetedCall(state, budget));
    // The iterator twice, at 2 and 3.
    for (int fetch = 0; fetch < 2; ++fetch) {
        lua_getglobal(state, "ipairs");
        lua_pushvalue(state, 1);
        lua_call(state, 1, 1);
    }
    EXPECT_TRUE(lua_rawequal(state, 2, 3));
    EXPECT_TRUE(IsChargedFunction(state, 3));
    const size_t bytes = budget.bytes;
    const int64_t before = budget.instructions;
    for (int call = 0; call < 10; ++call) {
        lua_getglobal(state, "ipairs");
        lua_pushvalue(state, 1);
        lua_call(state, 1, 0);
    }
    for (int call = 0; call < 10; ++call)
        ASSERT_TRUE(CallIteratorOnTable(state));
    EXPECT_EQ(budget.instructions - before, 20);
    EXPECT_EQ(budget.bytes, bytes) << "a call allocates nothing";
    int calls = 0;
    while (calls < 100 && CallIteratorOnTable(state))
        ++calls;
    EXPECT_EQ(budget.instructions, 60);
    EXPECT_EQ(calls, 60 - 1 - before - 20) << "the call that reaches the count is stopped";
    EXPECT_NE(std::strstr(lua_tostring(state, -1), "stopped: it ran more than 60 instructions"), nullptr);
    EndBudgetedCall(state, budget);
    lua_close(state);
}

int ReturnNothing(lua_State*)
{
    return 0;
}

// Pushes a C function with as many upvalues as its first argument says.
int MakeFunctionWithUpvalues(lua_State* state)
{
    const int upvalues = int(lua_tointeger(state, 1));
    for (int upvalue = 0; upvalue < upvalues; ++upvalue)
        lua_pushinteger(state, upvalue);
    lua_pushcclosure(state, ReturnNothing, upvalues);
    return 1;
}

// The most a wrapper holds, and one more: sealed as a library function, and returned by one.
TEST(ScriptLibraryWrapTest, AFunctionThatCannotBeWrappedFailsTheStateOrTheCall)
{
    for (const int upvalues : {kMostChargedUpvalues, kMostChargedUpvalues + 1}) {
        SCOPED_TRACE(upvalues);
        const bool wraps = upvalues <= kMostChargedUpvalues;
        lua_State* state = luaL_newstate();
        lua_newtable(state);
        lua_pushcfunction(state, MakeFunctionWithUpvalues);
        lua_pushinteger(state, upvalues);
        lua_call(state, 1, 1);
        lua_setfield(state, -2, "floor");
        lua_setglobal(state, "math");
        cLogCapture log;
        EXPECT_EQ(SealLibraries(state), wraps);
        EXPECT_EQ(log.Count("The library function math.floor has more than 3 upvalues"), wraps ? 0 : 1);

        PushChargedClosure<0>(state, MakeFunctionWithUpvalues);
        lua_pushinteger(state, upvalues);
        EXPECT_EQ(lua_pcall(state, 1, 1, 0) == 0, wraps);
        if (wraps)
            EXPECT_TRUE(IsChargedFunction(state, -1));
        else
            EXPECT_STREQ(lua_tostring(state, -1), "a C function with more than 3 upvalues cannot be charged");
        lua_close(state);
    }
}

} // namespace
