// The string functions of a script state: a pattern that backtracks without end, a plain
// search over long texts and a pattern nested deeper than the C stack are stopped within
// the call's budget and logged; everything else answers exactly as Lua's own library does.
#include "platform/ThreadClock.h"
#include "script/ScriptInterface.h"
#include "script/ScriptServer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Joins all its arguments into one text. select('#', ...) counts nils as well, at the end too,
// which the length of a table would not do reliably. The extra parentheses around select(i, ...)
// cut it to a single value, as it returns everything from i onward. The values true, 3, nil come
// out as "true|3|nil".
const char* const kShow = R"(
function show(...)
  local parts = {}
  for i = 1, select('#', ...) do parts[#parts + 1] = tostring((select(i, ...))) end
  return table.concat(parts, '|')
end
)";

// The pcall puts success or failure in front, so an error is an answer that can be compared like a
// result: string.rep('ab', 3) gives "true|ababab", and a bad pattern gives "false|" and its
// message.
std::string ResultChunk(const std::string& expression)
{
    return "result = show(pcall(function() return " + expression + " end))";
}

std::string GlobalText(lua_State* state, const char* name)
{
    lua_getglobal(state, name);
    // Null when the global is unset or is neither text nor number. "(none)" then marks a case that
    // never got as far as storing a result.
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
    // A fresh state for each expression, so "result" cannot be left over from an earlier one.
    lua_State* state = luaL_newstate();
    luaL_openlibs(state);
    luaL_dostring(state, kShow);
    // Unnamed, as the engine loads a chunk: error lines name the same place.
    const std::string chunk = ResultChunk(expression);
    // A chunk that does not compile is not called, and an error from the call is not looked at; in
    // both cases "result" stays unset and reads as "(none)".
    if (luaL_loadbuffer(state, chunk.data(), chunk.size(), nullptr) == 0)
        lua_pcall(state, 0, 0, 0);
    const std::string result = GlobalText(state, "result");
    lua_close(state);
    return result;
}

// Loads show() into a new engine state. The name matters to the budget test, which looks for it in
// the log line. The caller has to give the state back to DestroyInterface.
cScriptInterface* NewStringsState()
{
    cScriptInterface* lua = cScriptServer::Instance()->NewInterface();
    lua->SetName("strings");
    lua->RunChunk(kShow, std::strlen(kShow));
    return lua;
}

class ScriptStringLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override { m_lua = NewStringsState(); }
    void TearDown() override { cScriptServer::DestroyInterface(m_lua); }

    cScriptInterface* m_lua = nullptr;
};

TEST_F(ScriptStringLibraryTest, AnswersAsLuasOwnLibrary)
{
    // No answers are written down: Lua's own library supplies them, error messages included.
    // Doubled backslashes leave the escape for Lua to read. The 33 opening parentheses are one
    // more than the 32 captures Lua allows. Counts such as 2^32 + 2 probe the narrowing to a C
    // int, where 32 bits keep only the 2. The patterns repeated 200 or 300 times check that deep
    // but finite matches, and errors found only at their end, are not cut short.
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
        "string.find(('a'):rep(200), ('a?'):rep(200))",
        "string.find(('a'):rep(300), ('a?'):rep(300) .. '%')",
        "string.find(('a'):rep(300), ('a*'):rep(300) .. '[a')",
        "string.match(('a'):rep(300), ('a?'):rep(300) .. '%2')",
        "string.match(('a'):rep(300), ('(a?)'):rep(40))",
        "string.gsub(('a'):rep(300), ('a-'):rep(300) .. '%b', '')",
        "string.find(nil, 'a')",
        "string.gsub('a', 'a')",
        "string.find('abc', '()%1')",
        "string.match('abab', '()(a)%1')",
        "string.gsub('aaa', 'a', 'b', 2^31)",
        "string.gsub('aaa', 'a', 'b', 2^32 + 2)",
        "string.gsub('aaa', 'a', 'b', -1)",
        "string.rep('ab', 2^31)",
        "string.rep('ab', 2^32 + 2)",
        "string.rep('ab', 1e12)",
        "(function() local t = {} for w in string.gfind('one two', '%a+') do t[#t + 1] = w end "
        "return table.concat(t, ',') end)()",
    };
    // The cases share one engine state, while plain Lua gets a new one each time. An expression
    // therefore has to keep its variables local, or a later one could see them in the engine's
    // state only.
    for (const std::string& expression : expressions) {
        SCOPED_TRACE(expression);
        const std::string expected = InPlainLua(expression);
        // Without this a mistyped case could pass unnoticed, since it would give "(none)" on both
        // sides.
        ASSERT_NE(expected, "(none)") << "the case itself runs";
        EXPECT_EQ(InEngineState(*m_lua, expression), expected);
    }
}

