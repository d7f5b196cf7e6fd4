// Random calls of the library functions a script can reach (base, coroutine, math, string,
// table) and of those its state removes, each written as a Lua chunk that binds the drawn
// arguments to locals, makes the call inside pcall and hands its results and the table
// arguments afterwards (a call may change them) to __store (kScriptDrawHelpers).
#pragma once

#include "script/ScriptArgumentDraws.h"

#include <string>
#include <vector>

// Turns a table of function descriptions into Lua source text; nothing is run here. Next picks an
// entry by weight, draws arguments from its kind letters and passes both to MakeCall, while Call
// finds an entry by its path and takes arguments that are ready made, so both results are built
// the same way. MakeCall has Written write the call twice, once around the argument sources and
// once around the names of locals. The drawing state lives in the generator alone; Call and the
// writing helpers are static and draw nothing.
struct sDrawnCall
{
    std::string function;
    std::vector<sDrawnArgument> arguments;
    // The call written with its arguments in place, to replay it.
    std::string expression;
    // The chunk that makes the call.
    std::string chunk;
};

// A new function needs only a row in kFunctions: its path, kinds and form are enough for both Next
// and Call.
class cScriptCallGenerator
{
public:
    explicit cScriptCallGenerator(uint64_t seed) : m_draws(seed) {}

    // Mostly well-formed calls, with some that have too few, too many or unfitting arguments, so
    // that the argument checks of the library functions are reached too.
    sDrawnCall Next()
    {
        const sLibraryFunction& function = PickFunction();
        const std::string kinds = function.kinds;
        // A '*' needs a letter before it: with '*' alone, fixed would be empty and fixed.back()
        // below would have nothing to read.
        const bool variadic = !kinds.empty() && kinds.back() == '*';
        const std::string fixed = variadic ? kinds.substr(0, kinds.size() - 1) : kinds;
        // Either the full list or a cut-off one. For a variadic function the value is replaced
        // just below, though its draws have been made by then: skipping them would shift what a
        // seed yields.
        int count = m_draws.Chance(60) ? int(fixed.size()) : m_draws.Below(int(fixed.size()) + 1);
        if (variadic)
            count = int(fixed.size()) + m_draws.Below(6);
        else if (m_draws.Chance(5))
            ++count;
        std::vector<sDrawnArgument> arguments;
        for (int index = 0; index < count; ++index) {
            // Past the fixed letters a variadic function repeats its last one, and another
            // function's surplus argument can be anything. With "ua*" the kinds run u, a, a, a;
            // with "tc" and three arguments they run t, c, a.
            const char kind = index < int(fixed.size()) ? fixed[size_t(index)] : variadic ? fixed.back() : 'a';
            // Now and then the kind letter is ignored, which puts a wrong type in a place that
            // expects a certain one.
            arguments.push_back(m_draws.Chance(12) ? m_draws.Any() : Draw(kind));
        }
        return MakeCall(function, std::move(arguments));
    }

    // The call of the function of that path (one of those drawn) with these arguments.
    static sDrawnCall Call(const std::string& path, std::vector<sDrawnArgument> arguments)
    {
        // Compares the text of the path exactly, so "string.rep" is found and "rep" is not.
        for (const sLibraryFunction& function : kFunctions)
            if (path == function.path)
                return MakeCall(function, std::move(arguments));
        // An unknown path gives a call with an empty chunk, not an error; the caller can tell by
        // the empty function name.
        return {};
    }

private:
    enum class eForm
    {
        Call,
        Drained,    // an iterator: its steps, drained by __drain
        CalledWith, // coroutine.wrap: the function it makes, called with the rest
    };
    struct sLibraryFunction
    {
        const char* path;
        // One letter an argument (cArgumentDraws): n number, c count, m number or text,
        // s text, p pattern, r replacement, f format, t table, u function, e error
        // handler, h coroutine, o collectgarbage's option, l stack level, b base, a
        // anything; a trailing '*' repeats the one before it.
        const char* kinds;
        // Decides how Written wraps the path and its arguments.
        eForm form;
        // How often it is drawn against the others: the functions the engine writes
        // itself more often.
        int weight;
    };

