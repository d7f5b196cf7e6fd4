// The fuzzing program's leak check against a stand-in driver: the driver loses a block of
// its own, and a callback of this program loses one while the driver calls it. The leak
// report at exit must name the callback's block alone.
#include "DriverLeaks.h"
#include "ProbeDriver.h"

#include <cstdlib>

namespace {

void* volatile g_block = nullptr;

void LoseABlock()
{
    g_block = std::malloc(kProbeCallbacksBlock);
    g_block = nullptr;
}

} // namespace

int main()
{
    LeaveDriverAllocationsOutOfTheLeakCheck();
    ProbeDriverLosesABlock();
    ProbeDriverCallsBack(&LoseABlock);
    return 0;
}
