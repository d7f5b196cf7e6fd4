/*
 * Loads the EGL library, asks where one of its symbols came from and loads the driver from there.
 */
#include "support/MesaLibraries.h"

#include <dlfcn.h>

#include <string>

bool HoldMesaLibraries()
{
    static const bool held = [] {
        void* egl = dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
        Dl_info info{};
        if (!egl || !dladdr(dlsym(egl, "__egl_Main"), &info) || !info.dli_fname)
            return false;
        // The driver lives in the "dri" folder beside the EGL library.
        const std::string library = info.dli_fname;
        // The last slash is kept: "/usr/lib/x.so" gives "/usr/lib/", a bare name an empty folder.
        const std::string folder = library.substr(0, library.find_last_of('/') + 1);
        return dlopen((folder + "dri/swrast_dri.so").c_str(), RTLD_NOW | RTLD_NODELETE) != nullptr;
    }();
    return held;
}
