/*
 * Checks the application's frame timing, message loop, driven frames and activation listeners
 * without a real window, clock or delay. A test hands a fake client to Run or BeginDriven; the
 * loop then pulls events from a scripted source and calls the client, and the fakes record steps,
 * renders, idles, waits and sleeps for the assertions. Time is a plain number that moves only when
 * a test sets it, a sleep is requested or a timed client draws. Timing tests replace the message
 * loop with a lambda, so they can call Tick with exact clock values while Run is in progress.
 */
#include "app/Application.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace {

// Events in queued are delivered by polling at once; those in onWait are released one per
// WaitEvent, so a test can place an event after the moment the loop runs dry. Waiting returns
// immediately even when nothing is left to release.
class cFakeEvents : public cWindowEventSource
{
public:
    bool PollEvent(sWindowEvent& event) override
    {
        if (queued.empty())
            return false;
        event = queued.front();
        queued.pop_front();
        return true;
    }
    void WaitEvent() override
    {
        ++waits;
        if (!onWait.empty()) {
            queued.push_back(onWait.front());
            onWait.pop_front();
        }
    }
    std::deque<sWindowEvent> queued;
    std::deque<sWindowEvent> onWait;
    int waits = 0;
};

class cFakeClient : public cApplicationClient
{
public:
    bool IsReady() override { return ready; }
    bool Update(float dt) override
    {
        steps.push_back(dt);
        // The countdown is what ends a loop: with updatesLeft at 1 the first update already
        // returns false, with 2 the second does, and later ones go on returning false.
        return --updatesLeft > 0;
    }
    void Idle() override { ++idles; }
    int Render() override { return ++renders; }

    bool ready = true;
    int updatesLeft = 1000;
    std::vector<float> steps;
    int idles = 0;
    int renders = 0;
};

class cTestApplication : public cApplication
{
public:
    double Now() override { return clock; }
    void SleepFor(double seconds) override
    {
        sleeps.push_back(seconds);
        // A sleep lasts exactly as long as requested, so the loop sees the time pass and the
        // schedule stays exact.
        clock += seconds;
    }
    // An empty function selects the real message loop, fed by the fake events.
    int RunLoop() override { return loop ? loop() : RunMessageLoop(events); }
    cWindowEventSource* EventSource() override { return &events; }
    void OnLoopEnded() override { ++loopEnds; }
    void HandleEvent(const sWindowEvent& event) override
    {
        if (event.type == eWindowEventType::Activate)
            SetActive(true);
        else if (event.type == eWindowEventType::Deactivate)
            SetActive(false);
    }
    double clock = 0.0;
    std::vector<double> sleeps;
    cFakeEvents events;
    std::function<int()> loop;
    int loopEnds = 0;
};

sWindowEvent WindowEventOf(eWindowEventType type)
{
    sWindowEvent event;
    event.type = type;
    return event;
}

// The rows run in order on one application, so each depends on the last time left by the row
// before. At 10.5 the difference is 0.484, cut to 0.1; at 9.9 it is negative, so the step is 0 and
// the last time stays 10.5; 10.55 then gives 0.05 rather than 0.65.
TEST(FrameStepTest, CarryClampAndNegativeSteps)
{
    struct Step
    {
        double clock;
        float dt;
        double last;
        double carry;
    };
    const Step steps[] = {
        {10.0, 0.0f, 10.0, 0.0},        // the first step after start sees no time
        {10.016, 0.016f, 10.016, 0.0},  // carries its rounding loss (checked below)
        {10.5, 0.1f, 10.5, 0.0},        // cut to exactly 0.1, the excess dropped
        {9.9, 0.0f, 10.5, 0.0},         // the clock is never moved back
        {10.55, 0.05f, 10.55, 0.0},
    };
    cTestApplication app;
    cFakeClient client;
    app.loop = [&] {
        for (size_t i = 0; i < std::size(steps); ++i) {
            app.Tick(steps[i].clock);
            EXPECT_EQ(client.steps.back(), steps[i].dt) << "step " << i;
            EXPECT_DOUBLE_EQ(app.LastTime(), steps[i].last) << "step " << i;
            if (i == 1) {
                // The loss from rounding 0.016 to float is about 7.6e-10, so the tolerance has to
                // be far smaller to tell a kept carry from a dropped one.
                EXPECT_NEAR(app.Carry(), (10.016 - 10.0) - static_cast<double>(0.016f), 1e-12);
            } else if (i != 4) {
                // Step 4 is skipped because 0.05 leaves a rounding loss as well; the table's 0.0
                // is not compared there.
                EXPECT_EQ(app.Carry(), steps[i].carry) << "step " << i;
            }
        }
        return 0;
    };
    app.Run(&client);
    // Shows that the lambda really ran, since its own expectations would pass unnoticed if it were
    // never called.
    EXPECT_EQ(client.steps.size(), std::size(steps));
}

