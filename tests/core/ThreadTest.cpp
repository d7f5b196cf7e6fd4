#include "core/Event.h"
#include "core/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// Counts its steps; optionally stops itself or ends its loop after a number of steps,
// or blocks on an event that OnStop signals.
class cCountingThread : public cThread
{
public:
    int stopAfter = -1;  // step number at which Step calls Stop on itself
    int finishAfter = -1; // step number at which Step returns false
    bool blockOnEvent = false;
    int blockMilliseconds = 200;
    std::atomic<int> steps{0};
    std::atomic<int> timedOutWaits{0};
    std::atomic<int> onStopCalls{0};
    std::atomic<int> onExitCalls{0};
    std::atomic<bool> stopSawRunning{false};
    cEvent wake{false, true};

    ~cCountingThread() override { Stop(); }

protected:
    bool Step() override
    {
        // Counted once its own stop is asked for, so that a test seeing the step sees the stop.
        const int step = steps.load() + 1;
        if (step == stopAfter)
            Stop();
        steps = step;
        if (blockOnEvent && !wake.Wait(blockMilliseconds))
            ++timedOutWaits;
        return step != finishAfter;
    }
    void OnStop() override
    {
        ++onStopCalls;
        wake.Set();
    }
    void OnExit() override { ++onExitCalls; }
};

