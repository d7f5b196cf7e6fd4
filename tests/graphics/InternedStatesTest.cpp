#include "graphics/InternedStates.h"
#include "graphics/SamplerDesc.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

cSamplerDesc Sampler(uint32_t n)
{
    cSamplerDesc description;
    description.addressU = n % 7;
    description.addressV = n / 7;
    description.filter = n % 3;
    return description;
}

// More values than the table read without a lock, asked by threads in opposite orders:
// every thread must be given the one object of each value.
TEST(InternedStatesThreadTest, OneObjectPerValueAcrossThreadsAndPastTheLockFreeTable)
{
    constexpr uint32_t kValues = 100;
    constexpr int kThreads = 4;
    cInternedStates<cSamplerDesc> states;
    std::vector<std::vector<const cSamplerDesc*>> given(kThreads, std::vector<const cSamplerDesc*>(kValues));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (uint32_t i = 0; i < kValues; ++i) {
                const uint32_t n = t % 2 ? kValues - 1 - i : i;
                given[t][n] = states.Intern(Sampler(n));
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (uint32_t n = 0; n < kValues; ++n) {
        ASSERT_NE(given[0][n], nullptr);
        EXPECT_EQ(given[0][n]->Key(), Sampler(n).Key());
        for (int t = 1; t < kThreads; ++t)
            EXPECT_EQ(given[t][n], given[0][n]) << "value " << n << ", thread " << t;
        EXPECT_EQ(states.Intern(Sampler(n)), given[0][n]);
    }
}

}  // namespace
