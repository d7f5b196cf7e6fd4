// Every test runs headless: windows on SDL's offscreen driver (a real Mesa GL context
// without an X server), sound on OpenAL Soft's silent backend. Each test and suite finds
// the texts, fonts and settings as the previous one found them, and leaves no sound
// manager it made.
// Leaks are reported.
#include "graphics/particles/ParticleModifierFactory.h"
#include "input/InputManager.h"
#include "sim/ScriptObjectAllowance.h"
#include "support/ConfigScope.h"
#include "support/MesaLibraries.h"
#include "support/MouseButtonInput.h"
#include "support/ScopePerTest.h"
#include "support/SoundScope.h"
#include "support/TextsAndFontsScope.h"

#include <gtest/gtest.h>

#include <cstdlib>

// A leak fails the run (the default on Linux, stated so that it stays the default).
// The dynamic TLS of the GL driver's libraries is not tracked: the leak scan at exit
// read stale ranges of it and crashed after every test had passed.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1:intercept_tls_get_addr=0";
}

// SDL connects to the session bus where one runs; libdbus keeps a buffer for the life
// of the process, which a death test's child reports as leaked when it exits.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

// gcc says so by a macro, clang by a feature test.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer) && !defined(__SANITIZE_THREAD__)
#define __SANITIZE_THREAD__ 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
// A build with -fsanitize=thread reads the suppressions that keep outside libraries'
// own synchronisation out of the reports.
extern "C" const char* __tsan_default_options()
{
    return "suppressions=" RESORT_SOURCE_DIR "/tests/support/tsan.supp";
}
#endif

namespace {

// A forked child inherits locks held by threads it does not have (the mouse
// thread's, the GL driver's): death tests start the binary afresh instead.
class cDeathTestStyle : public ::testing::Environment
{
public:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The particles' random table draws from the generator at the first emitter load: made
// before any test, a test draws the same numbers whichever tests ran before it.
class cParticleTableFirst : public ::testing::Environment
{
public:
    void SetUp() override { cParticleModifierFactory::Instance(); }
};

// What scripts may make is counted per level, and tests make objects without levels: each
// test starts with nothing made.
class cScriptObjectsAfresh
{
public:
    cScriptObjectsAfresh() { cScriptObjectAllowance::Restart(); }
};

// The input manager outlives a test: each test starts with nothing held, whatever the test
// before it left pressed.
class cInputAtRest
{
public:
    cInputAtRest()
    {
        if (cInputManager::Exists())
            PutInputAtRest(*cInputManager::Instance());
    }
};

const bool g_headless = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    ::testing::AddGlobalTestEnvironment(new cDeathTestStyle);
    ::testing::AddGlobalTestEnvironment(new cParticleTableFirst);
    IsolateTextsAndFontsOfEveryTest();
    IsolateSoundOfEveryTest();
    IsolateConfigOfEveryTest();
    WrapEveryTestIn<cScriptObjectsAfresh>();
    WrapEveryTestIn<cInputAtRest>();
    return true;
}();

// Before any test opens a window.
const bool g_mesaHeld = HoldMesaLibraries();

} // namespace
