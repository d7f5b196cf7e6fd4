// The record's versioned maps: a new version exactly when a key comes or goes.
#include "sim/VersionedMap.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(VersionedMapTest, TheVersionChangesExactlyWhenAKeyComesOrGoes)
{
    using Flags = cVersionedMap<bool>;
    // Writing a value of a listed key keeps the version, whichever way it is reached. Assigning a
    // whole map gives a new one even when the keys are the same, since the keys are replaced
    // without being compared.
    const struct
    {
        const char* label;
        std::function<void(Flags&)> change;
        bool newVersion;
    } cases[] = {
        {"a value written through []", [](Flags& f) { f["a"] = false; }, false},
        {"a value written through at", [](Flags& f) { f.at("a") = false; }, false},
        {"a value written through find", [](Flags& f) { f.find("a")->second = false; }, false},
        {"try_emplace of a listed key", [](Flags& f) { f.try_emplace("a", false); }, false},
        {"erase of an unlisted key", [](Flags& f) { f.erase("zz"); }, false},
        {"a key added through []", [](Flags& f) { f["c"] = true; }, true},
        {"a key added through try_emplace", [](Flags& f) { f.try_emplace("c", true); }, true},
        {"a key added through insert_or_assign", [](Flags& f) { f.insert_or_assign("c", true); }, true},
        {"a key erased", [](Flags& f) { f.erase("a"); }, true},
        {"a key erased at its place", [](Flags& f) { f.erase(f.find("a")); }, true},
        {"cleared", [](Flags& f) { f.clear(); }, true},
        {"the same keys assigned", [](Flags& f) { f = {{"a", true}, {"b", false}}; }, true},
        {"another map assigned", [](Flags& f) { f = Flags{{"a", true}}; }, true},
    };
    for (const auto& c : cases) {
        // Every row starts from its own map with the keys "a" and "b", so no change carries over.
        Flags flags{{"a", true}, {"b", false}};
        const uint64_t before = flags.Version();
        c.change(flags);
        // Only a difference is asked for, not a larger number.
        EXPECT_EQ(flags.Version() != before, c.newVersion) << c.label;
    }
}

// Versions are unique across maps, even of different value types, so an equal version cannot come
// from another map.
TEST(VersionedMapTest, NoTwoMapsShowTheSameVersion)
{
    cVersionedMap<bool> first{{"a", true}};
    cVersionedMap<int> second;
    const cVersionedMap<bool> copy = first;
    cVersionedMap<bool> moved = std::move(first);
    EXPECT_NE(copy.Version(), moved.Version());
    // The moved-from map is read on purpose: its keys have left, so its version must change as
    // well.
    EXPECT_NE(first.Version(), moved.Version()) << "the map moved from has changed too";
    EXPECT_NE(uint64_t(second.Version()), copy.Version());
    // Equality looks at the contents and ignores the version, which differs here.
    EXPECT_EQ(copy, moved);
}

} // namespace
