#include "sim/UnlockFlags.h"

namespace {

// Main thread only, like the record that sets it.
const cUnlockFlags* g_currentUnlockFlags = nullptr;

} // namespace

void SetCurrentUnlockFlags(const cUnlockFlags* flags)
{
    g_currentUnlockFlags = flags;
}

const cUnlockFlags* GetCurrentUnlockFlags()
{
    return g_currentUnlockFlags;
}

bool IsUnlocked(const std::string& name)
{
    if (!g_currentUnlockFlags)
        return true;
    return g_currentUnlockFlags->FindUnlockFlag(name).value_or(true);
}
