#include "core/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Draws(uint32_t seed)
{
    RandomSeedWith(seed);
    std::vector<int> draws;
    for (int i = 0; i < 16; ++i)
        draws.push_back(Random());
    return draws;
}

} // namespace

// A caller's seed replays the same game: scripted runs and their pictures depend on it.
TEST(Random, SameSeedSameSequenceInRange)
{
    const std::vector<int> first = Draws(1234);
    EXPECT_EQ(Draws(1234), first);
    EXPECT_NE(Draws(1235), first);
    for (int draw : first) {
        EXPECT_GE(draw, 0);
        EXPECT_LE(draw, kRandomMax);
    }
}
