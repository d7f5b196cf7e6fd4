/*
 * Drives the application in two ways: events handed straight to HandleEvent, which needs no
 * window, and events pushed into SDL's queue, which the run loop or a driven frame has to read
 * back. cOwnApplication gives a test its own application, and recorders bound through delegates
 * keep what the callbacks received until the test compares it. SDL's queue and the input listener
 * belong to the whole process, so a test must leave both as it found them.
 */
#include "app/Win32Application.h"
#include "core/Singleton.h"
#include "platform/InjectedInput.h"
#include "platform/InputEvents.h"

#include <SDL.h>

#include <gtest/gtest.h>

namespace {

// Keeps callback arguments in arrival order, so one vector comparison checks count, order and
// values. Positions are copied out as two ints, so nothing that later changes behind the pointer
// alters the record.
struct cRecorder
{
    std::vector<DelegateWord> closes;
    std::vector<int> doubleClicks;
    std::vector<std::pair<int, int>> downs;
    std::vector<std::pair<int, int>> moves;
    void OnClose(DelegateWord quitting) { closes.push_back(quitting); }
    void OnMove(const sMousePosition* position) { moves.emplace_back(position->x, position->y); }
    void OnDoubleClick(int index) { doubleClicks.push_back(index); }
    void OnDown(const sMousePosition* position) { downs.emplace_back(position->x, position->y); }
};

// Arguments left out stay 0, so Event(DoubleClick, 0, 0, 2) is a double click of button 2 at the
// origin.
sWindowEvent Event(eWindowEventType type, int x = 0, int y = 0, int button = 0)
{
    sWindowEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    event.button = button;
    return event;
}

// An application of the test's own (not the process's singleton), destroyed when the test
// ends with whatever its window left in SDL's event queue. That queue is the process's: a
// loop that ended on its quit event leaves the rest of its poll cycle, whose end marker
// would cut another window's next poll short.
class cOwnApplication
{
public:
    enum class eWindow { None, Own };

