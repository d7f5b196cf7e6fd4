// Arguments for library calls, drawn from a fixed seed and written as Lua source: numbers
// heavy on the ends of the int range, 2^31, 2^32, 2^53, negative, fractional, infinite and
// NaN values; texts of every character class; patterns of every item, malformed ones
// among them, and patterns that nest about as deep as the game's matcher goes; tables,
// functions, callable tables, coroutines. Functions and coroutines name the helpers of
// kScriptDrawHelpers, which each state under test runs first.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// The game's pattern matcher answers as plain Lua up to this depth of nesting, and past it
// may answer "pattern too complex", where plain Lua nests without bound.
inline constexpr int kGameMatchDepth = 2000;

// The helpers' own locals keep them working whatever a drawn call does to the globals or
// to their environments.
inline constexpr const char* kScriptDrawHelpers = R"(
local select, error, pcall, upper, setmetatable = select, error, pcall, string.upper, setmetatable
local yield, create, resume = coroutine.yield, coroutine.create, coroutine.resume
local function pack(...) return {n = select('#', ...), ...} end
__pack = pack
function __store(results, arguments) __results, __arguments = results, arguments end
-- An iterator's first hundred steps.
function __drain(f, s, c)
  local steps = {}
  for i = 1, 100 do
    local step = pack(f(s, c))
    if step[1] == nil then break end
    steps[i], c = step, step[1]
  end
  return steps
end
local id = function(...) return ... end
local yielder = function(...) local back = yield(...) return 'done', back end
F = {
  lt = function(a, b) return a < b end,
  gt = function(a, b) return a > b end,
  le = function(a, b) return a <= b end,
  always = function() return true end,
  id = id,
  none = function() end,
  boom = function() error('boom') end,
  boomtable = function() error({'boom'}) end,
  upper = function(s) return upper(s) end,
  yield = yielder,
  nested = function(...) return pcall(error, ...) end,
  dead = function() local co = create(id) resume(co) return co end,
  suspended = function() local co = create(yielder) resume(co, 1) return co end,
  callable = setmetatable({}, {__call = function(self, ...) return 'called', ... end}),
}
)";

// An argument's source, and what Lua reads from it: its number, from a number or a numeric
// text, its bytes when it is a text, whether it is a table.
struct sDrawnArgument
{
    std::string source;
    std::optional<double> number;
    std::optional<std::string> text;
    bool table = false;
};

// As Lua 5.1 reads a text as a number (strtod, or hexadecimal after "0x", spaces around).
inline std::optional<double> LuaTextNumber(const std::string& text)
{
    const char* start = text.c_str();
    char* end = nullptr;
    double value = std::strtod(start, &end);
    if (end == start)
        return std::nullopt;
    if (*end == 'x' || *end == 'X')
        value = double(std::strtoul(start, &end, 16));
    while (*end == ' ' || (*end >= '\t' && *end <= '\r'))
        ++end;
    if (end != start + text.size())
        return std::nullopt;
    return value;
}

// As Lua 5.1 on x86-64 turns a number into a C int: to 64 bits by truncation (NaN and
// values out of range give the lowest), then the low 32 bits.
inline int32_t LuaInt(double value)
{
    const double limit = 9223372036854775808.0;
    const int64_t wide = (std::isnan(value) || value >= limit || value < -limit) ? std::numeric_limits<int64_t>::min()
                                                                                  : int64_t(value);
    return int32_t(uint32_t(uint64_t(wide)));
}

class cArgumentDraws
{
public:
    // Tables drawn hold no more elements than this.
    static constexpr int kMaxTableLength = 64;

    explicit cArgumentDraws(uint64_t seed) : m_state(seed) {}

