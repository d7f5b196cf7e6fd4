// The process's graphics object on the application's main window (a desktop
// of 1920 x 1080, the 1024 x 768 design rectangle), made once for the suites
// that need the real one, and its context made current again in the mode asked for.
#pragma once

#include "app/Win32Application.h"
#include "graphics/DirectXGraphics.h"
#include "graphics/GraphicsDevice.h"
#include "platform/gfx/GfxDevice.h"
#include "support/ImageFixtures.h"

#include <gtest/gtest.h>

inline DesktopInfo TestDesktop(int32_t width, int32_t height, std::vector<DisplayMode> modes = {})
{
    DesktopInfo desktop;
    desktop.width = width;
    desktop.height = height;
    desktop.workArea = {0, 0, width, height - 40};
    desktop.modes = std::move(modes);
    return desktop;
}

inline ::testing::AssertionResult EnsureGraphicsSingleton(const VideoMode& mode)
{
    cWin32Application* application = cWin32Application::Instance();
    if (!application->GetWindow()) {
        cLaunchParams params;
        params.singleInstance = false;
        if (!application->CreateMainWindow(params, "pz-test", "Loading...", "/nonexistent"))
            return ::testing::AssertionFailure() << "no main window";
    }
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    if (!graphics->GetDevice()) {
        graphics->SetDesktop(TestDesktop(1920, 1080));
        graphics->SetDesignRect(0, 0, 1024, 768);
        if (!graphics->CreateDevice(mode))
            return ::testing::AssertionFailure() << "no device";
    }
    // Tests with devices of their own may have run in between.
    graphics->GetDevice()->MakeCurrent();
    SetGraphicsDevice(graphics->GetDevice());
    // Mode tests leave the device in whatever mode they tried last.
    const VideoMode& current = graphics->GetCurrentMode();
    if (current.width != mode.width || current.height != mode.height || current.windowed != mode.windowed) {
        graphics->SetDesktop(TestDesktop(1920, 1080));
        graphics->SetDesignRect(0, 0, 1024, 768);
        if (!graphics->Reset(mode))
            return ::testing::AssertionFailure() << "no reset to " << mode.width << " x " << mode.height;
    }
    return ::testing::AssertionSuccess();
}

// A part of the device's back buffer, rows top first, alpha set.
inline TestImage ReadBackBuffer(cGfxDevice* device, uint32_t left, uint32_t top, uint32_t width, uint32_t height)
{
    cGfxSurface* target = nullptr;
    device->GetBackBuffer(0, 0, &target);
    sGfxSurfaceDesc desc;
    target->GetDesc(desc);
    cGfxSurface* copy = nullptr;
    device->CreateOffscreenPlainSurface(desc.Width, desc.Height, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &copy);
    TestImage image{width, height, {}};
    sGfxLockedRect locked;
    if (copy && device->GetRenderTargetData(target, copy) == D3D_OK &&
        copy->LockRect(locked, nullptr, D3DLOCK_READONLY) == D3D_OK) {
        for (uint32_t y = top; y < top + height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) +
                                                                y * uint32_t(locked.Pitch));
            for (uint32_t x = left; x < left + width; ++x)
                image.pixels.push_back(row[x] | 0xFF000000u);
        }
        copy->UnlockRect();
    }
    if (copy)
        copy->Release();
    target->Release();
    return image;
}