    // Without a window the object is enough for tests that call HandleEvent themselves. A failed
    // window creation is reported with EXPECT, since gtest's fatal assertions cannot be used in a
    // constructor; the test body therefore still runs.
    explicit cOwnApplication(eWindow window = eWindow::None) : m_app(new cWin32Application())
    {
        if (window == eWindow::None)
            return;
        cLaunchParams params;
        params.singleInstance = false;
        EXPECT_TRUE(m_app->CreateMainWindow(params, "pz-test", "Loading...", ""));
    }
    ~cOwnApplication()
    {
        // The order matters: the application goes first so that events from its teardown are
        // caught too, the pump then moves what the system still holds into SDL's queue, and the
        // flush empties it. SDL_FlushEvents does not pump by itself.
        DestroySingleton(m_app);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // A copy would destroy the same application a second time.
    cOwnApplication(const cOwnApplication&) = delete;
    cOwnApplication& operator=(const cOwnApplication&) = delete;

    cWin32Application* operator->() const { return m_app; }
    cWin32Application* get() const { return m_app; }

private:
    cWin32Application* m_app;
};

TEST(Win32ApplicationTest, CloseRequestGoesToTheCallbackOnly)
{
    cOwnApplication app;
    cRecorder recorder;
    app->SetCloseCallback(MakeDelegate(&recorder, &cRecorder::OnClose));
    app->HandleEvent(Event(eWindowEventType::CloseRequest));
    // One call with the word 0: the braces build a vector of one element, not an empty one.
    EXPECT_EQ(recorder.closes, std::vector<DelegateWord>{0});
    EXPECT_FALSE(app->IsQuitting()); // the callback decides; the window stays

    // With no callback to ask, the same request sets the quit flag at once.
    cOwnApplication plain;
    plain->HandleEvent(Event(eWindowEventType::CloseRequest));
    EXPECT_TRUE(plain->IsQuitting());
}

TEST(Win32ApplicationTest, ATerminationSignalQuitsWithoutAsking)
{
    cOwnApplication app;
    cRecorder recorder;
    // The callback is set as in the test above, where it kept the application from quitting; here
    // it must not even be called.
    app->SetCloseCallback(MakeDelegate(&recorder, &cRecorder::OnClose));
    app->HandleEvent(Event(eWindowEventType::Terminate));
    EXPECT_TRUE(recorder.closes.empty());
    EXPECT_TRUE(app->IsQuitting());
}

TEST(Win32ApplicationTest, MouseEventsReachTheirCallbacks)
{
    cOwnApplication app;
    cRecorder recorder;
    // One handler serves all three slots, because the index arrives as its argument and tells them
    // apart.
    for (int index = 0; index < 3; ++index)
        app->SetDoubleClickCallback(index, MakeDelegate(&recorder, &cRecorder::OnDoubleClick));
    // The release side gets an empty delegate, so the LeftButtonUp event below meets an unset
    // callback.
    app->SetLeftButtonCallbacks(MakeDelegate(&recorder, &cRecorder::OnDown), cDelegateRef());
    app->SetMouseMoveCallback(MakeDelegate(&recorder, &cRecorder::OnMove));
    app->HandleEvent(Event(eWindowEventType::MouseMove, 3, 4));
    app->HandleEvent(Event(eWindowEventType::MouseMove, 12, 34));
    app->HandleEvent(Event(eWindowEventType::LeftButtonDown, 5, 6));
    app->HandleEvent(Event(eWindowEventType::LeftButtonUp, 5, 6)); // no callback set: ignored
    app->HandleEvent(Event(eWindowEventType::DoubleClick, 0, 0, 2));
    app->HandleEvent(Event(eWindowEventType::DoubleClick, 0, 0, 0));
    // Still the point of the last move, although the later button events carried 5,6 and 0,0: they
    // do not change the stored position.
    EXPECT_EQ(app->GetMousePosition().x, 12);
    EXPECT_EQ(app->GetMousePosition().y, 34);
    EXPECT_EQ(recorder.moves, (std::vector<std::pair<int, int>>{{3, 4}, {12, 34}}));
    EXPECT_EQ(recorder.downs, (std::vector<std::pair<int, int>>{{5, 6}}));
    EXPECT_EQ(recorder.doubleClicks, (std::vector<int>{2, 0}));
}

TEST(Win32ApplicationTest, TheScreenSizeIsTheDesktopsWhenTheWindowIsMade)
{
    cOwnApplication none;
    // The size is read when the window is created, so it is 0 until then.
    EXPECT_EQ(none->GetScreenWidth(), 0);
    EXPECT_EQ(none->GetScreenHeight(), 0);
    cOwnApplication app(cOwnApplication::eWindow::Own);
    SDL_DisplayMode desktop;
    // Fatal on failure, because desktop would be left uninitialised and the comparisons below
    // would read it.
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
    EXPECT_GT(desktop.w, 0);
    EXPECT_EQ(app->GetScreenWidth(), desktop.w);
    EXPECT_EQ(app->GetScreenHeight(), desktop.h);
}

TEST(Win32ApplicationTest, WindowModeIsRemembered)
{
    cOwnApplication app;
    // No window exists here, so the mode is only stored. The client rectangle does not include the
    // position: right is 800, not 10 + 800.
    EXPECT_TRUE(app->SetWindowMode(10, 20, 800, 600, true));
    EXPECT_TRUE(app->IsFullscreen());
    EXPECT_EQ(app->GetClientRect().right, 800);
    EXPECT_EQ(app->GetClientRect().bottom, 600);
}

TEST(Win32ApplicationTest, OffscreenWindowOpensAndQuitsThroughItsQueue)
{
    cOwnApplication app;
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
            // Testing for exactly 3 posts the quit once, even if more frames follow. Update keeps
            // returning true, so it is the queued event and not the client that ends Run, and its
            // code 7 becomes Run's result.
            if (++frames == 3)
                app->GetWindow()->PostQuit(7);
            return true;
        }
        int Render() override { return 0; }
    } client;
    client.app = app.get();
    EXPECT_EQ(app->Run(&client), 7);
    // A lower bound only, as further updates may run before the loop reads the quit event.
    EXPECT_GE(client.frames, 3);
}

// The application must already have its window, since the result of GetWindow is used unchecked.
SDL_Window* SdlWindowOf(cWin32Application* app)
{
    return static_cast<SDL_Window*>(app->GetWindow()->NativeHandle());
}

TEST(Win32ApplicationTest, WideTitleReachesTheWindowAsUtf8)
{
    cOwnApplication app(cOwnApplication::eWindow::Own);
    // Covers a two-byte and a three-byte character: U+00E9 becomes C3 A9 and U+5CF6 becomes E5 B3
    // B6.
    app->SetTitleWide(u"Caf\u00e9 \u5cf6");
    EXPECT_STREQ(SDL_GetWindowTitle(SdlWindowOf(app.get())), "Caf\xc3\xa9 \xe5\xb3\xb6");
}