// Generous: a busy machine may leave the worker unscheduled for seconds; the checks after
// the wait fail cleanly when it never got there.
void WaitUntil(const std::atomic<int>& value, int atLeast)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (value.load() < atLeast && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(ThreadTest, StopBeforeResumeRunsOnExitWithoutAnyStep)
{
    cCountingThread thread;
    thread.Stop();
    EXPECT_EQ(thread.steps.load(), 0);
    EXPECT_EQ(thread.onStopCalls.load(), 1);
    EXPECT_EQ(thread.onExitCalls.load(), 1);
    EXPECT_FALSE(thread.IsRunning());
    thread.Stop(); // a second stop does nothing
    EXPECT_EQ(thread.onStopCalls.load(), 1);
}

TEST(ThreadTest, StepReturningFalseEndsTheLoopAndLaterStopStillCallsOnStop)
{
    cCountingThread thread;
    thread.finishAfter = 1;
    thread.Resume();
    WaitUntil(thread.onExitCalls, 1);
    EXPECT_EQ(thread.steps.load(), 1);
    thread.Stop();
    EXPECT_EQ(thread.onStopCalls.load(), 1);
    EXPECT_EQ(thread.onExitCalls.load(), 1);
}

TEST(ThreadTest, StopFromInsideStepEndsAfterThatStep)
{
    auto* thread = new cCountingThread;
    thread->stopAfter = 3;
    thread->Resume();
    WaitUntil(thread->onExitCalls, 1);
    EXPECT_EQ(thread->steps.load(), 3);
    EXPECT_TRUE(thread->IsStopRequested());
    // The self-stop neither called OnStop nor let go of the thread; deleting waits and joins.
    EXPECT_EQ(thread->onStopCalls.load(), 0);
    delete thread;
}

TEST(ThreadTest, StopAfterTheWorkerStoppedItselfStillWaitsForItsEnd)
{
    cCountingThread thread;
    thread.stopAfter = 1;
    thread.blockOnEvent = true; // the step goes on for a while after its own stop
    thread.Resume();
    WaitUntil(thread.steps, 1);
    ASSERT_TRUE(thread.IsStopRequested());
    thread.Stop();
    EXPECT_EQ(thread.onExitCalls.load(), 1);
    EXPECT_FALSE(thread.IsRunning());
}

TEST(ThreadTest, StopFromSeveralThreadsAtOnceJoinsOnceAndEveryCallerWaitsForTheEnd)
{
    cCountingThread thread;
    thread.blockOnEvent = true;
    thread.Resume();
    WaitUntil(thread.steps, 1);
    constexpr int kCallers = 4;
    std::atomic<int> ready{0};
    std::atomic<int> endedBeforeReturn{0};
    std::vector<std::thread> callers;
    for (int i = 0; i < kCallers; ++i)
        callers.emplace_back([&] {
            ++ready;
            while (ready.load() < kCallers)
                std::this_thread::yield();
            thread.Stop();
            if (thread.onExitCalls.load() == 1 && !thread.IsRunning())
                ++endedBeforeReturn;
        });
    for (std::thread& caller : callers)
        caller.join();
    EXPECT_EQ(endedBeforeReturn.load(), kCallers);
    EXPECT_EQ(thread.onStopCalls.load(), 1);
    EXPECT_EQ(thread.onExitCalls.load(), 1);
}

TEST(ThreadTest, StopWakesAWorkerBlockedOnItsEvent)
{
    cCountingThread thread;
    thread.blockOnEvent = true;
    // Far longer than any stop takes: a wait that runs out was not woken.
    thread.blockMilliseconds = 60000;
    thread.Resume();
    WaitUntil(thread.steps, 1);
    thread.Stop();
    EXPECT_EQ(thread.timedOutWaits.load(), 0);
    EXPECT_EQ(thread.onExitCalls.load(), 1);
    EXPECT_FALSE(thread.IsRunning());
}

TEST(ThreadTest, StopAllThreadsStopsEveryListedWorkerAndEmptiesTheList)
{
    StopAllThreads(); // nothing listed: nothing happens
    const int before = ThreadCount();
    {
        cCountingThread running;
        cCountingThread suspended;
        cCountingThread selfStopped;
        selfStopped.stopAfter = 1;
        running.Resume();
        selfStopped.Resume();
        EXPECT_EQ(ThreadCount(), before + 3);
        StopAllThreads();
        EXPECT_EQ(ThreadCount(), 0);
        for (cCountingThread* thread : {&running, &suspended, &selfStopped}) {
            EXPECT_EQ(thread->onExitCalls.load(), 1);
            EXPECT_FALSE(thread->IsRunning());
        }
        EXPECT_EQ(suspended.steps.load(), 0);
        // Destroying them afterwards neither waits nor stops them again.
    }
    EXPECT_EQ(ThreadCount(), 0);
}

TEST(ThreadTest, DestroyingANeverResumedWorkerFinishesIt)
{
    const int before = ThreadCount();
    auto* thread = new cCountingThread;
    EXPECT_EQ(ThreadCount(), before + 1);
    delete thread;
    EXPECT_EQ(ThreadCount(), before);
}

// Deletes itself from its first step, which then asks for more steps; tells when its
// thread has ended, which is after the loop has done whatever it does next.
class cSelfDeletingThread : public cThread
{
public:
    explicit cSelfDeletingThread(std::atomic<int>* threadsEnded) : m_threadsEnded(threadsEnded) {}

protected:
    bool Step() override
    {
        thread_local sThreadEndSignal signal{m_threadsEnded};
        delete this;
        return true;
    }
    void OnExit() override { ADD_FAILURE() << "OnExit on a deleted worker"; }

private:
    struct sThreadEndSignal
    {
        std::atomic<int>* ended;
        ~sThreadEndSignal() { ++*ended; }
    };
    std::atomic<int>* m_threadsEnded;
};

TEST(ThreadTest, WorkerDeletingItselfUnlistsItselfAndNeverTouchesItsObjectAgain)
{
    const int before = ThreadCount();
    std::atomic<int> threadsEnded{0};
    constexpr int kWorkers = 8;
    for (int i = 0; i < kWorkers; ++i)
        (new cSelfDeletingThread(&threadsEnded))->Resume();
    WaitUntil(threadsEnded, kWorkers);
    EXPECT_EQ(threadsEnded.load(), kWorkers);
    EXPECT_EQ(ThreadCount(), before);
}

TEST(EventTest, AutoResetReleasesOneWaitAndClears)
{
    cEvent event(true, true);
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0));
    event.Set();
    EXPECT_TRUE(event.Wait(10));
    EXPECT_FALSE(event.Wait(10));
}

TEST(EventTest, ManualResetStaysSetUntilReset)
{
    cEvent event(false, false);
    EXPECT_FALSE(event.Wait(0));
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.Wait(0));
    event.Reset();
    EXPECT_FALSE(event.Wait(0));
}

TEST(EventTest, TimedWaitTimesOutAndWakesOnSetFromAnotherThread)
{
    cEvent event(false, true);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(event.Wait(30));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));

    std::thread setter([&event] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        event.Set();
    });
    EXPECT_TRUE(event.Wait(cEvent::kInfinite));
    setter.join();
}

} // namespace