    // splitmix64: the same sequence on every platform and standard library.
    uint64_t Next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int count) { return int(Next() % uint64_t(count)); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <typename T, size_t N>
    const T& Pick(const T (&items)[N])
    {
        return items[Below(int(N))];
    }

    sDrawnArgument Number()
    {
        struct sEdge
        {
            const char* source;
            double value;
        };
        static const sEdge kEdges[] = {
            {"0", 0},
            {"-0", -0.0},
            {"1", 1},
            {"-1", -1},
            {"2", 2},
            {"3", 3},
            {"0.5", 0.5},
            {"-0.5", -0.5},
            {"1.5", 1.5},
            {"-2.5", -2.5},
            {"1e-300", 1e-300},
            {"2^31 - 1", 2147483647.0},
            {"2^31 - 2", 2147483646.0},
            {"2^31", 2147483648.0},
            {"2^31 + 0.5", 2147483648.5},
            {"-2^31", -2147483648.0},
            {"-2^31 + 1", -2147483647.0},
            {"-2^31 - 1", -2147483649.0},
            {"2^32", 4294967296.0},
            {"2^32 - 1", 4294967295.0},
            {"2^32 + 1", 4294967297.0},
            {"-2^32", -4294967296.0},
            {"2^53", 9007199254740992.0},
            {"2^53 + 2", 9007199254740994.0},
            {"-2^53", -9007199254740992.0},
            {"2^63", 9223372036854775808.0},
            {"-2^63", -9223372036854775808.0},
            {"2^64", 18446744073709551616.0},
            {"1e15", 1e15},
            {"1e308", 1e308},
            {"-1e308", -1e308},
            {"1/0", std::numeric_limits<double>::infinity()},
            {"-1/0", -std::numeric_limits<double>::infinity()},
            {"0/0", std::numeric_limits<double>::quiet_NaN()},
            {"255", 255},
            {"256", 256},
            {"-128", -128},
            {"7999", 7999},
            {"8001", 8001},
            {"2^20", 1048576.0},
            {"1e6", 1e6},
        };
        if (Chance(40)) {
            const sEdge& edge = Pick(kEdges);
            return {edge.source, edge.value, std::nullopt};
        }
        if (Chance(50))
            return Integer(Below(41) - 20);
        // A fraction with a few digits: written and read back exactly.
        const double value = double(Below(20001) - 10000) / 64.0;
        return Literal(value);
    }

    // Counts and positions: mostly small, often at the ends of the int range (as Lua reads
    // them into a C int: -2^31 - 1 is 2^31 - 1), sometimes any number.
    sDrawnArgument Count()
    {
        struct sEnd
        {
            const char* source;
            double value;
        };
        static const sEnd kIntEnds[] = {
            {"2^31 - 1", 2147483647.0},   {"2^31 - 2", 2147483646.0}, {"2^31", 2147483648.0},
            {"-2^31", -2147483648.0},     {"-2^31 + 1", -2147483647.0}, {"-2^31 - 1", -2147483649.0},
            {"2^32 - 1", 4294967295.0},   {"2^32", 4294967296.0},     {"2^32 + 1", 4294967297.0},
        };
        const int what = Below(10);
        if (what < 6)
            return Integer(Below(16) - 4);
        if (what < 8) {
            const sEnd& end = Pick(kIntEnds);
            return {end.source, end.value, std::nullopt};
        }
        return Number();
    }

    sDrawnArgument Text()
    {
        static const char* const kTexts[] = {
            "",
            "hello world",
            "f(a(b)c)d",
            "[[x]] [y]",
            "THE (quick) fox",
            "key = value, k2=v2",
            "  3.5  ",
            "0x1F",
            "1e5",
            "nan",
            "inf",
            "-2147483648",
            "2147483648",
            "abc\0def",
            "aaaaaaaab",
            "%d%s%%",
            "\1\2\t\n\r\127",
            "caf\xe9 \xff\x80",
            "one two  three",
            "()()",
        };
        if (Chance(2))
            return OfText(std::string(size_t(DeepCount()), 'a'));
        if (Chance(35)) {
            const char* picked = Pick(kTexts);
            // The one with an embedded zero.
            const std::string text = std::string(picked) == "abc" ? std::string("abc\0def", 7) : std::string(picked);
            return OfText(text);
        }
        std::string text;
        const int length = Chance(10) ? 40 + Below(160) : Below(21);
        for (int i = 0; i < length; ++i)
            text += RandomCharacter();
        return OfText(text);
    }

    sDrawnArgument Pattern()
    {
        if (Chance(4))
            return DeepPattern();
        if (Chance(10))
            return Text();
        std::string pattern;
        if (Chance(20))
            pattern += '^';
        const int items = Below(7);
        int open = 0;
        for (int i = 0; i < items; ++i) {
            const int what = Below(20);
            if (what == 0 && open < 3) {
                pattern += Chance(30) ? "()" : "(";
                open += pattern.back() == '(';
                continue;
            }
            if (what == 1 && open > 0) {
                pattern += ')';
                --open;
                continue;
            }
            if (what == 2) {
                static const char* const kSpecial[] = {"%b()", "%b[]", "%bab", "%f[%w]", "%f[^%s]", "%f[%z]",
                                                       "%1",   "%2",   "%0"};
                pattern += Pick(kSpecial);
                continue;
            }
            pattern += SingleClass();
            static const char* const kQuantifiers[] = {"", "", "", "*", "+", "-", "?"};
            pattern += Pick(kQuantifiers);
        }
        while (open-- > 0 && Chance(80))
            pattern += ')';
        if (Chance(15))
            pattern += '$';
        if (Chance(8)) {
            static const char* const kMalformed[] = {"%",  "[",  "[a", "[^",  "(",  ")", "%b",
                                                     "%b(", "%f", "%fa", "%9", "[%", "[]"};
            pattern += Pick(kMalformed);
        }
        return OfText(pattern);
    }

    sDrawnArgument Replacement()
    {
        static const char* const kOthers[] = {
            "{a = 'A', b = true, c = false, d = 5, ['1'] = 'one', e = {}}",
            "F.upper", "F.none", "F.boom", "F.id", "F.always", "type", "tostring", "5", "1.5", "true", "nil",
        };
        if (Chance(30))
            return {Pick(kOthers), std::nullopt, std::nullopt};
        static const char* const kPieces[] = {"x", "%0", "%1", "%2", "%3", "%%", "%a", "<", ">", "%"};
        std::string text;
        for (int i = Below(4); i >= 0; --i)
            text += Pick(kPieces);
        return OfText(text);
    }

    sDrawnArgument Format()
    {
        static const char* const kSpecs[] = {
            "%d",   "%5d",  "%-5d",  "%05d",   "%+d",  "% d",  "%i",   "%u",      "%c",     "%x",    "%X",
            "%#x",  "%o",   "%e",    "%.3e",   "%E",   "%f",   "%.2f", "%10.4f",  "%g",     "%G",    "%q",
            "%s",   "%10s", "%-10s", "%.3s",   "%%",   "%99d", "%100d", "%.99f",  "%.100f", "%5.2.1f",
            "%-+ #0d", "%------5d", "%z",  "%",   "%l",   "%99.99f",
        };
        std::string format;
        for (int i = Below(4); i > 0; --i) {
            if (Chance(40))
                format += RandomCharacter();
            format += Pick(kSpecs);
        }
        return OfText(format);
    }

    sDrawnArgument Table()
    {
        static const char* const kTables[] = {
            "{}",
            "{1, 2, 3}",
            "{3, 1, 2}",
            "{'b', 'a', 'c'}",
            "{1, 'x', true, {}}",
            "{1, nil, 3}",
            "{nil, nil, 3}",
            "{[1] = 'a', [3] = 'c'}",
            "{x = 1, y = 'two'}",
            "{n = 3, 1, 2}",
            "{[2^31] = 1, [-1] = 2, [0] = 3, [1.5] = 4, [2^53] = 5}",
            "{{}, {1}, {{2}}}",
            "{'a', 'b', 'c', 'd', 'e'}",
            "{0/0, 1, 0/0}",
        };
        if (Chance(40))
            return {Pick(kTables), std::nullopt, std::nullopt, true};
        const int length = Chance(10) ? Below(kMaxTableLength + 1) : Below(12);
        const int kind = Below(3);
        std::string source = "{";
        for (int i = 0; i < length; ++i) {
            if (i > 0)
                source += ", ";
            if (kind == 0)
                source += Integer(Below(100) - 30).source;
            else if (kind == 1)
                source += ShortText().source;
            else
                source += Chance(50) ? Number().source : ShortText().source;
        }
        return {source + "}", std::nullopt, std::nullopt, true};
    }

    sDrawnArgument Function()
    {
        static const char* const kFunctions[] = {
            "F.lt", "F.gt", "F.le", "F.always", "F.id", "F.none", "F.boom", "F.boomtable", "F.upper", "F.yield",
            "F.nested", "type", "tostring", "tonumber", "rawequal", "rawget", "print", "error", "pcall", "select",
            "next", "unpack", "assert", "ipairs", "pairs", "getmetatable", "setmetatable", "string.upper",
            "string.rep", "string.byte", "math.floor", "math.max", "coroutine.yield", "coroutine.wrap",
            "coroutine.running", "table.insert", "table.concat", "F.callable",
        };
        return {Pick(kFunctions), std::nullopt, std::nullopt};
    }

    // xpcall's error handler: a function, or a value Lua does not call.
    sDrawnArgument Handler()
    {
        static const char* const kOthers[] = {"F.callable", "nil", "{}", "'handler'", "5", "true"};
        return Chance(40) ? sDrawnArgument{Pick(kOthers), std::nullopt, std::nullopt} : Function();
    }

    sDrawnArgument Thread()
    {
        static const char* const kThreads[] = {
            "coroutine.create(F.yield)", "coroutine.create(F.id)",   "coroutine.create(F.boom)",
            "coroutine.create(F.none)",  "F.dead()",                 "F.suspended()",
            "coroutine.running()",       "coroutine.create(F.nested)",
        };
        return {Pick(kThreads), std::nullopt, std::nullopt};
    }

    // collectgarbage's option.
    sDrawnArgument Option()
    {
        static const char* const kOptions[] = {"collect",  "count",      "step", "restart",
                                               "setpause", "setstepmul", "stop", "bogus"};
        return Chance(90) ? OfText(Pick(kOptions)) : Any();
    }

    // A level of the call stack (getfenv, setfenv, error).
    sDrawnArgument Level() { return Chance(60) ? Integer(Below(6) - 1) : Number(); }

    // tonumber's base.
    sDrawnArgument Base()
    {
        static const int kBases[] = {2, 8, 10, 16, 36, 37, 1, 0, -1};
        return Chance(70) ? Integer(Pick(kBases)) : Number();
    }

    sDrawnArgument Any()
    {
        switch (Below(10)) {
        case 0: return {"nil", std::nullopt, std::nullopt};
        case 1: return {Chance(50) ? "true" : "false", std::nullopt, std::nullopt};
        case 2:
        case 3: return Number();
        case 4:
        case 5: return Text();
        case 6: return Table();
        case 7: return Function();
        case 8: return Thread();
        default: return Pattern();
        }
    }

    // A Lua string literal of the bytes: each byte that is not plain printable as a
    // three-digit escape.
    static sDrawnArgument OfText(const std::string& text)
    {
        std::string source = "'";
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 32 && byte < 127 && c != '\\' && c != '\'') {
                source += c;
            } else {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\%03u", unsigned(byte));
                source += escape;
            }
        }
        return {source + "'", LuaTextNumber(text), text};
    }

