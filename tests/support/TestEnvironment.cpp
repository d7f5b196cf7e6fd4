// Every test runs headless: windows on SDL's offscreen driver (a real Mesa GL context
// without an X server), sound on OpenAL Soft's silent backend. Leaks are reported.
#include <dlfcn.h>

#include <cstdlib>
#include <string>

// A leak fails the run (the default on Linux, stated so that it stays the default).
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1";
}

namespace {

const bool g_headless = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}();

// Mesa's EGL library and its software driver keep allocations for the whole process
// and are unloaded whenever a test closes its last window; the leak checker would then
// find those blocks held by a module that is gone. Held loaded from the start (the
// driver lives in the "dri" folder beside the EGL library), they stay reachable.
const bool g_mesaHeld = [] {
    void* egl = dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
    Dl_info info{};
    if (!egl || !dladdr(dlsym(egl, "__egl_Main"), &info) || !info.dli_fname)
        return false;
    const std::string library = info.dli_fname;
    const std::string folder = library.substr(0, library.find_last_of('/') + 1);
    return dlopen((folder + "dri/swrast_dri.so").c_str(), RTLD_NOW | RTLD_NODELETE) != nullptr;
}();

} // namespace