    // For string.rep with the sources 'ab' and 3, the expression is string.rep('ab', 3), and the
    // chunk binds x1, x2 = 'ab', 3 and calls string.rep(x1, x2).
    static sDrawnCall MakeCall(const sLibraryFunction& function, std::vector<sDrawnArgument> arguments)
    {
        sDrawnCall call;
        call.function = function.path;
        call.arguments = std::move(arguments);
        std::vector<std::string> locals;
        std::vector<std::string> sources;
        std::vector<std::string> tables;
        for (size_t index = 0; index < call.arguments.size(); ++index) {
            locals.push_back("x" + std::to_string(index + 1));
            sources.push_back(call.arguments[index].source);
            // Remembers the local's name, not its source: writing the source again would build a
            // new table, without the changes the call made.
            if (call.arguments[index].table)
                tables.push_back(locals.back());
        }
        call.expression = Written(function, sources, "__drain");
        // The helpers are bound to locals before the call, so a call that replaces globals or the
        // environment (setfenv, rawset) cannot take them away from the rest of the chunk.
        call.chunk = "local P, S, D = __pack, __store, __drain ";
        // Without arguments the statement would read "local  = ", which Lua does not compile.
        if (!locals.empty())
            call.chunk += "local " + Joined(locals) + " = " + Joined(sources) + " ";
        // The path is looked up inside the function given to pcall, so calling a removed function,
        // a nil value, becomes a false result with a message and does not end the chunk.
        call.chunk += "S(P(pcall(function() return " + Written(function, locals, "D") + " end)), P(" +
                      Joined(tables) + "))";
        return call;
    }

    // The path serves both as the key for Call and as the Lua text of the function, so it must be
    // spelled as a script would write it.
    static constexpr sLibraryFunction kFunctions[] = {
        {"assert", "aa", eForm::Call, 1},
        {"collectgarbage", "on", eForm::Call, 2},
        {"error", "al", eForm::Call, 1},
        {"gcinfo", "", eForm::Call, 1},
        {"getfenv", "l", eForm::Call, 1},
        {"getmetatable", "a", eForm::Call, 1},
        {"ipairs", "t", eForm::Drained, 1},
        {"next", "ta", eForm::Call, 1},
        {"pairs", "t", eForm::Drained, 1},
        {"pcall", "ua*", eForm::Call, 2},
        {"print", "a*", eForm::Call, 2},
        {"rawequal", "aa", eForm::Call, 1},
        {"rawget", "ta", eForm::Call, 1},
        {"rawset", "taa", eForm::Call, 1},
        {"select", "ca*", eForm::Call, 2},
        {"setfenv", "lt", eForm::Call, 1},
        {"setmetatable", "tt", eForm::Call, 1},
        {"tonumber", "mb", eForm::Call, 1},
        {"tostring", "a", eForm::Call, 1},
        {"type", "a", eForm::Call, 1},
        {"unpack", "tcc", eForm::Call, 10},
        {"xpcall", "ue", eForm::Call, 3},
        {"coroutine.create", "u", eForm::Call, 1},
        {"coroutine.resume", "ha*", eForm::Call, 2},
        {"coroutine.running", "", eForm::Call, 1},
        {"coroutine.status", "h", eForm::Call, 1},
        {"coroutine.wrap", "ua*", eForm::CalledWith, 2},
        {"coroutine.yield", "a*", eForm::Call, 1},
        {"math.abs", "n", eForm::Call, 1},
        {"math.acos", "n", eForm::Call, 1},
        {"math.asin", "n", eForm::Call, 1},
        {"math.atan", "n", eForm::Call, 1},
        {"math.atan2", "nn", eForm::Call, 1},
        {"math.ceil", "n", eForm::Call, 1},
        {"math.cos", "n", eForm::Call, 1},
        {"math.cosh", "n", eForm::Call, 1},
        {"math.deg", "n", eForm::Call, 1},
        {"math.exp", "n", eForm::Call, 1},
        {"math.floor", "n", eForm::Call, 1},
        {"math.fmod", "nn", eForm::Call, 1},
        {"math.frexp", "n", eForm::Call, 1},
        {"math.ldexp", "nc", eForm::Call, 1},
        {"math.log", "n", eForm::Call, 1},
        {"math.log10", "n", eForm::Call, 1},
        {"math.max", "nn*", eForm::Call, 1},
        {"math.min", "nn*", eForm::Call, 1},
        {"math.mod", "nn", eForm::Call, 1},
        {"math.modf", "n", eForm::Call, 1},
        {"math.pow", "nn", eForm::Call, 1},
        {"math.rad", "n", eForm::Call, 1},
        {"math.random", "cc", eForm::Call, 2},
        {"math.randomseed", "n", eForm::Call, 1},
        {"math.sin", "n", eForm::Call, 1},
        {"math.sinh", "n", eForm::Call, 1},
        {"math.sqrt", "n", eForm::Call, 1},
        {"math.tan", "n", eForm::Call, 1},
        {"math.tanh", "n", eForm::Call, 1},
        {"string.byte", "scc", eForm::Call, 3},
        {"string.char", "c*", eForm::Call, 3},
        {"string.dump", "u", eForm::Call, 1},
        {"string.find", "spca", eForm::Call, 12},
        {"string.format", "fm*", eForm::Call, 4},
        {"string.gfind", "sp", eForm::Drained, 3},
        {"string.gmatch", "sp", eForm::Drained, 8},
        {"string.gsub", "sprc", eForm::Call, 12},
        {"string.len", "s", eForm::Call, 1},
        {"string.lower", "s", eForm::Call, 2},
        {"string.match", "spc", eForm::Call, 12},
        {"string.rep", "sc", eForm::Call, 6},
        {"string.reverse", "s", eForm::Call, 2},
        {"string.sub", "scc", eForm::Call, 3},
        {"string.upper", "s", eForm::Call, 2},
        {"table.concat", "tscc", eForm::Call, 8},
        {"table.foreach", "tu", eForm::Call, 2},
        {"table.foreachi", "tu", eForm::Call, 2},
        {"table.getn", "t", eForm::Call, 1},
        {"table.insert", "tca", eForm::Call, 6},
        {"table.maxn", "t", eForm::Call, 3},
        {"table.remove", "tc", eForm::Call, 6},
        {"table.setn", "tc", eForm::Call, 1},
        {"table.sort", "tu", eForm::Call, 8},
        // Removed from the game's state.
        {"loadstring", "s", eForm::Call, 1},
        {"load", "u", eForm::Call, 1},
        {"loadfile", "s", eForm::Call, 1},
        {"dofile", "s", eForm::Call, 1},
        {"newproxy", "a", eForm::Call, 1},
        {"require", "s", eForm::Call, 1},
        {"module", "s", eForm::Call, 1},
    };

