// The benchmarks' device: a square back buffer on a hidden offscreen window,
// presented at once, registered as the process's graphics device.
#pragma once

#include "graphics/GraphicsDevice.h"
#include "platform/Window.h"
#include "platform/gfx/GfxDevice.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// Null (with the reason printed) when there is no window or no device.
inline cGfxDevice* CreateBenchDevice(const char* title, uint32_t size, bool depthStencil,
                                     std::unique_ptr<cPlatformWindow>& window)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string failure;
    window = cPlatformWindow::Create("resort-bench", title, failure);
    if (!window) {
        std::fprintf(stderr, "no window: %s\n", failure.c_str());
        return nullptr;
    }
    sGfxPresentParameters present;
    present.BackBufferWidth = present.BackBufferHeight = size;
    present.hDeviceWindow = window.get();
    if (depthStencil) {
        present.EnableAutoDepthStencil = true;
        present.AutoDepthStencilFormat = D3DFMT_D24S8;
    }
    present.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    cGfxDevice* device = nullptr;
    if (cGfxDevice::Create(present, &device) != D3D_OK) {
        std::fprintf(stderr, "no rendering device\n");
        return nullptr;
    }
    SetGraphicsDevice(device);
    return device;
}
