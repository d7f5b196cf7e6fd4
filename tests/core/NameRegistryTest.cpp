#include "core/NameRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// A registry of its own per test (the process-wide one is shared by every test);
// like every singleton it is destroyed at exit.
cNameRegistry& FreshRegistry()
{
    return *new cNameRegistry();
}

constexpr int32_t kFirst = cNameRegistry::kReservedIds;

TEST(NameRegistryTest, NamesAreNumberedByFirstUsePastTheReservedIds)
{
    cNameRegistry& registry = FreshRegistry();
    EXPECT_EQ(registry.GetId("alpha"), kFirst);
    EXPECT_EQ(registry.GetId("beta"), kFirst + 1);
    EXPECT_EQ(registry.GetId("alpha"), kFirst);
    EXPECT_EQ(registry.GetId("Alpha"), kFirst + 2); // case-sensitive
    EXPECT_EQ(registry.Count(), 3);
}

TEST(NameRegistryTest, FixedIdsStickIncludingZeroAndNewNamesNeverShareThem)
{
    cNameRegistry& registry = FreshRegistry();
    const std::vector<std::string> fixed = {"sort",      "visible", "opaque",    "light_rec",
                                            "collision", "shader",  "filter",    "model",
                                            "intensive", "alpha_blend", "on_delete", "on_input"};
    // Names numbered before the ids are fixed keep clear of them.
    for (int i = 0; i < 20; ++i)
        EXPECT_GE(registry.GetId("early" + std::to_string(i)), kFirst);
    for (size_t i = 0; i < fixed.size(); ++i)
        EXPECT_TRUE(registry.SetId(fixed[i], static_cast<int32_t>(i)));
    std::set<int32_t> ids;
    for (size_t i = 0; i < fixed.size(); ++i) {
        EXPECT_EQ(registry.GetId(fixed[i]), static_cast<int32_t>(i)) << fixed[i];
        ids.insert(static_cast<int32_t>(i));
    }
    // Fresh names pass over every fixed id.
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(ids.insert(registry.GetId("name" + std::to_string(i))).second);
    EXPECT_EQ(registry.GetId("sort"), 0);
}

TEST(NameRegistryTest, FixingAnIdThatIsHeldIsReportedAndSkippedByNewNames)
{
    cNameRegistry& registry = FreshRegistry();
    EXPECT_EQ(registry.GetId("early"), kFirst);
    EXPECT_EQ(registry.GetId("second"), kFirst + 1);
    EXPECT_FALSE(registry.SetId("visible", kFirst + 1)); // held by "second"
    EXPECT_EQ(registry.GetId("visible"), kFirst + 1);
    EXPECT_TRUE(registry.SetId("renamed", kFirst + 3));
    EXPECT_TRUE(registry.SetId("second", kFirst + 1)); // unchanged
    // The next id past the held ones.
    EXPECT_EQ(registry.GetId("late"), kFirst + 2);
    // Re-fixing a name leaves its old id retired.
    EXPECT_TRUE(registry.SetId("early", 40));
    EXPECT_EQ(registry.GetId("early"), 40);
    EXPECT_EQ(registry.GetId("later"), kFirst + 4);
}

TEST(NameRegistryTest, LookupsOnSeveralThreadsAgreeOnEveryId)
{
    cNameRegistry& registry = FreshRegistry();
    constexpr int kNames = 2000;
    std::vector<int32_t> first(kNames), second(kNames);
    auto work = [&registry](std::vector<int32_t>& ids, bool reverse) {
        for (int i = 0; i < kNames; ++i) {
            const int n = reverse ? kNames - 1 - i : i;
            ids[n] = registry.GetId("n" + std::to_string(n));
        }
    };
    std::thread a(work, std::ref(first), false);
    std::thread b(work, std::ref(second), true);
    a.join();
    b.join();
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::set<int32_t>(first.begin(), first.end()).size(), size_t(kNames));
    EXPECT_EQ(registry.Count(), kNames);
}

} // namespace