    // Walks the table, taking each weight off the drawn number until it falls below zero. With the
    // first weights 1, 2, 1, a draw of 0 gives assert, 1 and 2 give collectgarbage, and 3 gives
    // error.
    const sLibraryFunction& PickFunction()
    {
        int total = 0;
        for (const sLibraryFunction& function : kFunctions)
            total += function.weight;
        int drawn = m_draws.Below(total);
        for (const sLibraryFunction& function : kFunctions) {
            drawn -= function.weight;
            if (drawn < 0)
                return function;
        }
        // Reached only if the drawn number is not below the total.
        return kFunctions[0];
    }

    // A letter without a case of its own, 'a' among them, draws anything, so a mistyped kind goes
    // unnoticed.
    sDrawnArgument Draw(char kind)
    {
        switch (kind) {
        case 'n': return m_draws.Number();
        case 'c': return m_draws.Count();
        case 'm': return m_draws.Chance(50) ? m_draws.Number() : m_draws.Text();
        case 's': return m_draws.Text();
        case 'p': return m_draws.Pattern();
        case 'r': return m_draws.Replacement();
        case 'f': return m_draws.Format();
        case 't': return m_draws.Table();
        case 'u': return m_draws.Function();
        case 'e': return m_draws.Handler();
        case 'h': return m_draws.Thread();
        case 'o': return m_draws.Option();
        case 'l': return m_draws.Level();
        case 'b': return m_draws.Base();
        default: return m_draws.Any();
        }
    }

    // The comma depends on the text so far, not on the position, so the first item must not be
    // empty.
    static std::string Joined(const std::vector<std::string>& items)
    {
        std::string joined;
        for (const std::string& item : items)
            joined += (joined.empty() ? "" : ", ") + item;
        return joined;
    }

    static std::string Written(const sLibraryFunction& function, const std::vector<std::string>& arguments,
                               const std::string& drain)
    {
        const std::string path = function.path;
        switch (function.form) {
        // The iterator call is the last argument of the drain, so Lua passes on all its results:
        // the step function, the state and the first control value.
        case eForm::Drained: return drain + "(" + path + "(" + Joined(arguments) + "))";
        // With x1, x2, x3 this writes coroutine.wrap(x1)(x2, x3). The empty case comes first
        // because front() and begin() + 1 need at least one argument.
        case eForm::CalledWith: {
            if (arguments.empty())
                return path + "()()";
            const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
            return path + "(" + arguments.front() + ")(" + Joined(rest) + ")";
        }
        default: return path + "(" + Joined(arguments) + ")";
        }
    }

    // Shared by the choice of function, the argument count and the arguments, so an added draw or
    // a changed weight can alter the later calls of the same seed.
    cArgumentDraws m_draws;
};
