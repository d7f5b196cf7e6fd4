// A device on a hidden offscreen window, made once per fuzzing process, for the readers
// that create textures.
#pragma once

#include "graphics/GraphicsDevice.h"
#include "platform/Window.h"
#include "platform/gfx/GfxDevice.h"
#include "support/MesaLibraries.h"

#include <cstdlib>
#include <memory>
#include <string>

inline bool EnsureFuzzDevice()
{
    static bool ready = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        HoldMesaLibraries();
        std::string failure;
        static std::unique_ptr<cPlatformWindow> window = cPlatformWindow::Create("fuzz", "fuzz", failure);
        if (!window)
            return false;
        sGfxPresentParameters present;
        present.BackBufferWidth = present.BackBufferHeight = 16;
        present.hDeviceWindow = window.get();
        cGfxDevice* device = nullptr;
        if (cGfxDevice::Create(present, &device) != D3D_OK)
            return false;
        SetGraphicsDevice(device);
        return true;
    }();
    return ready;
}