private:
    static sDrawnArgument Literal(double value)
    {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
        return {buffer, value, std::nullopt};
    }
    static sDrawnArgument Integer(int value) { return Literal(double(value)); }

    // A count near how deep the game's matcher nests, or near Lua's later bound of 200.
    int DeepCount()
    {
        static const int kCounts[] = {150,
                                      200,
                                      201,
                                      kGameMatchDepth - 1,
                                      kGameMatchDepth,
                                      kGameMatchDepth + 1,
                                      2 * kGameMatchDepth};
        return Pick(kCounts);
    }

    // One item repeated that many times, anchored: each item nests a level (a '?' only
    // where it matches), yet the pattern matches at its first try, so that the work is
    // as small as the pattern, whatever the text.
    sDrawnArgument DeepPattern()
    {
        static const char* const kItems[] = {"a?", "a*", "a-", ".-", "%a*", "[ab]*"};
        const std::string item = Pick(kItems);
        std::string pattern = "^";
        for (int i = DeepCount(); i > 0; --i)
            pattern += item;
        return OfText(pattern);
    }

    sDrawnArgument ShortText()
    {
        std::string text;
        for (int i = Below(4); i > 0; --i)
            text += RandomCharacter();
        return OfText(text);
    }

    char RandomCharacter()
    {
        static const char* const kClasses[] = {
            "abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "0123456789", " \t\n", "()[]%.-+*?^$,;=",
            "\1\2\x1f\x7f", "\x80\xa0\xe9\xff",
        };
        const std::string characters = Pick(kClasses);
        // The zero byte, which a C string cannot hold.
        if (Chance(2))
            return '\0';
        return characters[size_t(Below(int(characters.size())))];
    }

    // One single-character class of a pattern.
    std::string SingleClass()
    {
        static const char* const kClasses[] = {
            "%a", "%d", "%s", "%w", "%p", "%c", "%l", "%u", "%x", "%z", "%A", "%D", "%S", "%W", "%P", "%C",
            "%L", "%U", "%X", "%Z", ".",  "%.", "%%", "%(", "%]", "[abc]", "[^%d]", "[a-f]", "[%a_]", "[]]",
            "[^]]", "[%w%s]", "[z-a]", "[-a]", "[a-]", "[\xe0-\xff]",
        };
        if (Chance(40)) {
            static const char kLiterals[] = "abcxyz0123 ,=";
            return std::string(1, kLiterals[Below(int(sizeof kLiterals) - 1)]);
        }
        return Pick(kClasses);
    }

    uint64_t m_state;
};
