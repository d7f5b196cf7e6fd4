#include "core/Random.h"

#include <ctime>

namespace {

// The classic linear congruential generator with a 15-bit output, so sequences
// have the same statistics as the original platform's rand.
uint32_t g_state = 1;

} // namespace

int Random()
{
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7FFFu);
}

float RandomUnit()
{
    return static_cast<float>(Random()) / static_cast<float>(kRandomMax);
}

float RandomRange(float low, float high)
{
    if (low >= high)
        return low;
    return low + RandomUnit() * (high - low);
}

void RandomSeed()
{
    RandomSeedWith(static_cast<uint32_t>(std::time(nullptr)));
}

void RandomSeedWith(uint32_t seed)
{
    g_state = seed;
}