// The table and base functions that charge their work answer as Lua's own too.
TEST_F(ScriptStringLibraryTest, TheChargedTableAndBaseFunctionsAnswerAsLuasOwn)
{
    // Cases are chosen to answer alike in two separate states: only the type of
    // collectgarbage('count') is compared, as the number of bytes differs, and table.foreach walks
    // a table with one key, as the order of several is not fixed. The unpack ranges end at 2^31 -
    // 1, the largest 32-bit int, where a loop that steps its index once past the end would
    // overflow: 2^31 - 3 to 2^31 - 1 must give nil, nil, 'end'. The xpcall handlers include
    // callable tables and values that cannot be called.
    const std::string expressions[] = {
        "table.concat({1, 2, 'x'}, ', ')",
        "table.concat({'a', 'b', 'c'}, '-', 2, 3)",
        "table.concat({}, 'x')",
        "table.concat({'a', 'b'}, 'x', 2, 1)",
        "table.concat({1, {}, 3})",
        "table.concat({'a'}, '', 1, 2^31)",
        "table.concat({'a', 'b'}, '', 0)",
        "table.concat('x')",
        "table.concat({'a'}, {})",
        "(function() local t = {5, 2, 8, 1, 9, 3, 7, 7, 0} table.sort(t) return table.concat(t, ',') end)()",
        "(function() local t = {'b', 'a', 'c'} table.sort(t, function(x, y) return x > y end) "
        "return table.concat(t, ',') end)()",
        "(function() local t = {} for i = 1, 100 do t[i] = (i * 37) % 101 end table.sort(t) "
        "return table.concat(t, ',') end)()",
        "table.sort({1, 'x', 2})",
        "table.sort({3, 1, 2}, 5)",
        "table.sort(nil)",
        "(function() local t = {1, 2, 3} table.insert(t, 2, 'x') table.insert(t, 'y') "
        "return table.concat(t, ',') end)()",
        "(function() local t = {1} table.insert(t, 5, 'z') return table.maxn(t) end)()",
        "table.insert({}, 1, 2, 3)",
        "table.insert(nil, 1)",
        "table.insert({1}, 'a', 2)",
        "(function() local t = {1, 2, 3} local r = table.remove(t, 1) return r .. ':' .. table.concat(t, ',') end)()",
        "table.remove({})",
        "table.remove({1, 2}, 5)",
        "table.remove({1, 2}, 'x')",
        "table.maxn({1, 2, [10] = 3, [2.5] = 1, x = 4})",
        "table.maxn({[-3] = 1})",
        "(function() local s = '' table.foreachi({'a', 'b'}, function(i, v) s = s .. i .. v end) return s end)()",
        "table.foreach({a = 1}, function(k, v) return k .. v end)",
        "table.foreachi({1, 2}, function(i) if i == 2 then return 'stop' end end)",
        "table.foreach({1}, 5)",
        "table.foreachi({'x'}, type)",
        "type(collectgarbage('count'))",
        "collectgarbage('collect')",
        "collectgarbage('step')",
        "collectgarbage('bogus')",
        "collectgarbage({})",
        "select(2^31, 'a', 'b')",
        "select(-2^31, 'a')",
        "select(-1, 'a', 'b')",
        "select('#', unpack({1, 2, 3}, 2))",
        "unpack({1, 2, 3}, -1, 2)",
        "unpack({1, 2}, 2^31 - 1, 2^31 - 2)",
        "unpack({}, 2^31 - 1, 2^31 - 1)",
        "unpack({[2^31 - 1] = 'end'}, 2^31 - 3, 2^31 - 1)",
        "xpcall(function() error('x') end, function(m) return 'handled ' .. m end)",
        "xpcall(function() error('x') end, setmetatable({}, {__call = function(t, m) return 'called ' .. m end}))",
        "xpcall(function() return 1, 2 end, setmetatable({}, {__call = function() end}))",
        "xpcall(function() error('x') end, nil)",
        "xpcall(function() error('x') end, 5)",
        "xpcall(function() error('x') end, tostring)",
        "xpcall(function() error('x') end, error)",
        "pcall(string.upper)",
    };
    for (const std::string& expression : expressions) {
        SCOPED_TRACE(expression);
        const std::string expected = InPlainLua(expression);
        ASSERT_NE(expected, "(none)") << "the case itself runs";
        EXPECT_EQ(InEngineState(*m_lua, expression), expected);
    }
}

