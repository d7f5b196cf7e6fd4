#include "core/Random.h"

#include <atomic>
#include <ctime>

namespace {

// The classic linear congruential generator with a 15-bit output, so sequences
// have the same statistics as the original platform's rand. Atomic because the
// loading thread draws numbers too.
std::atomic<uint32_t> g_state{1};

} // namespace

int Random()
{
    uint32_t state = g_state.load(std::memory_order_relaxed);
    uint32_t next = 0;
    do {
        next = state * 214013u + 2531011u;
    } while (!g_state.compare_exchange_weak(state, next, std::memory_order_relaxed));
    return static_cast<int>((next >> 16) & 0x7FFFu);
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
