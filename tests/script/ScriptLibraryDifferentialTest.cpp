// The game's script state against Lua's own: the calls that once differed, then a hundred
// thousand random calls of every library function a script can reach, drawn from fixed
// seeds, each made in a state as the game makes it and in a plain state of the same Lua
// library, must give the same results and the same messages. The random calls come in
// parts, a test and a seed each, so that no one test holds the whole run. What may differ
// is declared below, decided from the call before plain Lua is asked. A call the game's
// state stops (its count or its memory ceiling) must cost plain Lua a good share of that
// budget.
#include "platform/ThreadClock.h"
#include "script/ScriptCallGenerator.h"
#include "script/ScriptInterface.h"
#include "script/ScriptServer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define RESORT_DIFFERENTIAL_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RESORT_DIFFERENTIAL_SANITIZED 1
#endif
#endif
#ifdef RESORT_DIFFERENTIAL_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr uint64_t kSeed = 20261217;
constexpr int kCalls = 100000;
constexpr int kParts = 16;
// Enough to show a pattern of faults; the run stops there.
constexpr size_t kMaxDifferences = 10;
// A drawn call's work stays far below this; a pattern that backtracks for ever reaches it
// at once.
constexpr int64_t kCallInstructions = 200'000;
// A call that costs plain Lua less than a quarter of the count must not be stopped in the
// game's state.
constexpr int64_t kWellWithinACall = kCallInstructions / 4;
// Past this many copies or bytes plain Lua's rep copies its buffer again and again, and
// past this many moves its insert takes as long: slow, not wrong, and not asked.
constexpr int64_t kPlainLuaWork = int64_t(1) << 16;

// The number an argument gives Lua, or the default for one left out or nil (as
// coroutine.running() is outside a coroutine); none when Lua reads no number from it (the
// call fails before any work).
std::optional<double> NumberArgument(const sDrawnCall& call, size_t index, double absent)
{
    if (index >= call.arguments.size() || call.arguments[index].source == "nil" ||
        call.arguments[index].source == "coroutine.running()")
        return absent;
    return call.arguments[index].number;
}

bool UnpacksMoreThanAnInt(const sDrawnCall& call)
{
    if (call.arguments.empty() || !call.arguments[0].table)
        return false;
    const auto first = NumberArgument(call, 1, 1);
    // Left out, the end is the table's length: no drawn table is longer.
    const auto last = NumberArgument(call, 2, cArgumentDraws::kMaxTableLength);
    return first && last && int64_t(LuaInt(*last)) - LuaInt(*first) + 1 > INT_MAX;
}

bool RepeatsPastPlainLuasReach(const sDrawnCall& call)
{
    const auto count = NumberArgument(call, 1, 0);
    if (!count || call.arguments.empty())
        return false;
    // A number is repeated as its text, at most this long.
    const int64_t length = call.arguments[0].text ? int64_t(call.arguments[0].text->size()) : 24;
    const int64_t copies = LuaInt(*count);
    return copies > kPlainLuaWork || length * copies > kPlainLuaWork;
}

bool InsertsFarBelowTheEnd(const sDrawnCall& call)
{
    if (call.arguments.size() != 3)
        return false;
    const auto position = NumberArgument(call, 1, 0);
    return position && cArgumentDraws::kMaxTableLength + 1 - int64_t(LuaInt(*position)) > kPlainLuaWork;
}

// Each quantified item and each capture of a pattern may take the matcher a level deeper;
// counted by their characters, which are never fewer.
bool MayNestPastTheMatchersDepth(const sDrawnCall& call)
{
    if (call.arguments.size() < 2 || !call.arguments[1].text)
        return false;
    const std::string& pattern = *call.arguments[1].text;
    const auto levels =
        std::count_if(pattern.begin(), pattern.end(), [](char c) { return c != '\0' && std::strchr("?*+-()", c); });
    return levels >= kGameMatchDepth;
}

bool Always(const sDrawnCall&)
{
    return true;
}

struct sDeclaredDifference
{
    const char* function;
    const char* why;
    bool (*applies)(const sDrawnCall&);
    // What the game's state answers instead, in its results' text; null: anything.
    const char* gameAnswers;
    // The game's state may also answer as plain Lua, which is then asked.
    bool orAsPlainLua = false;
};

constexpr const char* kTooDeep = "the matcher nests no deeper than its share of the C stack allows";

