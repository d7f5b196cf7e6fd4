#include "sim/ScriptObjectAllowance.h"

#include "core/Logger.h"
#include "script/ScriptArgs.h"
#include "script/ScriptBudget.h"

#include <iterator>

namespace {

struct sKindRule
{
    const char* objects;
    int32_t bound;
    int64_t units;
};

// The game's scripts make at most a few of each kind in a level: one or two windows, four
// forms, three quests, one description, one building and its button. Units: the native work
// timed on the shipped content in an optimised build, at 5 ns an instruction: a story dialog
// takes 1 ms, a document 2 ms, a minigame 5 ms, a level's dialog 0.2 ms; a form 0.2-0.3 ms;
// a quest loaded with its start 1.6 ms; the first location's description 2.5 ms; a button
// 30 us; a sound already loaded 8 us; a kiosk 1.9 ms; a job's bar 0.2 ms; a level built and
// set up more than 5 ms.
constexpr sKindRule kRules[] = {
    {"script windows", 32, 500'000},
    {"quest forms", 32, 60'000},
    {"quests", 16, 300'000},
    {"level descriptions", 8, 500'000},
    {"shop buttons", 256, 10'000},
    {"ambient sounds", 64, 2'000},
    {"scripted buildings", 64, 400'000},
    {"jobs", cScriptObjectAllowance::kUnbounded, 50'000},
    {"levels", cScriptObjectAllowance::kUnbounded, 2'000'000},
};
static_assert(std::size(kRules) == size_t(eScriptObject::Count));

const sKindRule& RuleOf(eScriptObject kind)
{
    return kRules[size_t(kind)];
}

} // namespace

bool cScriptObjectAllowance::Take(cScriptArgs& args, eScriptObject kind)
{
    const sKindRule& rule = RuleOf(kind);
    const size_t index = size_t(kind);
    if (rule.bound != kUnbounded && s_made[index].load() >= rule.bound) {
        s_refusals.fetch_add(1);
        if (!s_refusalTold[index].exchange(true))
            LOG_ERROR("%s: a level may make at most %d %s; the script's further ones are refused",
                      args.GetName().c_str(), rule.bound, rule.objects);
        return false;
    }
    // Work the call cannot pay for would stop it: refused, the script goes on without it.
    if (!CanPayWork(args.GetState(), rule.units)) {
        s_refusals.fetch_add(1);
        if (!s_unpaidTold[index].exchange(true))
            LOG_ERROR("%s: the running script call can no longer pay for more %s; they are refused until a call "
                      "can",
                      args.GetName().c_str(), rule.objects);
        return false;
    }
    s_made[index].fetch_add(1);
    args.ChargeWork(rule.units);
    return true;
}

void cScriptObjectAllowance::GiveBack(eScriptObject kind)
{
    s_made[size_t(kind)].fetch_sub(1);
}

void cScriptObjectAllowance::Restart()
{
    for (size_t index = 0; index < kKinds; ++index) {
        s_made[index].store(0);
        s_refusalTold[index].store(false);
        s_unpaidTold[index].store(false);
    }
}

int32_t cScriptObjectAllowance::Bound(eScriptObject kind)
{
    return RuleOf(kind).bound;
}

int64_t cScriptObjectAllowance::Units(eScriptObject kind)
{
    return RuleOf(kind).units;
}

int32_t cScriptObjectAllowance::Made(eScriptObject kind)
{
    return s_made[size_t(kind)].load();
}
