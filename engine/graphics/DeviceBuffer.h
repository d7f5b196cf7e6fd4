// What vertex and index buffers share: a count in use within a capacity that
// grows with slack, the dynamic switch (default pool and a place on the
// device-resource list) or the managed pool, range locks, the remembered
// binding, and the release and re-creation around a device reset.
#pragma once

#include "graphics/DeviceResource.h"

#include <atomic>
#include <cstdint>

class cGfxBuffer;
class cGfxDevice;
class cDeviceBuffer;

// The buffer of a kind that the device has bound. Set and cleared by the render thread;
// a buffer destroyed on the loading thread clears it too when it is the one.
using cBufferBinding = std::atomic<const cDeviceBuffer*>;

class cDeviceBuffer : public cDeviceResource
{
public:
    // Lock flags of the engine.
    enum : uint32_t
    {
        LOCK_READONLY = 1,
        LOCK_DISCARD = 2,  // honoured on dynamic buffers only
    };

    ~cDeviceBuffer() override;

    void SetCapacity(uint32_t capacity);
    void SetCount(uint32_t count);
    void Unlock();
    // The buffer is dropped either way, so the owner refills it.
    void SetDynamic(bool dynamic);

    uint32_t GetCount() const { return m_count; }
    uint32_t GetCapacity() const { return m_capacity; }
    bool IsDynamic() const { return m_dynamic; }
    bool HasBuffer() const { return m_buffer != nullptr; }

    void OnLostDevice() override;
    void OnResetDevice() override;

protected:
    // bound: where this kind of buffer remembers the one the device has bound.
    cDeviceBuffer(cBufferBinding& bound, uint32_t elementSize, const char* lockFailure);

    // Makes the device buffer of the given size with the usage and pool chosen.
    virtual cGfxBuffer* CreateDeviceBuffer(cGfxDevice& device, uint32_t bytes, uint32_t usage, uint32_t pool) = 0;

    // n 0 means up to the count; null for an empty range or a failed lock.
    void* LockRange(uint32_t first, uint32_t n, uint32_t flags);
    // count = n, then the n elements are copied in through a lock with the flags.
    void Fill(const void* data, uint32_t n, uint32_t flags);
    // The device to bind on, or null when this buffer is bound already.
    cGfxDevice* TakeBinding();
    // Releases the buffer; capacity and count become 0.
    void DropBuffer();
    void SetElementSize(uint32_t size) { m_elementSize = size; }
    uint32_t GetElementSize() const { return m_elementSize; }
    cGfxBuffer* GetBuffer() const { return m_buffer; }
    void ClearCount() { m_count = 0; }
    static uint32_t GrownCapacity(uint32_t count) { return count + count / 10 + 2; }

private:
    void CreateBuffer();
    void ReleaseBuffer();
    void DropBinding();

    cBufferBinding& m_bound;
    const char* m_lockFailure;
    cGfxBuffer* m_buffer = nullptr;
    uint32_t m_count = 0;
    uint32_t m_capacity = 0;
    uint32_t m_elementSize;
    bool m_dynamic = false;
};
