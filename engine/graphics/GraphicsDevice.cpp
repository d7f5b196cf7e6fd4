/*
 * Keeps the pointer in an atomic, so threads can read it during a store.
 */
#include "graphics/GraphicsDevice.h"

#include <atomic>

namespace {
std::atomic<cGfxDevice*> g_device{nullptr};
}

cGfxDevice* GetGraphicsDevice()
{
    return g_device.load();
}

void SetGraphicsDevice(cGfxDevice* device)
{
    g_device.store(device);
}