TEST(FrameStepTest, NegativeStepKeepsTheCarry)
{
    cTestApplication app;
    cFakeClient client;
    app.loop = [&] {
        app.Tick(1.0);
        app.Tick(1.0 + 0.016);
        const double carry = app.Carry();
        // Without a nonzero carry here, the later equality could not tell a kept carry from a
        // reset one.
        EXPECT_NE(carry, 0.0);
        app.Tick(0.5);
        EXPECT_EQ(client.steps.back(), 0.0f);
        EXPECT_EQ(app.Carry(), carry);
        EXPECT_DOUBLE_EQ(app.LastTime(), 1.016);
        return 0;
    };
    app.Run(&client);
}

TEST(FrameStepTest, DifferenceRoundingToTheLimitIsClamped)
{
    cTestApplication app;
    cFakeClient client;
    const double almost = 0.0999999995; // rounds to 0.1f in single precision
    ASSERT_EQ(static_cast<float>(almost), 0.1f);
    app.loop = [&] {
        app.Tick(1.0);
        app.Tick(1.0 + almost);
        EXPECT_EQ(client.steps.back(), 0.1f);
        // The limit has to be tested on the rounded step. Taken as an ordinary step, this one
        // would leave a carry of about -2e-9, because 0.1f is really about 0.1000000015.
        EXPECT_EQ(app.Carry(), 0.0);
        return 0;
    };
    app.Run(&client);
}

TEST(FrameStepTest, ActivationChangeResynchronisesTheClock)
{
    cTestApplication app;
    cFakeClient client;
    app.loop = [&] {
        app.Tick(5.0);
        app.Tick(5.05);
        EXPECT_FLOAT_EQ(client.steps.back(), 0.05f);
        app.SetActive(false);
        app.SetActive(true);
        app.Tick(35.0); // thirty seconds away never reach the game
        // Zero, not 0.1: the change of activation restarts the timing, where a merely clamped gap
        // of 29.95 seconds would still give a step of 0.1.
        EXPECT_EQ(client.steps.back(), 0.0f);
        app.Tick(35.02);
        EXPECT_FLOAT_EQ(client.steps.back(), 0.02f);
        return 0;
    };
    app.Run(&client);
}

TEST(MessageLoopTest, InactiveWindowIdlesAndWaits)
{
    cTestApplication app;
    cFakeClient client;
    client.updatesLeft = 1;
    app.events.queued.push_back(WindowEventOf(eWindowEventType::Deactivate));
    app.events.onWait.push_back(WindowEventOf(eWindowEventType::Activate));
    app.Run(&client);
    EXPECT_EQ(client.idles, 1);
    EXPECT_EQ(client.renders, 2); // the idle step renders when ready, then one frame
    EXPECT_EQ(app.events.waits, 1);
    // The idle pass makes no update. The single one comes after the wait releases the activation,
    // and its false result ends the run.
    EXPECT_EQ(client.steps, std::vector<float>{0.0f});
}