const sDeclaredDifference kDeclared[] = {
    {"unpack", "plain Lua wraps the count of a range wider than an int and may crash", UnpacksMoreThanAnInt,
     "too many results to unpack"},
    {"string.rep", "plain Lua copies a long result again and again", RepeatsPastPlainLuasReach, nullptr},
    {"table.insert", "plain Lua moves billions of elements for a position far below the end", InsertsFarBelowTheEnd,
     nullptr},
    {"string.find", kTooDeep, MayNestPastTheMatchersDepth, "pattern too complex", true},
    {"string.match", kTooDeep, MayNestPastTheMatchersDepth, "pattern too complex", true},
    {"string.gmatch", kTooDeep, MayNestPastTheMatchersDepth, "pattern too complex", true},
    {"string.gfind", kTooDeep, MayNestPastTheMatchersDepth, "pattern too complex", true},
    {"string.gsub", kTooDeep, MayNestPastTheMatchersDepth, "pattern too complex", true},
    {"loadstring", "removed: it loads precompiled chunks", Always, "(a nil value)"},
    {"load", "removed: it loads precompiled chunks", Always, "(a nil value)"},
    {"loadfile", "removed: it loads precompiled chunks", Always, "(a nil value)"},
    {"dofile", "removed: it loads precompiled chunks", Always, "(a nil value)"},
    {"newproxy", "removed: its finalisers run with every hook off", Always, "(a nil value)"},
    {"require", "the package library is not opened", Always, "(a nil value)"},
    {"module", "the package library is not opened", Always, "(a nil value)"},
};

// The calls that once differed, made before the drawn ones.
std::vector<sDrawnCall> FixedCalls()
{
    const auto value = [](const char* source) { return sDrawnArgument{source, std::nullopt, std::nullopt}; };
    const auto repeated = [](const char* item, int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += item;
        return cArgumentDraws::OfText(text);
    };
    std::vector<sDrawnCall> calls;
    for (const char* handler : {"F.callable", "nil", "5", "{}", "tostring", "error", "string.rep", "F.boom"})
        calls.push_back(cScriptCallGenerator::Call("xpcall", {value("F.boom"), value(handler)}));
    calls.push_back(cScriptCallGenerator::Call("xpcall", {value("F.id"), value("F.callable")}));
    calls.push_back(cScriptCallGenerator::Call("xpcall", {value("F.callable"), value("F.callable")}));
    for (const int depth : {200, kGameMatchDepth - 1, kGameMatchDepth})
        calls.push_back(cScriptCallGenerator::Call("string.find", {repeated("a", depth), repeated("a?", depth)}));
    return calls;
}

// Their figures are each state's memory: compared by type.
const char* const kMemoryFigures[] = {"collectgarbage", "gcinfo"};

const sDeclaredDifference* FindDeclared(const sDrawnCall& call)
{
    for (const sDeclaredDifference& declared : kDeclared)
        if (call.function == declared.function && declared.applies(call))
            return &declared;
    return nullptr;
}

bool IsPlainByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 32 && byte < 127 && byte != '\\' && byte != '"';
}

void AddQuoted(std::string& out, const char* text, size_t length)
{
    out += '"';
    for (size_t i = 0; i < length;) {
        size_t run = i;
        while (run < length && IsPlainByte(text[run]))
            ++run;
        out.append(text + i, run - i);
        if (run == length)
            break;
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\%03u", unsigned(static_cast<unsigned char>(text[run])));
        out += escape;
        i = run + 1;
    }
    out += '"';
}

// tostring's addresses differ from state to state.
std::string WithoutAddresses(const char* text, size_t length)
{
    std::string result(text, length);
    if (result.find(": 0x") == std::string::npos)
        return result;
    for (const char* type : {"table: 0x", "function: 0x", "thread: 0x", "userdata: 0x"}) {
        for (size_t at = result.find(type); at != std::string::npos; at = result.find(type, at + 1)) {
            const size_t digits = at + std::strlen(type);
            size_t end = digits;
            while (end < result.size() && std::isxdigit(static_cast<unsigned char>(result[end])))
                ++end;
            result.replace(digits, end - digits, "?");
        }
    }
    return result;
}

