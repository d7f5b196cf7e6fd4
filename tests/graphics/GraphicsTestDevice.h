// A real device on an offscreen window, registered as the process's graphics device.
#pragma once

#include "graphics/GraphicsDevice.h"
#include "platform/GfxTestDevice.h"

class cGraphicsTestDevice : public cGfxTestDevice
{
protected:
    void SetUp() override
    {
        cGfxTestDevice::SetUp();
        SetGraphicsDevice(m_device);
    }
    void TearDown() override
    {
        SetGraphicsDevice(nullptr);
        cGfxTestDevice::TearDown();
    }
    uint64_t Calls() const { return m_device->GetStateCallCount(); }
};