// The game's own limits: each call is stopped (by whichever limit comes first on this
// machine), logged, and fails alone: the state answers the next call. A stop takes the
// call's processor-time limit at most, give or take a check: the margin is wide.
TEST_F(ScriptStringLibraryTest, WorkPastTheBudgetIsStoppedLoggedAndFailsThatCallOnly)
{
    // Eight times the default processor time of a call, which still tells a stopped call from one
    // that ran to its end.
    const int64_t margin = 8 * sScriptBudget::kDefaultCpuNanoseconds;
    // The text has no b, so five lazy items try all ways to share out 3000 letters, around 3000^5
    // / 120 or 2 * 10^15 from the first position alone. The long set costs 100000 comparisons at
    // each of 3000 positions, 3 * 10^8. The plain search compares 500000 letters before it fails,
    // at each of 500000 starts. The last pattern stays below Lua's 32 captures, so it fails by its
    // work and not by an error.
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
        // A new state for each case: stops in a row switch a script off, and sharing one would let
        // the earlier cases do that to the later ones.
        cScriptInterface* lua = NewStringsState();
        cLogCapture log;
        // Loading the chunk only defines Greedy; the work is done in the CallFunction below. The
        // "return true" is reached only if the greedy call finishes, so a false PopBool shows that
        // it did not.
        const std::string chunk = std::string("function Greedy() ") + call + " return true end";
        lua->RunChunk(chunk.data(), chunk.size());
        // Processor time of this thread, so time spent waiting on a busy machine does not count
        // against the margin.
        const int64_t started = ThreadCpuNanoseconds();
        lua->CallFunction("Greedy");
        EXPECT_LT(ThreadCpuNanoseconds() - started, margin);
        EXPECT_FALSE(lua->PopBool());
        // The text ends at "it " because what follows depends on the limit that was reached first.
        EXPECT_EQ(log.Count("The script \"strings\" was stopped in Greedy: it "), 1);
        EXPECT_EQ(log.Count("is switched off"), 0);
        const size_t lines = log.Lines().size();
        EXPECT_EQ(InEngineState(*lua, "string.find('abc', 'b')"), InPlainLua("string.find('abc', 'b')"))
            << "the state answers the next call";
        // The follow-up call must add no line: neither a second stop nor a late message about the
        // first.
        EXPECT_EQ(log.Lines().size(), lines);
        cScriptServer::DestroyInterface(lua);
    }
}

TEST_F(ScriptStringLibraryTest, APatternNestedTooDeepIsAnErrorNotACrash)
{
    // The depth comes from the pattern and not from the three letters of text: an 'a*' that
    // matches nothing still goes on to the next item, one level further down.
    const std::string result = InEngineState(*m_lua, "string.find('aaa', string.rep('a*', 200000))");
    // rfind with position 0 tests for a prefix. "false|" means the script's own pcall caught the
    // error, so it was an ordinary Lua error and not a stopped call.
    EXPECT_EQ(result.rfind("false|", 0), 0u) << result;
    EXPECT_NE(result.find("pattern too complex"), std::string::npos) << result;
}

// The first and the deepest frame of the C stack that note_stack() was called from.
uintptr_t g_firstFrame = 0;
// The lowest address seen, which is the deepest frame on a stack that grows downward.
uintptr_t g_deepestFrame = 0;

// Called from Lua to record how far down the C stack the call sits. Zero in either global means
// nothing is noted yet, so the test clears both before its run.
int NoteStack(lua_State*)
{
    const auto frame = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    g_firstFrame = g_firstFrame ? g_firstFrame : frame;
    g_deepestFrame = g_deepestFrame ? std::min(g_deepestFrame, frame) : frame;
    return 0;
}

// A pattern's error reaches the script's error handler once the match has unwound: a
// handler that fails the same deep match again, nested as deep as Lua lets handlers nest,
// keeps to a small part of the stack instead of piling up a match for each handler.
TEST_F(ScriptStringLibraryTest, AnErrorHandlerRunsOnceTheFailedMatchHasUnwound)
{
    lua_State* state = m_lua->GetState();
    lua_pushcfunction(state, NoteStack);
    lua_setglobal(state, "note_stack");
    g_firstFrame = 0;
    g_deepestFrame = 0;
    // The 150 optional items are matched one inside the other before the lone '%' at the end turns
    // out to be malformed, so the error is raised at full depth. The handler fails in the same
    // way, which calls the handler again, until Lua gives up with "error in error handling". The
    // count is kept outside the handler so that it survives the nesting.
    const char* const chunk = R"(
        local text, pattern = ('a'):rep(150), ('a?'):rep(150) .. '%'
        local handlers = 0
        local function again() handlers = handlers + 1 note_stack() string.find(text, pattern) end
        local ok, message = xpcall(function() note_stack() string.find(text, pattern) end, again)
        result = message .. ' after ' .. handlers .. ' handlers'
    )";
    m_lua->RunChunk(chunk, std::strlen(chunk));
    const std::string result = GlobalText(state, "result");
    EXPECT_EQ(result.rfind("error in error handling after ", 0), 0u) << result;
    // The 6 skips "after " itself, and stoi stops at the blank behind the number. With only a few
    // handlers the stack check below would hold trivially.
    EXPECT_GT(std::stoi(result.substr(result.rfind("after ") + 6)), 100) << "the handlers nest";
    // The first frame is noted before the first match starts, so the difference covers everything
    // the nested handlers put on the stack. It has to stay below 2^20 bytes, one mebibyte.
    EXPECT_LT(g_firstFrame - g_deepestFrame, uintptr_t(1) << 20);

}

// Lua's own rep loops once per copy even when nothing is copied (billions of turns).
TEST_F(ScriptStringLibraryTest, RepeatingAnEmptyTextIsImmediate)
{
    const int64_t started = ThreadCpuNanoseconds();
    // The count is the largest 32-bit int. The # operator reduces the answer to the length, so
    // "true|0" says that the call succeeded and gave an empty text.
    EXPECT_EQ(InEngineState(*m_lua, "#string.rep('', 2147483647)"), "true|0");
    EXPECT_LT(ThreadCpuNanoseconds() - started, int64_t(500'000'000));
}

} // namespace
