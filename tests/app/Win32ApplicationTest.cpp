#include "app/Win32Application.h"

#include <gtest/gtest.h>

namespace {

struct cRecorder
{
    std::vector<DelegateWord> closes;
    std::vector<int> doubleClicks;
    std::vector<std::pair<int, int>> downs;
    void OnClose(DelegateWord quitting) { closes.push_back(quitting); }
    void OnDoubleClick(int index) { doubleClicks.push_back(index); }
    void OnDown(const sMousePosition* position) { downs.emplace_back(position->x, position->y); }
};

sWindowEvent Event(eWindowEventType type, int x = 0, int y = 0, int button = 0)
{
    sWindowEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    event.button = button;
    return event;
}

// The application is a registered singleton: instances made here are destroyed with
// the others at exit.
cWin32Application* NewApplication()
{
    return new cWin32Application();
}

TEST(Win32ApplicationTest, CloseRequestGoesToTheCallbackOnly)
{
    cWin32Application* app = NewApplication();
    cRecorder recorder;
    app->SetCloseCallback(MakeDelegate(&recorder, &cRecorder::OnClose));
    app->HandleEvent(Event(eWindowEventType::CloseRequest));
    EXPECT_EQ(recorder.closes, std::vector<DelegateWord>{0});
    EXPECT_FALSE(app->IsQuitting()); // the callback decides; the window stays

    cWin32Application* plain = NewApplication();
    plain->HandleEvent(Event(eWindowEventType::CloseRequest));
    EXPECT_TRUE(plain->IsQuitting());
}

TEST(Win32ApplicationTest, MouseEventsReachTheirCallbacks)
{
    cWin32Application* app = NewApplication();
    cRecorder recorder;
    for (int index = 0; index < 3; ++index)
        app->SetDoubleClickCallback(index, MakeDelegate(&recorder, &cRecorder::OnDoubleClick));
    app->SetLeftButtonCallbacks(MakeDelegate(&recorder, &cRecorder::OnDown), cDelegateRef());
    app->HandleEvent(Event(eWindowEventType::MouseMove, 12, 34));
    app->HandleEvent(Event(eWindowEventType::LeftButtonDown, 5, 6));
    app->HandleEvent(Event(eWindowEventType::LeftButtonUp, 5, 6)); // no callback set: ignored
    app->HandleEvent(Event(eWindowEventType::DoubleClick, 0, 0, 2));
    app->HandleEvent(Event(eWindowEventType::DoubleClick, 0, 0, 0));
    EXPECT_EQ(app->GetMousePosition().x, 12);
    EXPECT_EQ(app->GetMousePosition().y, 34);
    EXPECT_EQ(recorder.downs, (std::vector<std::pair<int, int>>{{5, 6}}));
    EXPECT_EQ(recorder.doubleClicks, (std::vector<int>{2, 0}));
}

TEST(Win32ApplicationTest, WindowModeIsRemembered)
{
    cWin32Application* app = NewApplication();
    EXPECT_TRUE(app->SetWindowMode(10, 20, 800, 600, true));
    EXPECT_TRUE(app->IsFullscreen());
    EXPECT_EQ(app->GetClientRect().right, 800);
    EXPECT_EQ(app->GetClientRect().bottom, 600);
}

TEST(Win32ApplicationTest, OffscreenWindowOpensAndQuitsThroughItsQueue)
{
    cWin32Application* app = NewApplication();
    cLaunchParams params;
    params.singleInstance = false;
    ASSERT_TRUE(app->CreateMainWindow(params, "pz-test", "Loading...", "/nonexistent"));
    app->SetWindowMode(0, 0, 320, 240, false);
    struct cQuitAfterFrames : cApplicationClient
    {
        cWin32Application* app;
        int frames = 0;
        bool IsReady() override { return true; }
        bool Update(float) override
        {
            if (++frames == 3)
                app->GetWindow()->PostQuit(7);
            return true;
        }
        int Render() override { return 0; }
    } client;
    client.app = app;
    EXPECT_EQ(app->Run(&client), 7);
    EXPECT_GE(client.frames, 3);
}

} // namespace
