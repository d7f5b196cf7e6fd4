/*
 * Reads the calling thread's own CPU clock, so compare values from one thread.
 */
#include "platform/ThreadClock.h"

#include <ctime>

int64_t ThreadCpuNanoseconds()
{
    timespec now{};
    if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0)
        return 0;
    return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}