// A value as text: tables by their contents (keys sorted, a table inside itself marked),
// functions and coroutines by type, the state's globals by name, numbers exactly.
void Describe(lua_State* state, int index, bool numbersByType, std::vector<const void*>& path, std::string& out)
{
    index = index < 0 ? lua_gettop(state) + index + 1 : index;
    switch (lua_type(state, index)) {
    case LUA_TNIL: out += "nil"; return;
    case LUA_TBOOLEAN:
        out += numbersByType ? "boolean" : lua_toboolean(state, index) ? "true" : "false";
        return;
    case LUA_TNUMBER: {
        char number[64];
        std::snprintf(number, sizeof number, "%.17g", lua_tonumber(state, index));
        out += numbersByType ? "number" : number;
        return;
    }
    case LUA_TSTRING: {
        size_t length = 0;
        const char* text = lua_tolstring(state, index, &length);
        const std::string plain = WithoutAddresses(text, length);
        AddQuoted(out, plain.data(), plain.size());
        return;
    }
    case LUA_TTABLE: break;
    default: out += luaL_typename(state, index); return;
    }
    if (lua_rawequal(state, index, LUA_GLOBALSINDEX)) {
        out += "<globals>";
        return;
    }
    const void* table = lua_topointer(state, index);
    if (std::find(path.begin(), path.end(), table) != path.end() || path.size() > 4) {
        out += "<table inside>";
        return;
    }
    path.push_back(table);
    out += '{';
    // The sequence from 1 in order, then the other keys sorted.
    int sequence = 0;
    for (;; ++sequence) {
        lua_rawgeti(state, index, sequence + 1);
        const bool present = !lua_isnil(state, -1);
        if (present)
            Describe(state, -1, numbersByType, path, out);
        lua_pop(state, 1);
        if (!present)
            break;
        out += ',';
    }
    std::vector<std::pair<std::string, std::string>> fields;
    lua_pushnil(state);
    while (lua_next(state, index)) {
        const lua_Number key = lua_type(state, -2) == LUA_TNUMBER ? lua_tonumber(state, -2) : 0;
        const bool inSequence = key >= 1 && key <= sequence && key == int(key);
        if (!inSequence) {
            std::string key;
            std::string value;
            Describe(state, -2, false, path, key);
            Describe(state, -1, numbersByType, path, value);
            fields.emplace_back(std::move(key), std::move(value));
        }
        lua_pop(state, 1);
    }
    path.pop_back();
    std::sort(fields.begin(), fields.end());
    for (const auto& field : fields)
        out.append(field.first).append("=").append(field.second).append(",");
    out += '}';
}

// What the last call left: its results, then its arguments afterwards (tables change).
std::string TakeAnswer(lua_State* state, bool numbersByType)
{
    std::string answer;
    std::vector<const void*> path;
    for (const char* name : {"__results", "__arguments"}) {
        lua_getglobal(state, name);
        Describe(state, -1, numbersByType, path, answer);
        lua_pop(state, 1);
        lua_pushnil(state);
        lua_setglobal(state, name);
        answer += name == std::string("__results") ? " after: " : "";
    }
    return answer;
}

// Undoes what a call may leave for the next beyond the values it made: the globals of
// the thread (setfenv(0)) and the collector's settings.
class cStateKeeper
{
public:
    explicit cStateKeeper(lua_State* state) : m_state(state)
    {
        lua_pushvalue(state, LUA_GLOBALSINDEX);
        m_globals = luaL_ref(state, LUA_REGISTRYINDEX);
        Restore();
    }
    void Restore()
    {
        lua_rawgeti(m_state, LUA_REGISTRYINDEX, m_globals);
        lua_replace(m_state, LUA_GLOBALSINDEX);
        lua_gc(m_state, LUA_GCRESTART, 0);
        lua_gc(m_state, LUA_GCSETPAUSE, 200);
        lua_gc(m_state, LUA_GCSETSTEPMUL, 200);
    }

private:
    lua_State* m_state;
    int m_globals = LUA_NOREF;
};

// What plain Lua spends on a call, in the units of the game's budget: an instruction for
// each VM instruction (a count hook) and for every 16 bytes it allocates, as the game
// counts them, and one a nanosecond of processor time for what its library functions do
// inside a C call that no hook sees: no machine matches a pattern that fast, so a slow
// machine can make a stop look sound, never a sound one look wrong. Once past a cheap
// call's share in instructions or bytes, the call is ended there (each further instruction
// or allocation fails): it is not cheap, and plain Lua might go on for hours.
struct sPlainWork
{
    static constexpr int kInstructionsPerHook = 100;

    int64_t instructions = 0;
    int64_t bytes = 0;
    int64_t nanoseconds = 0;
    bool measuring = false;

    int64_t Units() const { return instructions + bytes / 16 + nanoseconds; }
};

void* CountingAllocation(void* data, void* block, size_t oldSize, size_t newSize)
{
    if (newSize == 0) {
        std::free(block);
        return nullptr;
    }
    auto& work = *static_cast<sPlainWork*>(data);
    const size_t held = block ? oldSize : 0;
    if (newSize > held) {
        work.bytes += int64_t(newSize - held);
        if (work.measuring && work.Units() >= kWellWithinACall)
            return nullptr;
    }
    return std::realloc(block, newSize);
}

