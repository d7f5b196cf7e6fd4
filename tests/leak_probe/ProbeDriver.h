#pragma once

#include <cstddef>

// The sizes of the two lost blocks, to tell them apart in the leak report.
constexpr size_t kProbeDriversBlock = 3000;
constexpr size_t kProbeCallbacksBlock = 4096;

void ProbeDriverLosesABlock();
void ProbeDriverCallsBack(void (*callback)());
