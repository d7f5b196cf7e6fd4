// The pointer and the picture when the window is not the size the back buffer was
// made for: full screen left undone by the window system, a windowed mode shrunk to
// the work area, a desktop wider than the game.
#include "graphics/GraphicsSingleton.h"

#include "graphics/camera/Camera.h"
#include "input/InputManager.h"
#include "platform/PictureFit.h"

#include <SDL.h>

#include <gtest/gtest.h>

namespace {

TEST(PictureFitTest, KeepsProportionsAndCentres)
{
    struct Case
    {
        int pictureWidth, pictureHeight, areaWidth, areaHeight;
        sPictureFit expected;
    };
    const Case cases[] = {
        {1024, 768, 1024, 768, {0, 0, 1024, 768}},
        {1024, 768, 768, 576, {0, 0, 768, 576}},      // same shape, smaller
        {1920, 1080, 1024, 768, {0, 96, 1024, 576}},  // wider picture: bars above and below
        {1024, 768, 1920, 1080, {240, 0, 1440, 1080}}, // taller picture: bars left and right
        {0, 768, 800, 600, {0, 0, 800, 600}},         // no picture: the whole area
    };
    for (const Case& c : cases) {
        const sPictureFit fit = FitPicture(c.pictureWidth, c.pictureHeight, c.areaWidth, c.areaHeight);
        EXPECT_EQ(fit.x, c.expected.x) << c.pictureWidth << "x" << c.pictureHeight << " in " << c.areaWidth;
        EXPECT_EQ(fit.y, c.expected.y) << c.pictureWidth << "x" << c.pictureHeight << " in " << c.areaWidth;
        EXPECT_EQ(fit.width, c.expected.width) << c.pictureWidth << "x" << c.pictureHeight << " in " << c.areaWidth;
        EXPECT_EQ(fit.height, c.expected.height) << c.pictureWidth << "x" << c.pictureHeight << " in " << c.areaWidth;
    }
}

// A scripted player aims at picture points: the window pixel it names maps back to the
// same point (within a window pixel's span when the window is shrunk), with bars alike.
TEST(PictureFitTest, PictureToAreaIsTheWayBack)
{
    const int areas[][2] = {{1024, 768}, {640, 480}, {1920, 1080}, {800, 1000}};
    const int points[][2] = {{0, 0}, {1023, 767}, {512, 384}, {100, 700}};
    for (const auto& area : areas) {
        const sPictureFit fit = FitPicture(1024, 768, area[0], area[1]);
        const int slack = fit.width < 1024 ? 1 : 0;
        for (const auto& point : points) {
            int x = point[0], y = point[1];
            PictureToArea(fit, 1024, 768, x, y);
            EXPECT_GE(x, fit.x);
            EXPECT_LT(x, fit.x + fit.width);
            AreaToPicture(fit, 1024, 768, x, y);
            EXPECT_NEAR(x, point[0], slack) << area[0] << "x" << area[1];
            EXPECT_NEAR(y, point[1], slack) << area[0] << "x" << area[1];
        }
    }
}

// The design point under a window pixel, as the drawn cursor and the buttons see it:
// through the platform's mouse event, the input manager and a pick ray of an
// orthographic camera over the design rectangle.
cVector3 DesignPointUnder(SDL_Window* window, int x, int y)
{
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(window);
    motion.motion.x = x;
    motion.motion.y = y;
    SDL_PushEvent(&motion);
    cWin32Application* application = cWin32Application::Instance();
    sWindowEvent event;
    while (application->GetWindow()->PollEvent(event))
        application->HandleEvent(event);
    cInputManager* input = cInputManager::Instance();
    input->Update(0.0f);

    cCamera camera;
    camera.SetOrthoOffCenter(0.0f, 0.0f, 1024.0f, 768.0f, 1.0f, 2000.0f);
    cMatrix4 eye = cMatrix4::Identity;
    eye.SetTranslation({0.0f, 0.0f, -1000.0f});
    eye.TurnTowards({0.0f, 0.0f, 0.0f});
    camera.SetTransform(eye);
    const cRay ray = camera.GetPickRay(input->GetCursorX(), input->GetCursorY());
    return {ray.origin.x, 768.0f - ray.origin.y, 0.0f};
}

TEST(WindowPointerTest, WindowPixelsLandOnTheDesignPointDrawnThere)
{
    struct Case
    {
        const char* name;
        int32_t desktopWidth, desktopHeight;
        bool windowed;
        int windowWidth, windowHeight;   // what the window system granted
        int x, y;                        // window pixel
        float designX, designY;
    };
    const Case cases[] = {
        // Shrunk to 768 x 576 to fit a 1024 x 768 work area.
        {"windowed 4:3 desktop", 1024, 768, true, 768, 576, 384, 288, 512.0f, 384.0f},
        {"windowed 4:3 desktop, corner", 1024, 768, true, 768, 576, 96, 72, 128.0f, 96.0f},
        {"windowed wide desktop", 1920, 1080, true, 1024, 768, 100, 700, 100.0f, 700.0f},
        // Full screen that the window system left at the window's size.
        {"full screen left 768 x 576", 1024, 768, false, 768, 576, 576, 144, 768.0f, 192.0f},
        // 1920 x 1080 with side bars, shown letterboxed in a 1024 x 768 window.
        {"16:9 full screen in a 4:3 window", 1920, 1080, false, 1024, 768, 512, 384, 512.0f, 384.0f},
        {"16:9 full screen, image corner", 1920, 1080, false, 1024, 768, 128, 96, 0.0f, 0.0f},
        {"5:3 full screen in a small window", 1280, 768, false, 768, 576, 384, 288, 512.0f, 384.0f},
        // Full screen that took the whole display: side bars of 240 pixels.
        {"16:9 full screen", 1920, 1080, false, 1920, 1080, 240 + 720, 540, 512.0f, 384.0f},
    };
    ASSERT_TRUE(EnsureGraphicsSingleton({0, 0, 1024, 768, 32, true}));
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    SDL_Window* window = static_cast<SDL_Window*>(cWin32Application::Instance()->GetWindow()->NativeHandle());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesktopInfo desktop = TestDesktop(c.desktopWidth, c.desktopHeight,
                                          {{uint32_t(c.desktopWidth), uint32_t(c.desktopHeight), 60, 32}});
        desktop.workArea = {0, 0, c.desktopWidth, c.desktopHeight};
        graphics->SetDesktop(desktop);
        ASSERT_TRUE(graphics->Reset({0, 0, 1024, 768, 32, c.windowed}));
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, c.windowWidth, c.windowHeight);
        const cVector3 point = DesignPointUnder(window, c.x, c.y);
        EXPECT_NEAR(point.x, c.designX, 2.0f);
        EXPECT_NEAR(point.y, c.designY, 2.0f);
    }
    graphics->SetDesktop(TestDesktop(1920, 1080));
    ASSERT_TRUE(graphics->Reset({0, 0, 1024, 768, 32, true}));
}

} // namespace