TEST(MessageLoopTest, FalseUpdateStillRendersThenEnds)
{
    cTestApplication app;
    cFakeClient client;
    client.updatesLeft = 1;
    app.Run(&client);
    EXPECT_EQ(client.steps.size(), 1u);
    EXPECT_EQ(client.renders, 1);
    EXPECT_TRUE(app.IsQuitting());
}

// A caller's frames take its step whatever the clock shows, see the events queued
// before them, draw only when asked, and end with the queue's exit code.
TEST(DrivenFrameTest, CallersStepEventsDrawingAndEnd)
{
    cTestApplication app;
    cFakeClient client;
    // The cap is set so that the empty sleep list below proves that driven frames ignore it.
    app.SetFrameCap(30);
    app.BeginDriven(&client);
    app.clock = 100.0;
    EXPECT_TRUE(app.DriveFrame(1.0f / 30.0f, false));
    app.events.queued.push_back(WindowEventOf(eWindowEventType::Deactivate));
    // The clock jumps forward to 100 and then back to 5, so a step derived from it could not come
    // out as 1/30 both times.
    app.clock = 5.0;
    EXPECT_TRUE(app.DriveFrame(1.0f / 30.0f, true));
    // The deactivation was handled before the frame, yet that frame still updated and drew: a
    // driven frame does not turn into an idle one.
    EXPECT_FALSE(app.IsActive());
    EXPECT_EQ(client.steps, (std::vector<float>{1.0f / 30.0f, 1.0f / 30.0f}));
    EXPECT_EQ(client.renders, 1);
    EXPECT_TRUE(app.sleeps.empty()); // the caller owns the pace

    sWindowEvent end = WindowEventOf(eWindowEventType::Quit);
    end.code = 7;
    app.events.queued.push_back(end);
    EXPECT_FALSE(app.DriveFrame(1.0f / 30.0f, true));
    EXPECT_EQ(client.steps.size(), 2u); // the quit comes before the frame's update
    EXPECT_EQ(app.EndDriven(), 7);
    EXPECT_EQ(app.loopEnds, 1);
}

TEST(DrivenFrameTest, ClientAskingToQuitEndsTheDrive)
{
    cTestApplication app;
    cFakeClient client;
    client.updatesLeft = 2;
    app.BeginDriven(&client);
    EXPECT_TRUE(app.DriveFrame(0.5f, false));
    EXPECT_FALSE(app.DriveFrame(0.5f, true));
    // This differs from the message loop, which still renders after an update returns false.
    EXPECT_EQ(client.renders, 0); // no drawing after the quit was asked for
    EXPECT_FALSE(app.DriveFrame(0.5f, true));
    // The third call returned false without reaching the client again.
    EXPECT_EQ(client.steps.size(), 2u);
    EXPECT_EQ(app.EndDriven(), 0);
}

// Each frame's drawing takes the next of the given times on the application's clock.
class cTimedClient : public cFakeClient
{
public:
    // The clock is held by reference, so the application must outlive this client. The update
    // budget equals the number of frame times, which ends the run after the last of them.
    cTimedClient(double& clock, std::vector<double> frameTimes) : m_clock(clock), m_frameTimes(std::move(frameTimes))
    {
        updatesLeft = int(m_frameTimes.size());
    }
    int Render() override
    {
        // The index is read before the base class counts the render, so the first drawing takes
        // entry 0. The list must not be empty.
        m_clock += m_frameTimes[size_t(renders) % m_frameTimes.size()];
        return cFakeClient::Render();
    }

private:
    double& m_clock;
    std::vector<double> m_frameTimes;
};

