// The game's script state against Lua's own: a hundred thousand random calls of every
// library function a script can reach, drawn from a fixed seed, each made in a state as
// the game makes it and in a plain state of the same Lua library, must give the same
// results and the same messages. What may differ is declared below, decided from the
// call before plain Lua is asked; a call the game's state stops (its count or its memory
// ceiling) is not made in plain Lua.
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
// Enough to show a pattern of faults; the run stops there.
constexpr size_t kMaxDifferences = 10;
// A drawn call's work stays far below this; a pattern that backtracks for ever reaches it
// at once, and plain Lua is then not asked.
constexpr int64_t kCallInstructions = 200'000;
// Past this many copies or bytes plain Lua's rep copies its buffer again and again, and
// past this many moves its insert takes as long: slow, not wrong, and not asked.
constexpr int64_t kPlainLuaWork = int64_t(1) << 16;

// The number an argument gives Lua, or the default for one left out or nil; none when
// Lua reads no number from it (the call fails before any work).
std::optional<double> NumberArgument(const sDrawnCall& call, size_t index, double absent)
{
    if (index >= call.arguments.size() || call.arguments[index].source == "nil")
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
};

const sDeclaredDifference kDeclared[] = {
    {"unpack", "plain Lua wraps the count of a range wider than an int and may crash", UnpacksMoreThanAnInt,
     "too many results to unpack"},
    {"string.rep", "plain Lua copies a long result again and again", RepeatsPastPlainLuasReach, nullptr},
    {"table.insert", "plain Lua moves billions of elements for a position far below the end", InsertsFarBelowTheEnd,
     nullptr},
    {"loadstring", "removed: it loads precompiled chunks", Always, "(a nil value)"},
    {"load", "removed: it loads precompiled chunks", Always, "(a nil value)"},
    {"loadfile", "removed: it loads precompiled chunks", Always, "(a nil value)"},
    {"dofile", "removed: it loads precompiled chunks", Always, "(a nil value)"},
    {"newproxy", "removed: its finalisers run with every hook off", Always, "(a nil value)"},
    {"require", "the package library is not opened", Always, "(a nil value)"},
    {"module", "the package library is not opened", Always, "(a nil value)"},
};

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

TEST(ScriptLibraryDifferentialTest, TheGamesStateAnswersEveryLibraryCallAsPlainLua)
{
    cLogCapture log;
    cScriptInterface* game = cScriptServer::Instance()->NewInterface();
    game->SetName("differential");
    game->RunChunk(kScriptDrawHelpers, std::strlen(kScriptDrawHelpers));
    game->SetBudget(kCallInstructions, sScriptBudget::kDefaultMemoryCeiling);
    cStateKeeper gameKeeper(game->GetState());

    lua_State* plain = luaL_newstate();
    luaL_openlibs(plain);
    ASSERT_EQ(luaL_loadbuffer(plain, kScriptDrawHelpers, std::strlen(kScriptDrawHelpers), nullptr), 0);
    ASSERT_EQ(lua_pcall(plain, 0, 0, 0), 0);
    cStateKeeper plainKeeper(plain);

#ifdef RESORT_DIFFERENTIAL_SANITIZED
    __sanitizer_set_death_callback(TellRunningCall);
#endif
    std::vector<std::string> differences;
    int stopped = 0;
    int declared = 0;
    {
        const cQuietStandardOutput quiet;
        cScriptCallGenerator generator(kSeed);
        for (int number = 1; number <= kCalls && differences.size() < kMaxDifferences; ++number) {
            const sDrawnCall call = generator.Next();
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
            if (wasStopped) {
                ++stopped;
                continue;
            }
            if (const sDeclaredDifference* difference = FindDeclared(call)) {
                ++declared;
                if (difference->gameAnswers && gameAnswer.find(difference->gameAnswers) == std::string::npos)
                    differences.push_back(g_runningCall + "\n  the game's state: " + gameAnswer +
                                          "\n  declared (" + difference->why + "): " + difference->gameAnswers);
                continue;
            }
            std::srand(unsigned(number));
            const bool ran = luaL_loadbuffer(plain, call.chunk.data(), call.chunk.size(), nullptr) == 0 &&
                             lua_pcall(plain, 0, 0, 0) == 0;
            lua_settop(plain, 0);
            plainKeeper.Restore();
            const std::string plainAnswer = ran ? TakeAnswer(plain, numbersByType) : "(its chunk failed)";
            if (plainAnswer != gameAnswer)
                differences.push_back(g_runningCall + "\n  the game's state: " + gameAnswer +
                                      "\n  plain Lua:        " + plainAnswer);
        }
    }
#ifdef RESORT_DIFFERENTIAL_SANITIZED
    __sanitizer_set_death_callback(nullptr);
#endif
    for (const std::string& difference : differences)
        ADD_FAILURE() << difference;
    std::printf("%d library calls: %d stopped in the game's state, %d declared different\n", kCalls, stopped,
                declared);
    lua_close(plain);
    cScriptServer::DestroyInterface(game);
}

} // namespace
