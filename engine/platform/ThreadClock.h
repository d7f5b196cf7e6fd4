// The processor time the calling thread has used: what a script's call is held to, since
// a busy machine stretches wall-clock time without the script doing more.
#pragma once

#include <cstdint>

// Nanoseconds of processor time used by the calling thread so far; 0 when unknown.
int64_t ThreadCpuNanoseconds();
