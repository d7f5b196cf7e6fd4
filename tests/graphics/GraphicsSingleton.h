// The process's graphics object on the application's main window (a desktop
// of 1920 x 1080, the 1024 x 768 design rectangle), made once for the suites
// that need the real one, and its context made current again.
#pragma once

#include "app/Win32Application.h"
#include "graphics/DirectXGraphics.h"
#include "graphics/GraphicsDevice.h"
#include "platform/gfx/GfxDevice.h"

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
    return ::testing::AssertionSuccess();
}
