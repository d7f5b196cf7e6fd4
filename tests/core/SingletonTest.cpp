/*
 * Checks how long shared objects live. Singletons are listed as they are constructed and torn down
 * newest first; Instance makes the object on first use, once even when threads race for it, and
 * again after it was destroyed. Counted references delete their object when the last one lets go.
 * Counters and a list kept outside the objects record what happened, since the objects are gone by
 * the time of the checks.
 */
#include "core/CountedRef.h"
#include "core/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Names in order of destruction, appended by the destructors.
std::vector<std::string> g_destroyed;

// Singletons made by the test directly, so that each test owns fresh instances.
struct cNamedSingleton : SingletoneBase
{
    explicit cNamedSingleton(std::string name, bool spawnInDestructor = false)
        : m_name(std::move(name)), m_spawn(spawnInDestructor)
    {
    }
    ~cNamedSingleton() override
    {
        g_destroyed.push_back(m_name);
        // The late object keeps the default of not spawning, so the chain ends after one.
        if (m_spawn)
            new cNamedSingleton(m_name + "-late");
    }
    std::string m_name;
    bool m_spawn;
};

// Teardown destroys every singleton of the process: run it in a child so the test
// binary's own singletons stay alive.
void RunTeardownScenario()
{
    DestroyAllSingletons();
    // Drops whatever the first teardown recorded, leaving just the objects made below.
    g_destroyed.clear();
    new cNamedSingleton("A");
    new cNamedSingleton("B", true);
    new cNamedSingleton("C");
    DestroyAllSingletons();
    // B-late is created while B is being destroyed, which makes it newer than A, so it goes before
    // A.
    const std::vector<std::string> expected{"C", "B", "B-late", "A"};
    // The exit code carries the result to the parent process, and _Exit leaves without running
    // static destructors or exit handlers.
    std::_Exit(g_destroyed == expected && SingletonCount() == 0 ? 0 : 1);
}

TEST(SingletonDeathTest, TeardownIsNewestFirstAndCatchesLateSingletons)
{
    EXPECT_EXIT(RunTeardownScenario(), ::testing::ExitedWithCode(0), "");
}

// A singleton whose construction takes a while, so that threads asking at once all
// arrive while it is being made.
struct cSlowSingleton : SingletoneBase, cSingleton<cSlowSingleton>
{
    static inline std::atomic<int> constructions{0};
    cSlowSingleton()
    {
        ++constructions;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

TEST(SingletonTest, ThreadsAskingAtOnceShareOneInstance)
{
    constexpr int kThreads = 8;
    std::atomic<bool> go{false};
    std::vector<cSlowSingleton*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            // Holds the threads back until all have been started, so that their calls fall within
            // the 20 ms the construction takes.
            while (!go.load()) {
            }
            // Each thread writes its own element of a vector that is not resized, so no lock is
            // needed.
            seen[i] = cSlowSingleton::Instance();
        });
    }
    go.store(true);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(cSlowSingleton::constructions.load(), 1);
    for (cSlowSingleton* instance : seen)
        EXPECT_EQ(instance, cSlowSingleton::Instance());
    EXPECT_TRUE(cSlowSingleton::Exists());
}

struct cFreshSingleton : SingletoneBase, cSingleton<cFreshSingleton>
{
    int value = 0;
};

TEST(SingletonTest, AnAccessorAfterADestroyMakesAFreshObject)
{
    cFreshSingleton* first = cFreshSingleton::Instance();
    first->value = 7;
    // Counted relative to this number because other singletons may already exist in the process.
    const int registered = SingletonCount();
    DestroySingleton(first);
    EXPECT_FALSE(cFreshSingleton::Exists());
    EXPECT_EQ(SingletonCount(), registered - 1);
    cFreshSingleton* second = cFreshSingleton::Instance(); // the freed one would show 7 to ASan
    EXPECT_EQ(second->value, 0);
    EXPECT_TRUE(cFreshSingleton::Exists());
    EXPECT_EQ(SingletonCount(), registered);
    DestroySingleton(second);
}

struct cCounted
{
    explicit cCounted(int* deletions) : m_deletions(deletions) {}
    virtual ~cCounted() { ++*m_deletions; }
    int* m_deletions;
};

TEST(CountedRefTest, LastReleaseDeletesOnce)
{
    int deletions = 0;
    cCountedRef<cCounted> first(new cCounted(&deletions));
    {
        cCountedRef<cCounted> second = first;
        EXPECT_EQ(first.UseCount(), 2);
        // The explicit release empties the reference, so its destructor at the end of the block
        // must not lower the count again.
        second.Release();
        EXPECT_EQ(second.get(), nullptr);
        second.Release(); // releasing an empty reference does nothing
    }
    EXPECT_EQ(deletions, 0);
    first.Release();
    EXPECT_EQ(deletions, 1);
}

TEST(CountedRefTest, ResetAndSelfAssignment)
{
    int deletions = 0;
    cCountedRef<cCounted> ref(new cCounted(&deletions));
    ref.Reset(nullptr);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(ref.UseCount(), 0);

    ref.Reset(new cCounted(&deletions));
    cCountedRef<cCounted> alias = ref;
    // Both references already share the object, so the count must end at 2, and deletions stays at
    // the 1 from the earlier Reset.
    ref = alias; // same object: nothing is deleted
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(ref.UseCount(), 2);
}

} // namespace
