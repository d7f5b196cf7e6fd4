#include "screens/BuildingShopHost.h"

#include <atomic>

namespace {

// Set on the loader, read by the pages on the main thread.
std::atomic<iBuildingScreenHost*> g_currentScreen{nullptr};

} // namespace

iBuildingScreenHost* CurrentBuildingScreen()
{
    return g_currentScreen.load(std::memory_order_acquire);
}

void SetCurrentBuildingScreen(iBuildingScreenHost* screen)
{
    g_currentScreen.store(screen, std::memory_order_release);
}