TEST(MessageLoopTest, FrameCapSleepsOutEarlyFramesOnly)
{
    // A cap of 50 gives 0.020 per frame, so 0.005 of drawing leaves 0.015 to sleep. In the first
    // row frames start at 0, 0.020 and 0.040; the third draws until 0.070, past 0.060, so the
    // fourth starts without a sleep. No sleep follows the last frame.
    struct
    {
        int cap;
        std::vector<double> frameTimes;
        std::vector<double> sleeps;
    } cases[] = {
        // The first frame starts the schedule; an overrun restarts it without a sleep.
        {50, {0.005, 0.005, 0.030, 0.005}, {0.015, 0.015}},
        {50, {0.005, 0.005, 0.005}, {0.015, 0.015}},
        {0, {0.005, 0.005, 0.005}, {}},
    };
    for (const auto& c : cases) {
        cTestApplication app;
        app.SetFrameCap(c.cap);
        cTimedClient client(app.clock, c.frameTimes);
        app.Run(&client);
        // Stops here on a mismatch because the loop below indexes both lists by the expected size.
        ASSERT_EQ(app.sleeps.size(), c.sleeps.size()) << c.cap;
        for (size_t i = 0; i < c.sleeps.size(); ++i)
            EXPECT_NEAR(app.sleeps[i], c.sleeps[i], 1e-9) << i;
        // The clock rules are untouched: a step is the time since the last one.
        EXPECT_EQ(client.steps.size(), c.frameTimes.size());
    }
}

struct ReactivationCase
{
    int readyAfterNotices; // -1: never
    int expectedNotices;
    bool expectTick;
};

class ReactivationTest : public ::testing::TestWithParam<ReactivationCase>
{
};

TEST_P(ReactivationTest, RenewedNoticesThenGiveUp)
{
    const ReactivationCase c = GetParam();
    cTestApplication app;
    cFakeClient client;
    client.ready = false;
    client.updatesLeft = 1;
    int notices = 0;
    struct cNoticeCounter
    {
        // A local struct cannot reach the test's local variables, so it is given pointers to them.
        int* notices;
        cFakeClient* client;
        int readyAfter;
        void OnActive(bool active)
        {
            if (!active)
                return;
            ++*notices;
            // The activation itself counts as the first notice, hence the strict comparison. With
            // readyAfter 1, notice 1 is not enough and the renewed notice 2 makes the client
            // ready; with 0 the activation suffices. With -1 the run ends after three renewed
            // notices without a step.
            if (readyAfter >= 0 && *notices > readyAfter)
                client->ready = true;
        }
    } counter{&notices, &client, c.readyAfterNotices};
    app.events.queued.push_back(WindowEventOf(eWindowEventType::Deactivate));
    app.events.onWait.push_back(WindowEventOf(eWindowEventType::Activate));
    app.AddListener(MakeDelegate(&counter, &cNoticeCounter::OnActive));
    app.Run(&client);
    // One notice comes from the activation itself, the rest are renewed notices.
    EXPECT_EQ(notices - 1, c.expectedNotices);
    EXPECT_EQ(!client.steps.empty(), c.expectTick);
}

INSTANTIATE_TEST_SUITE_P(Table, ReactivationTest,
                         ::testing::Values(ReactivationCase{-1, 3, false}, ReactivationCase{1, 1, true},
                                           ReactivationCase{0, 0, true}));

TEST(ListenerTest, AddIsUniqueAndRemoveTakesTheFirstEqual)
{
    cTestApplication app;
    std::vector<int> calls;
    struct cTarget
    {
        std::vector<int>* calls;
        int id;
        void OnActive(bool) { calls->push_back(id); }
    } a{&calls, 1}, b{&calls, 2};
    app.AddListener(MakeDelegate(&a, &cTarget::OnActive));
    app.AddListener(MakeDelegate(&a, &cTarget::OnActive));
    app.AddListener(MakeDelegate(&b, &cTarget::OnActive));
    // Called directly, NotifyActive reaches the listeners even outside Run, in the order they were
    // added; the doubled one is called once.
    app.NotifyActive(true);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // A newly made delegate for the same object and method equals the stored one, so callers need
    // not keep the original to remove it.
    app.RemoveListener(MakeDelegate(&a, &cTarget::OnActive));
    calls.clear();
    app.NotifyActive(false);
    EXPECT_EQ(calls, (std::vector<int>{2}));
    // SetActive outside Run changes the state but tells nobody.
    calls.clear();
    app.SetActive(true);
    EXPECT_TRUE(calls.empty());
}

} // namespace
