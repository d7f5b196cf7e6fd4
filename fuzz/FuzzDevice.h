// A device on a hidden offscreen window, made once per fuzzing process, for the readers
// that create textures. Without one these targets would run no reader and report no
// faults: the process ends at once with a message instead.
#pragma once

#include "DriverLeaks.h"
#include "graphics/GraphicsDevice.h"
#include "platform/Window.h"
#include "platform/gfx/GfxDevice.h"
#include "support/MesaLibraries.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

inline void RequireFuzzDevice()
{
    static const bool ready = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        LeaveDriverAllocationsOutOfTheLeakCheck();
        HoldMesaLibraries();
        std::string failure;
        static std::unique_ptr<cPlatformWindow> window = cPlatformWindow::Create("fuzz", "fuzz", failure);
        if (!window) {
            std::fprintf(stderr, "fuzz target: no window for a graphics device: %s\n", failure.c_str());
            std::abort();
        }
        sGfxPresentParameters present;
        present.BackBufferWidth = present.BackBufferHeight = 16;
        present.hDeviceWindow = window.get();
        cGfxDevice* device = nullptr;
        if (cGfxDevice::Create(present, &device) != D3D_OK) {
            std::fprintf(stderr, "fuzz target: no graphics device could be made\n");
            std::abort();
        }
        SetGraphicsDevice(device);
        return true;
    }();
    (void)ready;
}