// Focus and minimise events of the window system, through the window's own queue, turn
// into activation changes that the listeners see.
TEST(Win32ApplicationTest, FocusAndMinimiseEventsChangeTheActivation)
{
    cOwnApplication app(cOwnApplication::eWindow::Own);
    app->SetWindowMode(0, 0, 320, 240, false);
    struct cScript : cApplicationClient
    {
        cWin32Application* app = nullptr;
        SDL_Window* window = nullptr;
        // Restoring a window that kept the focus activates it; gaining the focus while
        // minimised does not.
        std::vector<Uint8> events{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED,
                                  SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                                  SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST,
                                  SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_RESTORED};
        // Index of the next event to push; once it equals events.size() each further step asks the
        // application to quit.
        size_t next = 0;
        std::vector<DelegateWord> seen;
        void OnActivation(DelegateWord active) { seen.push_back(active); }
        // One event per frame or idle step, then the end.
        void PushNext()
        {
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            // Names the window the event is for, as SDL does in its own window events.
            event.window.windowID = SDL_GetWindowID(window);
            if (next == events.size()) {
                app->Quit();
                // Wakes the loop if it waits for an event while inactive.
                event.window.event = SDL_WINDOWEVENT_NONE;
            } else {
                event.window.event = events[next++];
            }
            SDL_PushEvent(&event);
        }
        bool IsReady() override { return true; }
        bool Update(float) override
        {
            PushNext();
            return true;
        }
        // The script advances from idle steps as well, so it does not depend on Update being
        // called while the application is inactive.
        void Idle() override { PushNext(); }
        int Render() override { return 0; }
    } script;
    script.app = app.get();
    script.window = SdlWindowOf(app.get());
    app->AddListener(MakeDelegate(&script, &cScript::OnActivation));
    app->Run(&script);
    EXPECT_EQ(script.next, script.events.size());
    // Eight events give six changes: lost 0, gained 1, minimised 0, restored 1, minimised 0, then
    // losing and gaining the focus while minimised adds nothing, and the last restore gives 1.
    EXPECT_EQ(script.seen, (std::vector<DelegateWord>{0, 1, 0, 1, 0, 1}));
}

} // namespace

namespace {

// Stores copies, so the events can be examined after the listener has been taken out again.
struct cInputRecorder : cInputEventListener
{
    std::vector<sInputEvent> events;
    void OnInputEvent(const sInputEvent& event) override { events.push_back(event); }
};

} // namespace

// A scripted player's input goes through the window's own queue: a driven frame reads it
// as a user's, the mouse at the picture point it named (the window twice the picture's
// size), keys in set-1 codes with their text.
TEST(Win32ApplicationTest, InjectedInputArrivesThroughTheQueueOnADrivenFrame)
{
    cOwnApplication app(cOwnApplication::eWindow::Own);
    app->SetWindowMode(0, 0, 640, 480, false);
    // At this scale the picture point 100,50 lies at 200,100 in the window, and reading it back
    // must halve it again.
    app->GetWindow()->SetPictureSize(320, 240);
    cRecorder recorder;
    app->SetLeftButtonCallbacks(MakeDelegate(&recorder, &cRecorder::OnDown), cDelegateRef());
    cInputRecorder input;
    // The listener is global, and input is a local: the previous one has to be put back before
    // this function ends.
    cInputEventListener* previous = GetInputEventListener();
    SetInputEventListener(&input);
    struct cIdle : cApplicationClient
    {
        bool IsReady() override { return true; }
        bool Update(float) override { return true; }
        int Render() override { return 0; }
    } client;
    app->BeginDriven(&client);
    // Runs frames until the queue is empty, so that events from opening and resizing the window
    // are used up. Whatever they recorded is cleared afterwards, leaving only the injected input
    // to check.
    while (app->DriveFrame(1.0f / 30.0f, false) && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
    }
    input.events.clear();

    const cPlatformWindow& window = *app->GetWindow();
    InjectMouseMove(window, 100, 50);
    InjectLeftButton(window, 100, 50, true);
    EXPECT_TRUE(InjectKey(window, 0x1E, true)); // A
    InjectText(window, "A");
    // Code 0 stands for no key and is refused. It must queue nothing either, which the count of
    // four events below confirms.
    EXPECT_FALSE(InjectKey(window, 0, true));
    // A single frame has to read everything injected above.
    EXPECT_TRUE(app->DriveFrame(1.0f / 30.0f, false));
    SetInputEventListener(previous);
    app->EndDriven();

    EXPECT_EQ(app->GetMousePosition().x, 100);
    EXPECT_EQ(app->GetMousePosition().y, 50);
    EXPECT_EQ(recorder.downs, (std::vector<std::pair<int, int>>{{100, 50}}));
    std::vector<eInputEventType> types;
    for (const sInputEvent& event : input.events)
        types.push_back(event.type);
    EXPECT_EQ(types, (std::vector<eInputEventType>{eInputEventType::MouseMotion, eInputEventType::MouseButtonDown,
                                                   eInputEventType::KeyDown, eInputEventType::Text}));
    // Fatal, because the checks below index up to element 3.
    ASSERT_EQ(input.events.size(), 4u);
    EXPECT_TRUE(input.events[1].inside);
    EXPECT_EQ(input.events[2].scanCode, 0x1E);
    EXPECT_EQ(input.events[3].text, "A");
}
