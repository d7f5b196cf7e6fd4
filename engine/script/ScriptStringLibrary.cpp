#include "script/ScriptStringLibrary.h"

#include "script/ScriptBudget.h"
#include "script/ScriptLibraryWrap.h"

#include <lua.hpp>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

// Errors here are Lua errors (longjmp): no frame of this file holds anything with a
// destructor.
namespace {

constexpr char kEscape = '%';
constexpr const char* kSpecials = "^$*+?.([%-";
constexpr int kMaxCaptures = 32;
constexpr ptrdiff_t kCaptureUnfinished = -1;
constexpr ptrdiff_t kCapturePosition = -2;
// How deep one match may nest: each quantified item and each capture takes the recursion
// a level deeper, up to 400 bytes of C stack in the sanitizers' build and under 200 in the
// game's. Scripts run on the main thread and the loading thread, whose stacks are the
// process's stack limit (8 MB by default); the deepest match stays under 1 MB of it,
// beside the 2 MB that Lua's own deepest nesting of C calls may take. Lua 5.1 itself has
// no bound and overflows the stack near 200,000.
constexpr int kMostPatternDepth = 2000;
// Steps are handed to the budget in batches, so that a step costs an increment.
constexpr int64_t kStepsPerCharge = 1000;

struct sMatchState
{
    const char* sourceStart;
    const char* sourceEnd;
    lua_State* state;
    int level;
    int depth;
    int64_t steps;
    // The pattern's error, raised once the recursion has unwound (RaisePatternError).
    const char* error;
    struct
    {
        const char* start;
        ptrdiff_t length;
    } captures[kMaxCaptures];
};

void InitMatch(sMatchState& match, lua_State* state, const char* source, size_t length)
{
    match.sourceStart = source;
    match.sourceEnd = source + length;
    match.state = state;
    match.level = 0;
    match.depth = 0;
    match.steps = 0;
    match.error = nullptr;
}

// Fails the match with the pattern's error. It is not raised here: a Lua error runs the
// script's error handler on top of the frames of the recursion, and a handler that
// matches again would stack one deep match on another until the C stack ran out.
const char* Fail(sMatchState& match, const char* message)
{
    match.error = message;
    return nullptr;
}

// After a failed match: raises its pattern's error, if it had one.
void RaisePatternError(const sMatchState& match)
{
    if (match.error)
        luaL_error(match.state, "%s", match.error);
}

void Step(sMatchState& match, int64_t count = 1)
{
    match.steps += count;
    if (match.steps < kStepsPerCharge)
        return;
    const int64_t charged = match.steps;
    match.steps = 0;
    ChargeLibraryWork(match.state, charged);
}

unsigned char Byte(char c)
{
    return static_cast<unsigned char>(c);
}

// The index of a back reference's capture, or -1 (the match failed with the error).
int CheckCapture(sMatchState& match, int index)
{
    index -= '1';
    if (index < 0 || index >= match.level || match.captures[index].length == kCaptureUnfinished) {
        Fail(match, "invalid capture index");
        return -1;
    }
    return index;
}

// The level of the capture a ')' closes, or -1 (the match failed with the error).
int CaptureToClose(sMatchState& match)
{
    for (int level = match.level - 1; level >= 0; --level)
        if (match.captures[level].length == kCaptureUnfinished)
            return level;
    Fail(match, "invalid pattern capture");
    return -1;
}

// The end of the single-character class that starts at p; null for a malformed one.
const char* ClassEnd(sMatchState& match, const char* p)
{
    switch (*p++) {
    case kEscape:
        if (*p == '\0')
            return Fail(match, "malformed pattern (ends with '%')");
        return p + 1;
    case '[':
        if (*p == '^')
            ++p;
        do {
            Step(match);
            if (*p == '\0')
                return Fail(match, "malformed pattern (missing ']')");
            if (*(p++) == kEscape && *p != '\0')
                ++p;
        } while (*p != ']');
        return p + 1;
    default:
        return p;
    }
}

bool MatchClass(int c, int className)
{
    bool result;
    switch (std::tolower(className)) {
    case 'a': result = std::isalpha(c); break;
    case 'c': result = std::iscntrl(c); break;
    case 'd': result = std::isdigit(c); break;
    case 'l': result = std::islower(c); break;
    case 'p': result = std::ispunct(c); break;
    case 's': result = std::isspace(c); break;
    case 'u': result = std::isupper(c); break;
    case 'w': result = std::isalnum(c); break;
    case 'x': result = std::isxdigit(c); break;
    case 'z': result = c == 0; break;
    default: return className == c;
    }
    return std::isupper(className) ? !result : result;
}

// p at the '[', classEnd at its ']'.
bool MatchBracketClass(sMatchState& match, int c, const char* p, const char* classEnd)
{
    bool inside = true;
    if (*(p + 1) == '^') {
        inside = false;
        ++p;
    }
    while (++p < classEnd) {
        Step(match);
        if (*p == kEscape) {
            ++p;
            if (MatchClass(c, Byte(*p)))
                return inside;
        } else if (*(p + 1) == '-' && p + 2 < classEnd) {
            p += 2;
            if (Byte(*(p - 2)) <= c && c <= Byte(*p))
                return inside;
        } else if (Byte(*p) == c) {
            return inside;
        }
    }
    return !inside;
}

bool SingleMatch(sMatchState& match, int c, const char* p, const char* itemEnd)
{
    switch (*p) {
    case '.': return true;
    case kEscape: return MatchClass(c, Byte(*(p + 1)));
    case '[': return MatchBracketClass(match, c, p, itemEnd - 1);
    default: return Byte(*p) == c;
    }
}

const char* Match(sMatchState& match, const char* s, const char* p);

const char* MatchBalance(sMatchState& match, const char* s, const char* p)
{
    if (*p == '\0' || *(p + 1) == '\0')
        return Fail(match, "unbalanced pattern");
    if (*s != *p)
        return nullptr;
    const char open = *p;
    const char close = *(p + 1);
    int depth = 1;
    while (++s < match.sourceEnd) {
        Step(match);
        if (*s == close) {
            if (--depth == 0)
                return s + 1;
        } else if (*s == open) {
            ++depth;
        }
    }
    return nullptr;
}

const char* MaxExpand(sMatchState& match, const char* s, const char* p, const char* itemEnd)
{
    ptrdiff_t count = 0;
    while (s + count < match.sourceEnd && SingleMatch(match, Byte(s[count]), p, itemEnd)) {
        Step(match);
        ++count;
    }
    for (; count >= 0 && !match.error; --count)
        if (const char* result = Match(match, s + count, itemEnd + 1))
            return result;
    return nullptr;
}

const char* MinExpand(sMatchState& match, const char* s, const char* p, const char* itemEnd)
{
    for (;;) {
        if (const char* result = Match(match, s, itemEnd + 1))
            return result;
        if (match.error)
            return nullptr;
        if (s < match.sourceEnd && SingleMatch(match, Byte(*s), p, itemEnd))
            ++s;
        else
            return nullptr;
    }
}

const char* StartCapture(sMatchState& match, const char* s, const char* p, ptrdiff_t what)
{
    const int level = match.level;
    if (level >= kMaxCaptures)
        return Fail(match, "too many captures");
    match.captures[level].start = s;
    match.captures[level].length = what;
    match.level = level + 1;
    const char* result = Match(match, s, p);
    if (!result)
        --match.level;
    return result;
}

const char* EndCapture(sMatchState& match, const char* s, const char* p)
{
    const int level = CaptureToClose(match);
    if (level < 0)
        return nullptr;
    match.captures[level].length = s - match.captures[level].start;
    const char* result = Match(match, s, p);
    if (!result)
        match.captures[level].length = kCaptureUnfinished;
    return result;
}

const char* MatchCapture(sMatchState& match, const char* s, int index)
{
    index = CheckCapture(match, index);
    if (index < 0)
        return nullptr;
    // A position capture has no text: Lua's own compares its length as a huge size and
    // fails the match.
    if (match.captures[index].length < 0)
        return nullptr;
    const size_t length = size_t(match.captures[index].length);
    Step(match, int64_t(length / 16));
    if (size_t(match.sourceEnd - s) >= length && std::memcmp(match.captures[index].start, s, length) == 0)
        return s + length;
    return nullptr;
}

// The item at p, matched at s and followed by the rest of the pattern.
const char* MatchItem(sMatchState& match, const char* s, const char* p)
{
    for (;;) {
        Step(match);
        switch (*p) {
        case '(':
            if (*(p + 1) == ')')
                return StartCapture(match, s, p + 2, kCapturePosition);
            return StartCapture(match, s, p + 1, kCaptureUnfinished);
        case ')':
            return EndCapture(match, s, p + 1);
        case '\0':
            return s;
        case '$':
            if (*(p + 1) == '\0')
                return s == match.sourceEnd ? s : nullptr;
            break;
        case kEscape:
            if (*(p + 1) == 'b') {
                s = MatchBalance(match, s, p + 2);
                if (!s)
                    return nullptr;
                p += 4;
                continue;
            }
            if (*(p + 1) == 'f') {
                p += 2;
                if (*p != '[')
                    return Fail(match, "missing '[' after '%f' in pattern");
                const char* itemEnd = ClassEnd(match, p);
                if (!itemEnd)
                    return nullptr;
                const char previous = s == match.sourceStart ? '\0' : *(s - 1);
                if (MatchBracketClass(match, Byte(previous), p, itemEnd - 1) ||
                    !MatchBracketClass(match, Byte(*s), p, itemEnd - 1))
                    return nullptr;
                p = itemEnd;
                continue;
            }
            if (std::isdigit(Byte(*(p + 1)))) {
                s = MatchCapture(match, s, Byte(*(p + 1)));
                if (!s)
                    return nullptr;
                p += 2;
                continue;
            }
            break;
        default:
            break;
        }
        const char* itemEnd = ClassEnd(match, p);
        if (!itemEnd)
            return nullptr;
        const bool matches = s < match.sourceEnd && SingleMatch(match, Byte(*s), p, itemEnd);
        switch (*itemEnd) {
        case '?':
            if (matches)
                if (const char* result = Match(match, s + 1, itemEnd + 1); result || match.error)
                    return result;
            p = itemEnd + 1;
            continue;
        case '*':
            return MaxExpand(match, s, p, itemEnd);
        case '+':
            return matches ? MaxExpand(match, s + 1, p, itemEnd) : nullptr;
        case '-':
            return MinExpand(match, s, p, itemEnd);
        default:
            if (!matches)
                return nullptr;
            ++s;
            p = itemEnd;
            continue;
        }
    }
}

const char* Match(sMatchState& match, const char* s, const char* p)
{
    if (match.depth >= kMostPatternDepth)
        return Fail(match, "pattern too complex");
    ++match.depth;
    const char* result = MatchItem(match, s, p);
    --match.depth;
    return result;
}

void PushCapture(sMatchState& match, int index, const char* s, const char* e)
{
    if (index >= match.level) {
        if (index != 0)
            luaL_error(match.state, "invalid capture index");
        lua_pushlstring(match.state, s, size_t(e - s));
        return;
    }
    const ptrdiff_t length = match.captures[index].length;
    if (length == kCaptureUnfinished)
        luaL_error(match.state, "unfinished capture");
    if (length == kCapturePosition)
        lua_pushinteger(match.state, match.captures[index].start - match.sourceStart + 1);
    else
        lua_pushlstring(match.state, match.captures[index].start, size_t(length));
}

// The captures, or the whole match (s to e) when there are none and s is given.
int PushCaptures(sMatchState& match, const char* s, const char* e)
{
    const int count = (match.level == 0 && s) ? 1 : match.level;
    luaL_checkstack(match.state, count, "too many captures");
    for (int index = 0; index < count; ++index)
        PushCapture(match, index, s, e);
    return count;
}

// A plain search, charged by the bytes it compares.
const char* FindPlain(lua_State* state, const char* source, size_t sourceLength, const char* text, size_t textLength)
{
    if (textLength == 0)
        return source;
    if (textLength > sourceLength)
        return nullptr;
    const char* last = source + (sourceLength - textLength);
    sMatchState charge;
    InitMatch(charge, state, source, sourceLength);
    for (const char* at = source; at <= last; ++at) {
        Step(charge, 1 + int64_t(textLength / 16));
        if (*at == *text && std::memcmp(at + 1, text + 1, textLength - 1) == 0)
            return at;
    }
    return nullptr;
}

ptrdiff_t RelativePosition(ptrdiff_t position, size_t length)
{
    if (position < 0)
        position += ptrdiff_t(length) + 1;
    return position >= 0 ? position : 0;
}

int FindOrMatch(lua_State* state, bool find)
{
    size_t sourceLength = 0;
    size_t patternLength = 0;
    const char* source = luaL_checklstring(state, 1, &sourceLength);
    const char* pattern = luaL_checklstring(state, 2, &patternLength);
    ptrdiff_t start = RelativePosition(luaL_optinteger(state, 3, 1), sourceLength) - 1;
    if (start < 0)
        start = 0;
    else if (size_t(start) > sourceLength)
        start = ptrdiff_t(sourceLength);
    if (find && (lua_toboolean(state, 4) || !std::strpbrk(pattern, kSpecials))) {
        const char* found = FindPlain(state, source + start, sourceLength - size_t(start), pattern, patternLength);
        if (!found) {
            lua_pushnil(state);
            return 1;
        }
        lua_pushinteger(state, found - source + 1);
        lua_pushinteger(state, found - source + ptrdiff_t(patternLength));
        return 2;
    }
    sMatchState match;
    InitMatch(match, state, source, sourceLength);
    const bool anchored = *pattern == '^';
    if (anchored)
        ++pattern;
    const char* at = source + start;
    do {
        match.level = 0;
        if (const char* end = Match(match, at, pattern)) {
            if (!find)
                return PushCaptures(match, at, end);
            lua_pushinteger(state, at - source + 1);
            lua_pushinteger(state, end - source);
            return PushCaptures(match, nullptr, nullptr) + 2;
        }
        RaisePatternError(match);
    } while (at++ < match.sourceEnd && !anchored);
    lua_pushnil(state);
    return 1;
}

int Find(lua_State* state)
{
    return FindOrMatch(state, true);
}

int MatchFunction(lua_State* state)
{
    return FindOrMatch(state, false);
}

int GmatchStep(lua_State* state)
{
    size_t sourceLength = 0;
    const char* source = lua_tolstring(state, lua_upvalueindex(1), &sourceLength);
    const char* pattern = lua_tostring(state, lua_upvalueindex(2));
    sMatchState match;
    InitMatch(match, state, source, sourceLength);
    for (const char* at = source + size_t(lua_tointeger(state, lua_upvalueindex(3))); at <= match.sourceEnd; ++at) {
        match.level = 0;
        if (const char* end = Match(match, at, pattern)) {
            lua_Integer next = end - source;
            // An empty match moves on by one.
            if (end == at)
                ++next;
            lua_pushinteger(state, next);
            lua_replace(state, lua_upvalueindex(3));
            return PushCaptures(match, at, end);
        }
        RaisePatternError(match);
    }
    return 0;
}

int Gmatch(lua_State* state)
{
    luaL_checkstring(state, 1);
    luaL_checkstring(state, 2);
    lua_settop(state, 2);
    lua_pushinteger(state, 0);
    PushChargedClosure<3>(state, GmatchStep);
    return 1;
}

void AddReplacementText(sMatchState& match, luaL_Buffer& buffer, const char* s, const char* e)
{
    size_t length = 0;
    const char* text = lua_tolstring(match.state, 3, &length);
    Step(match, int64_t(length));
    for (size_t i = 0; i < length; ++i) {
        if (text[i] != kEscape) {
            luaL_addchar(&buffer, text[i]);
            continue;
        }
        ++i;
        if (!std::isdigit(Byte(text[i]))) {
            luaL_addchar(&buffer, text[i]);
        } else if (text[i] == '0') {
            Step(match, int64_t((e - s) / 16));
            luaL_addlstring(&buffer, s, size_t(e - s));
        } else {
            PushCapture(match, text[i] - '1', s, e);
            luaL_addvalue(&buffer);
        }
    }
}

void AddReplacement(sMatchState& match, luaL_Buffer& buffer, const char* s, const char* e)
{
    lua_State* state = match.state;
    switch (lua_type(state, 3)) {
    case LUA_TNUMBER:
    case LUA_TSTRING:
        AddReplacementText(match, buffer, s, e);
        return;
    case LUA_TFUNCTION: {
        lua_pushvalue(state, 3);
        const int count = PushCaptures(match, s, e);
        lua_call(state, count, 1);
        break;
    }
    default:
        PushCapture(match, 0, s, e);
        lua_gettable(state, 3);
        break;
    }
    if (!lua_toboolean(state, -1)) {
        lua_pop(state, 1);
        lua_pushlstring(state, s, size_t(e - s));
    } else if (!lua_isstring(state, -1)) {
        luaL_error(state, "invalid replacement value (a %s)", luaL_typename(state, -1));
    }
    luaL_addvalue(&buffer);
}

int Gsub(lua_State* state)
{
    size_t sourceLength = 0;
    const char* source = luaL_checklstring(state, 1, &sourceLength);
    const char* pattern = luaL_checkstring(state, 2);
    const int replacementType = lua_type(state, 3);
    // A C int, as Lua's own takes it: 2^31 and more wrap.
    const int maxReplacements = static_cast<int>(luaL_optinteger(state, 4, lua_Integer(sourceLength) + 1));
    luaL_argcheck(state,
                  replacementType == LUA_TNUMBER || replacementType == LUA_TSTRING ||
                      replacementType == LUA_TFUNCTION || replacementType == LUA_TTABLE,
                  3, "string/function/table expected");
    const bool anchored = *pattern == '^';
    if (anchored)
        ++pattern;
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    sMatchState match;
    InitMatch(match, state, source, sourceLength);
    int replaced = 0;
    const char* at = source;
    while (replaced < maxReplacements) {
        match.level = 0;
        const char* end = Match(match, at, pattern);
        RaisePatternError(match);
        if (end) {
            ++replaced;
            AddReplacement(match, buffer, at, end);
        }
        if (end && end > at)
            at = end;
        else if (at < match.sourceEnd)
            luaL_addchar(&buffer, *at++);
        else
            break;
        if (anchored)
            break;
    }
    luaL_addlstring(&buffer, at, size_t(match.sourceEnd - at));
    luaL_pushresult(&buffer);
    lua_pushinteger(state, replaced);
    return 2;
}

// Lua's own loops once per copy, also over an empty string, asks for memory until it
// runs out, and builds its result in a buffer whose pieces it copies again and again (half
// a second for 4 MB). Here a result larger than the state may hold is refused before any
// copy, and the result is built once in a block of its size, doubling what is copied.
int Rep(lua_State* state)
{
    size_t length = 0;
    const char* text = luaL_checklstring(state, 1, &length);
    // A C int, as Lua's own takes it: 2^31 and more wrap.
    const int count = static_cast<int>(luaL_checkinteger(state, 2));
    if (length == 0 || count <= 0) {
        lua_pushliteral(state, "");
        return 1;
    }
    const size_t total = length * size_t(count);
    RefuseAllocationPastCeiling(state, total);
    ChargeLibraryWork(state, int64_t(total / 16));
    auto* block = static_cast<char*>(lua_newuserdata(state, total));
    std::memcpy(block, text, length);
    for (size_t filled = length; filled < total;) {
        const size_t piece = filled < total - filled ? filled : total - filled;
        std::memcpy(block + filled, block, piece);
        filled += piece;
    }
    lua_pushlstring(state, block, total);
    return 1;
}

// Lua's own function, then its results charged by their size: a result that equals a
// string the state holds is not allocated again, so its allocation cannot be the charge.
int ChargeResults(lua_State* state)
{
    const int count = CallWrappedFunction(state);
    int64_t units = 0;
    const int top = lua_gettop(state);
    for (int index = top - count + 1; index <= top; ++index)
        units += 1 + (lua_type(state, index) == LUA_TSTRING ? int64_t(lua_objlen(state, index) / 16) : 0);
    ChargeLibraryWork(state, units);
    return count;
}

} // namespace

void BoundStringLibrary(lua_State* state)
{
    static const luaL_Reg kFunctions[] = {
        {"find", Find}, {"match", MatchFunction}, {"gmatch", Gmatch}, {"gsub", Gsub}, {"rep", Rep},
    };
    lua_getglobal(state, "string");
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        return;
    }
    for (const luaL_Reg& function : kFunctions) {
        lua_pushcfunction(state, function.func);
        lua_setfield(state, -2, function.name);
    }
    // One function under both names, as in Lua's own library.
    lua_getfield(state, -1, "gmatch");
    lua_setfield(state, -2, "gfind");
    for (const char* name : {"byte", "char", "dump", "format", "lower", "upper", "reverse", "sub"})
        WrapLibraryFunction(state, name, ChargeResults);
    lua_pop(state, 1);
}
