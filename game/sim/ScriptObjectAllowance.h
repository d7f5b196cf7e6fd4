// What scripts may make in one level. A command that makes a game object that stays (a
// window, a form, a quest, a description laid out, a shop button, an ambient sound) or does
// as much native work (a building, a job's bar, a level) takes it here first: the script
// call that runs the command is charged for that work as instructions, so that a loop of
// such commands costs its call what a loop of Lua doing that work would, and the kinds that
// pile up have a bound per level, far above what the game's own scripts make and far below a
// flood. A command past its kind's bound, or whose work its call can no longer pay for, makes
// nothing and returns its failure value: the script goes on. The counts start afresh when a
// level starts and when the island map shows. Commands run on the main thread and, for the
// main script, on the loading one.
#pragma once

#include <atomic>
#include <cstdint>

class cScriptArgs;

enum class eScriptObject : uint8_t
{
    Window,      // a story dialog, document, minigame or level dialog shown
    Form,        // a quest's bubble or scene form kept
    Quest,       // a quest added, to be loaded
    Description, // a level description laid out
    Button,      // a shop button of a scripted building, with its hint popup
    Sound,       // an ambient sound of the level
    Building,    // a scripted building placed
    Job,         // a scripted building's job, its bar made afresh (it replaces the last)
    Level,       // a level built by load_level or run_level (it replaces the running one)
    Count
};

class cScriptObjectAllowance
{
public:
    // Charges the command's call for one object of the kind and counts it; true when the
    // command may make it. False, charging nothing, past the kind's bound or when the call can
    // no longer pay for it (its own budget or its update's): the first refusal of each reason
    // for the kind in the level is logged with the command's name.
    [[nodiscard]] static bool Take(cScriptArgs& args, eScriptObject kind);
    // A try taken that made nothing after all (the building's cells were taken) does not
    // count toward the bound; its charge stays: the work was done.
    static void GiveBack(eScriptObject kind);
    // The counts and the refusals told start afresh.
    static void Restart();

    // No bound: what the field or the object itself bounds already.
    static constexpr int32_t kUnbounded = 0;
    static int32_t Bound(eScriptObject kind);
    // Instructions charged per object: the native work measured, at a few nanoseconds each.
    static int64_t Units(eScriptObject kind);
    // Objects taken in this level; refused ones do not count.
    static int32_t Made(eScriptObject kind);
    // Refusals so far in the run of the program, of every kind: a level's set-up in which
    // one was refused did not do all it meant to.
    static int64_t Refusals() { return s_refusals.load(); }

private:
    static constexpr size_t kKinds = size_t(eScriptObject::Count);
    static inline std::atomic<int32_t> s_made[kKinds] = {};
    static inline std::atomic<bool> s_refusalTold[kKinds] = {};
    static inline std::atomic<bool> s_unpaidTold[kKinds] = {};
    static inline std::atomic<int64_t> s_refusals{0};
};