void CountInstructions(lua_State* state, lua_Debug*)
{
    void* data = nullptr;
    lua_getallocf(state, &data);
    auto& work = *static_cast<sPlainWork*>(data);
    work.instructions += sPlainWork::kInstructionsPerHook;
    if (work.Units() >= kWellWithinACall)
        luaL_error(state, "past a cheap call's work");
}

// Whether plain Lua's backtracking over the call's text is surely small: each quantifier
// tries at most every length of the rest of the text, at each start, and each try scans
// the pattern and the text at most.
bool BacktracksLittle(const sDrawnCall& call)
{
    if (call.arguments.size() < 2)
        return true;
    // A number reads as text of at most this many characters.
    const auto length = [](const sDrawnArgument& argument) {
        return double(argument.text ? argument.text->size() : 24);
    };
    const std::string pattern = call.arguments[1].text.value_or("");
    const auto quantifiers = std::count_if(pattern.begin(), pattern.end(),
                                           [](char c) { return c != '\0' && std::strchr("?*+-", c); });
    const double text = length(call.arguments[0]);
    return std::pow(text + 2, double(quantifiers) + 2) * (length(call.arguments[1]) + 2) < 1e7;
}

// Whether plain Lua can be asked what a call the game's state stopped costs: its work must
// show as instructions or allocations, which end it once it is not cheap. Three loops of
// Lua's own library show as neither: a pattern's backtracking, the shifting of
// table.insert and string.rep of an empty text. Those two are not asked when handed to
// another function (called directly, their long cases are declared above).
bool PlainLuaCanBeAsked(const sDrawnCall& call)
{
    static const char* const kPatternFunctions[] = {"string.find", "string.match", "string.gmatch", "string.gfind",
                                                    "string.gsub"};
    for (const char* function : kPatternFunctions)
        if (call.function == function && !BacktracksLittle(call))
            return false;
    for (const sDrawnArgument& argument : call.arguments)
        for (const char* function : {"table.insert", "string.rep"})
            if (argument.source.find(function) != std::string::npos)
                return false;
    return true;
}

// Plain Lua 5.1 with its own libraries, its allocations counted.
class cPlainLua
{
public:
    cPlainLua() : m_state(lua_newstate(CountingAllocation, &m_work))
    {
        luaL_openlibs(m_state);
        EXPECT_EQ(luaL_loadbuffer(m_state, kScriptDrawHelpers, std::strlen(kScriptDrawHelpers), nullptr), 0);
        EXPECT_EQ(lua_pcall(m_state, 0, 0, 0), 0);
        m_keeper.emplace(m_state);
    }
    ~cPlainLua() { lua_close(m_state); }
    cPlainLua(const cPlainLua&) = delete;
    cPlainLua& operator=(const cPlainLua&) = delete;

    // The call's answer; with measured set, Work() then says what running it cost.
    std::string Answer(const sDrawnCall& call, bool numbersByType, bool measured)
    {
        bool ran = luaL_loadbuffer(m_state, call.chunk.data(), call.chunk.size(), nullptr) == 0;
        m_work = {};
        m_work.measuring = measured;
        if (measured)
            lua_sethook(m_state, CountInstructions, LUA_MASKCOUNT, sPlainWork::kInstructionsPerHook);
        const int64_t started = measured ? ThreadCpuNanoseconds() : 0;
        ran = ran && lua_pcall(m_state, 0, 0, 0) == 0;
        if (measured) {
            m_work.nanoseconds = ThreadCpuNanoseconds() - started;
            // A hook fires after its count: what ran since the last one counts in full.
            m_work.instructions += sPlainWork::kInstructionsPerHook;
            lua_sethook(m_state, nullptr, 0, 0);
        }
        m_work.measuring = false;
        lua_settop(m_state, 0);
        m_keeper->Restore();
        return ran ? TakeAnswer(m_state, numbersByType) : "(its chunk failed)";
    }
    const sPlainWork& Work() const { return m_work; }

private:
    sPlainWork m_work;
    lua_State* m_state;
    std::optional<cStateKeeper> m_keeper;
};

// Plain Lua's print writes to the standard output: sent nowhere while the calls run.
class cQuietStandardOutput
{
public:
    cQuietStandardOutput()
    {
        std::fflush(stdout);
        m_saved = dup(STDOUT_FILENO);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        dup2(nowhere, STDOUT_FILENO);
        close(nowhere);
    }
    ~cQuietStandardOutput()
    {
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
    }
    cQuietStandardOutput(const cQuietStandardOutput&) = delete;
    cQuietStandardOutput& operator=(const cQuietStandardOutput&) = delete;

private:
    int m_saved = -1;
};

