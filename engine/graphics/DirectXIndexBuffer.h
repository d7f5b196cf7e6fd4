// The engine's index buffer of 16-bit indices.
#pragma once

#include "graphics/DeviceResource.h"

#include <cstdint>

class cGfxIndexBuffer;

class cDirectXIndexBuffer : public cDeviceResource
{
public:
    enum : uint32_t
    {
        LOCK_READONLY = 1,
        LOCK_DISCARD = 2,  // honoured on dynamic buffers only
    };

    cDirectXIndexBuffer() = default;
    ~cDirectXIndexBuffer() override;

    void SetCapacity(uint32_t capacity);
    void SetCount(uint32_t count);
    // n 0 means up to the count; null for an empty range or a failed lock.
    uint16_t* Lock(uint32_t first, uint32_t n, uint32_t flags);
    void Unlock();
    // Sizes the buffer to exactly n indices.
    void Assign(const uint16_t* indices, uint32_t n);
    void SetDynamic(bool dynamic);
    void Bind();

    uint32_t GetCount() const { return m_count; }
    uint32_t GetCapacity() const { return m_capacity; }
    bool IsDynamic() const { return m_dynamic; }

    static void ForgetBinding();

    void OnLostDevice() override;
    void OnResetDevice() override;

private:
    void CreateBuffer();
    void ReleaseBuffer();

    cGfxIndexBuffer* m_buffer = nullptr;
    uint32_t m_count = 0;
    uint32_t m_capacity = 0;
    bool m_dynamic = false;
};
