// The string functions of a script state: a pattern that backtracks without end, a plain
// search over long texts and a pattern nested deeper than the C stack are stopped within
// the call's budget and logged; everything else answers exactly as Lua's own library does.
#include "script/ScriptInterface.h"
#include "script/ScriptServer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <chrono>
#include <cstring>
#include <string>

namespace {

const char* const kShow = R"(
function show(...)
  local parts = {}
  for i = 1, select('#', ...) do parts[#parts + 1] = tostring((select(i, ...))) end
  return table.concat(parts, '|')
end
)";

std::string ResultChunk(const std::string& expression)
{
    return "result = show(pcall(function() return " + expression + " end))";
}

std::string GlobalText(lua_State* state, const char* name)
{
    lua_getglobal(state, name);
    const char* text = lua_tostring(state, -1);
    const std::string result = text ? text : "(none)";
    lua_pop(state, 1);
    return result;
}

// The expression's results (or its error) as the engine's state gives them.
std::string InEngineState(cScriptInterface& lua, const std::string& expression)
{
    const std::string chunk = ResultChunk(expression);
    lua.RunChunk(chunk.data(), chunk.size());
    return GlobalText(lua.GetState(), "result");
}

// The same with Lua's own libraries.
std::string InPlainLua(const std::string& expression)
{
    lua_State* state = luaL_newstate();
    luaL_openlibs(state);
    luaL_dostring(state, kShow);
    // Unnamed, as the engine loads a chunk: error lines name the same place.
    const std::string chunk = ResultChunk(expression);
    if (luaL_loadbuffer(state, chunk.data(), chunk.size(), nullptr) == 0)
        lua_pcall(state, 0, 0, 0);
    const std::string result = GlobalText(state, "result");
    lua_close(state);
    return result;
}

class ScriptStringLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_lua = cScriptServer::Instance()->NewInterface();
        m_lua->SetName("strings");
        m_lua->RunChunk(kShow, std::strlen(kShow));
    }
    void TearDown() override { cScriptServer::DestroyInterface(m_lua); }

    cScriptInterface* m_lua = nullptr;
};

TEST_F(ScriptStringLibraryTest, AnswersAsLuasOwnLibrary)
{
    const std::string expressions[] = {
        "string.find('hello world', 'o w')",
        "string.find('hello world', 'o', 6)",
        "string.find('hello world', 'l', -3)",
        "string.find('hello', 'l', 100)",
        "string.find('a.b', '.', 1, true)",
        "string.find('a+b', '+', 1, true)",
        "string.find('abc', '')",
        "string.find('abc', '', 10)",
        "string.find('key = value', '(%w+)%s*=%s*(%w+)')",
        "string.find('[location3]', '[location3]', 1, true)",
        "string.match('location12', '^location(%d+)$')",
        "string.match('x location12', '^location(%d+)$')",
        "string.match('a[b][c]', '%[([^%]]+)%]$')",
        "string.match('hello', '()ll()')",
        "string.match('f(a(b)c)d', '%b()')",
        "string.match('THE (quick) fox', '%f[%a]%a+', 5)",
        "string.match('abcabc', '(abc)%1')",
        "string.match('aaab', 'a-b')",
        "string.match('aaab', 'a*')",
        "string.match('aaab', 'a+?')",
        "string.match('x=1, y=22', '(%a)=(%d+)$')",
        "string.match('tab\\there', '%s')",
        "string.match('caf\\233', '[%w\\200-\\255]+')",
        "string.match('end$', '$$')",
        "string.match('abc', '^(a)(b)(c)$')",
        "string.gsub('hello world', 'o', '0')",
        "string.gsub('hello world', '(%w+)', '<%1>')",
        "string.gsub('hello world', '%w+', '%0 %0', 1)",
        "string.gsub('abc', '', '-')",
        "string.gsub('$name is $age', '%$(%w+)', {name = 'Ann', age = 7})",
        "string.gsub('a b c', '%a', function(c) if c ~= 'b' then return c:upper() end end)",
        "string.gsub('x', 'x', '%2')",
        "string.gsub('abc', '^a', 'z')",
        "string.gsub('abc', 'b', 5)",
        "string.gsub('abc', 'b', true)",
        "string.gsub('abc', 'b', function() return {} end)",
        "(function() local t = {} for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do t[#t + 1] = k .. v end "
        "return table.concat(t, ',') end)()",
        "(function() local t = {} for w in ('one two'):gmatch('%a*') do t[#t + 1] = '[' .. w .. ']' end "
        "return table.concat(t) end)()",
        "('%d items'):rep(3, 'x')",
        "string.rep('ab', 3)",
        "string.rep('ab', 0)",
        "string.rep('ab', -2)",
        "string.find('abc', '%')",
        "string.find('abc', '[a')",
        "string.find('abc', '(a')",
        "string.find('abc', 'a)')",
        "string.find('abc', '%1')",
        "string.find('abc', '%b')",
        "string.find('abc', '%fa')",
        "string.match('abc', '" + std::string(33, '(') + "')",
        "string.find(nil, 'a')",
        "string.gsub('a', 'a')",
    };
    for (const std::string& expression : expressions) {
        SCOPED_TRACE(expression);
        const std::string expected = InPlainLua(expression);
        ASSERT_NE(expected, "(none)") << "the case itself runs";
        EXPECT_EQ(InEngineState(*m_lua, expression), expected);
    }
}

TEST_F(ScriptStringLibraryTest, WorkPastTheBudgetIsStoppedLoggedAndTheStateAnswersAfter)
{
    const char* const calls[] = {
        "string.find(string.rep('a', 3000), '.-.-.-.-.-b')",
        "string.match(string.rep('a', 3000), '.-.-.-.-.-b')",
        "string.gsub(string.rep('a', 3000), '.-.-.-.-.-b', '')",
        "(function() for w in string.gmatch(string.rep('a', 3000), '.-.-.-.-.-b') do end end)()",
        "string.find(string.rep('a', 3000), '[' .. string.rep('%d', 100000) .. ']')",
        "string.find(string.rep('a', 1000000), string.rep('a', 500000) .. 'b', 1, true)",
        "string.find(string.rep('a', 3000), string.rep('(.-)', 30) .. 'b')",
    };
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        cLogCapture log;
        const auto started = std::chrono::steady_clock::now();
        const std::string chunk = std::string("function Greedy() ") + call + " return true end";
        m_lua->RunChunk(chunk.data(), chunk.size());
        m_lua->CallFunction("Greedy");
        EXPECT_FALSE(m_lua->PopBool());
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        EXPECT_EQ(log.Count("The script \"strings\" was stopped in Greedy: it ran more than"), 1);
        EXPECT_EQ(InEngineState(*m_lua, "string.find('abc', 'b')"), "true|2|2");
    }
}

TEST_F(ScriptStringLibraryTest, APatternNestedTooDeepIsAnErrorNotACrash)
{
    const std::string result = InEngineState(*m_lua, "string.find('aaa', string.rep('a*', 200000))");
    EXPECT_EQ(result.rfind("false|", 0), 0u) << result;
    EXPECT_NE(result.find("pattern too complex"), std::string::npos) << result;
}

// Lua's own rep loops once per copy even when nothing is copied.
TEST_F(ScriptStringLibraryTest, RepeatingAnEmptyTextIsImmediate)
{
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(InEngineState(*m_lua, "#string.rep('', 2147483647)"), "true|0");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
}

} // namespace