// The call running when a sanitizer ends the process, to replay it.
std::string g_runningCall;

#ifdef RESORT_DIFFERENTIAL_SANITIZED
void TellRunningCall()
{
    std::fprintf(stderr, "The library call running: %s\n", g_runningCall.c_str());
}
#endif

class ScriptLibraryDifferentialTest : public ::testing::TestWithParam<int>
{
};

// Part 0 makes the calls that once differed too.
TEST_P(ScriptLibraryDifferentialTest, TheGamesStateAnswersEveryLibraryCallAsPlainLua)
{
    const int part = GetParam();
    cLogCapture log;
    cScriptInterface* game = cScriptServer::Instance()->NewInterface();
    game->SetName("differential");
    game->RunChunk(kScriptDrawHelpers, std::strlen(kScriptDrawHelpers));
    game->SetBudget(kCallInstructions, sScriptBudget::kDefaultMemoryCeiling);
    cStateKeeper gameKeeper(game->GetState());
    cPlainLua plain;

#ifdef RESORT_DIFFERENTIAL_SANITIZED
    __sanitizer_set_death_callback(TellRunningCall);
#endif
    std::vector<std::string> differences;
    int stopped = 0;
    int declared = 0;
    const auto check = [&](const sDrawnCall& call, int number) {
        g_runningCall = "call " + std::to_string(number) + ": " + call.expression;
        bool numbersByType = false;
        for (const char* function : kMemoryFigures)
            numbersByType = numbersByType || call.function == function;

        const size_t linesBefore = log.Lines().size();
        // math.random draws from the C library's generator, which the states share.
        std::srand(unsigned(number));
        game->SwitchOn();
        game->RunChunk(call.chunk.data(), call.chunk.size());
        gameKeeper.Restore();
        const std::string gameAnswer = TakeAnswer(game->GetState(), numbersByType);
        bool wasStopped = false;
        for (size_t line = linesBefore; line < log.Lines().size(); ++line)
            wasStopped = wasStopped || log.Lines()[line].find("was stopped in") != std::string::npos;
        stopped += wasStopped;

        const sDeclaredDifference* difference = FindDeclared(call);
        if (difference && !difference->orAsPlainLua) {
            ++declared;
            if (!wasStopped && difference->gameAnswers && gameAnswer.find(difference->gameAnswers) == std::string::npos)
                differences.push_back(g_runningCall + "\n  the game's state: " + gameAnswer + "\n  declared (" +
                                      difference->why + "): " + difference->gameAnswers);
            return;
        }
        if (difference && !wasStopped && gameAnswer.find(difference->gameAnswers) != std::string::npos) {
            ++declared;
            return;
        }
        if (wasStopped && !PlainLuaCanBeAsked(call))
            return;
        std::srand(unsigned(number));
        const std::string plainAnswer = plain.Answer(call, numbersByType, wasStopped);
        if (wasStopped) {
            const sPlainWork& work = plain.Work();
            if (work.Units() < kWellWithinACall)
                differences.push_back(g_runningCall + "\n  the game's state stopped it; plain Lua answers " +
                                      plainAnswer + " for " + std::to_string(work.instructions) +
                                      " instructions, " + std::to_string(work.bytes) + " bytes and " +
                                      std::to_string(work.nanoseconds) + " ns");
            return;
        }
        if (plainAnswer != gameAnswer)
            differences.push_back(g_runningCall + "\n  the game's state: " + gameAnswer +
                                  "\n  plain Lua:        " + plainAnswer);
    };
    int number = 0;
    {
        const cQuietStandardOutput quiet;
        if (part == 0) {
            for (const sDrawnCall& call : FixedCalls())
                check(call, ++number);
        }
        cScriptCallGenerator generator(kSeed + uint64_t(part));
        for (int drawn = 1; drawn <= kCalls / kParts && differences.size() < kMaxDifferences; ++drawn)
            check(generator.Next(), ++number);
    }
#ifdef RESORT_DIFFERENTIAL_SANITIZED
    __sanitizer_set_death_callback(nullptr);
#endif
    for (const std::string& difference : differences)
        ADD_FAILURE() << difference;
    std::printf("%d library calls: %d stopped in the game's state, %d declared different\n", number, stopped,
                declared);
    cScriptServer::DestroyInterface(game);
}

INSTANTIATE_TEST_SUITE_P(Parts, ScriptLibraryDifferentialTest, ::testing::Range(0, kParts));

} // namespace
