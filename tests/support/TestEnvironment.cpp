// The environment every test runs in, set by the test program itself: the
// per-test ENVIRONMENT list of the build does not survive test discovery
// (only its first entry arrives).
#include <cstdlib>

// GL and SDL drivers keep process-lifetime allocations that the leak checker reports.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace {

struct sTestEnvironment
{
    sTestEnvironment()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
};

const sTestEnvironment kEnvironment;

}  // namespace
