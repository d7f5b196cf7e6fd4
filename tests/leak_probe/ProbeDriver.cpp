// A stand-in for a GL driver library, built as "leak_probe_dri.so": it loses a block of its
// own, and calls back into the program as a driver calls a GL debug callback.
#include "ProbeDriver.h"

#include <cstdlib>

namespace {

void* volatile g_block = nullptr;

} // namespace

void ProbeDriverLosesABlock()
{
    g_block = std::malloc(kProbeDriversBlock);
    g_block = nullptr;
}

void ProbeDriverCallsBack(void (*callback)())
{
    callback();
    // Not a tail call: the driver's frame stays below the callback's.
    g_block = nullptr;
}
