// The engine's index buffer of 16-bit indices.
#pragma once

#include "graphics/DeviceBuffer.h"

#include <cstdint>

class cDirectXIndexBuffer : public cDeviceBuffer
{
public:
    cDirectXIndexBuffer();

    // n 0 means up to the count; null for an empty range or a failed lock.
    uint16_t* Lock(uint32_t first, uint32_t n, uint32_t flags)
    {
        return static_cast<uint16_t*>(LockRange(first, n, flags));
    }
    // Sizes the buffer to exactly n indices.
    void Assign(const uint16_t* indices, uint32_t n);
    void Bind();

    static void ForgetBinding();

private:
    cGfxBuffer* CreateDeviceBuffer(cGfxDevice& device, uint32_t bytes, uint32_t usage, uint32_t pool) override;
};
