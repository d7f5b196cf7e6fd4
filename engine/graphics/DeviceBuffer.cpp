/*
 * Manages one device buffer of equal-sized elements, either static in the managed pool or dynamic
 * in the default pool. Capacity is what the device buffer is created for, count is how much of it
 * is in use, and locking is limited to the count. The shared binding slot remembers which buffer
 * object is current, so that a repeated bind can be skipped; it must be cleared whenever the
 * device buffer behind it goes away.
 */
#include "graphics/DeviceBuffer.h"

#include "core/Logger.h"
#include "graphics/GraphicsDevice.h"
#include "platform/gfx/GfxDevice.h"

#include <algorithm>
#include <cstring>

cDeviceBuffer::cDeviceBuffer(cBufferBinding& bound, uint32_t elementSize, const char* lockFailure)
    : m_bound(bound), m_lockFailure(lockFailure), m_elementSize(elementSize)
{
}

cDeviceBuffer::~cDeviceBuffer()
{
    // Static buffers were never in the list: the device restores managed resources itself, while
    // default-pool ones must be released before a reset.
    if (m_dynamic)
        DeviceResourceList::Remove(this);
    ReleaseBuffer();
    // ReleaseBuffer returns early when there is no device buffer, yet TakeBinding may still have
    // put this object in the slot, which must not keep a dangling pointer.
    DropBinding();
}

void cDeviceBuffer::DropBinding()
{
    const cDeviceBuffer* self = this;
    // Clears the slot only while it still names this object; another buffer bound since then
    // stays. The exchange overwrites its first argument on failure, hence the local copy.
    m_bound.compare_exchange_strong(self, nullptr);
}

void cDeviceBuffer::CreateBuffer()
{
    cGfxDevice* device = GetGraphicsDevice();
    if (!device || m_capacity == 0 || m_elementSize == 0)
        return;
    const uint32_t usage = m_dynamic ? (D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY) : 0;
    m_buffer = CreateDeviceBuffer(*device, m_capacity * m_elementSize, usage,
                                  m_dynamic ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED);
}

void cDeviceBuffer::ReleaseBuffer()
{
    if (!m_buffer)
        return;
    m_buffer->Release();
    m_buffer = nullptr;
    // A re-created buffer must be bound again even when this object was the bound one.
    DropBinding();
}

void cDeviceBuffer::DropBuffer()
{
    ReleaseBuffer();
    m_capacity = m_count = 0;
}

void cDeviceBuffer::SetCapacity(uint32_t capacity)
{
    if (capacity == m_capacity)
        return;
    // The old contents are not carried over, so the elements have to be written again after a
    // change of capacity.
    ReleaseBuffer();
    m_capacity = capacity;
    m_count = std::min(m_count, capacity);
    CreateBuffer();
}

void cDeviceBuffer::SetCount(uint32_t count)
{
    if (count == m_count)
        return;
    if (count > m_capacity)
        SetCapacity(GrownCapacity(count));
    m_count = count;
}

void* cDeviceBuffer::LockRange(uint32_t first, uint32_t n, uint32_t flags)
{
    if (first >= m_count)
        return nullptr;
    // Zero means "up to the end", and longer ranges are cut: with a count of 10, first 6 and n 8
    // lock 4 elements. Subtracting avoids the overflow that first + n could have.
    if (n == 0 || n > m_count - first)
        n = m_count - first;
    uint32_t deviceFlags = 0;
    if (flags & LOCK_READONLY)
        deviceFlags = D3DLOCK_READONLY;
    else if ((flags & LOCK_DISCARD) && m_dynamic)
        deviceFlags = D3DLOCK_DISCARD;
    void* data = nullptr;
    if (!m_buffer || !GfxSucceeded(m_buffer->Lock(first * m_elementSize, n * m_elementSize, &data, deviceFlags)) ||
        !data) {
        LOG_MESSAGE("%s", m_lockFailure);
        return nullptr;
    }
    return data;
}

void cDeviceBuffer::Unlock()
{
    if (m_buffer)
        m_buffer->Unlock();
}

void cDeviceBuffer::Fill(const void* data, uint32_t n, uint32_t flags)
{
    m_count = n;
    if (n == 0)
        return;
    void* target = LockRange(0, n, flags);
    if (!target)
        return;
    std::memcpy(target, data, size_t(n) * m_elementSize);
    Unlock();
}

void cDeviceBuffer::SetDynamic(bool dynamic)
{
    if (dynamic == m_dynamic)
        return;
    m_dynamic = dynamic;
    if (dynamic)
        DeviceResourceList::Add(this);
    else
        DeviceResourceList::Remove(this);
    // Usage and pool are fixed at creation, so the buffer cannot be converted. Capacity and count
    // drop to 0 and have to be set again.
    DropBuffer();
}

cGfxDevice* cDeviceBuffer::TakeBinding()
{
    // Null means there is nothing to bind, either because this buffer is already current or
    // because there is no device.
    if (m_bound.load() == this)
        return nullptr;
    cGfxDevice* device = GetGraphicsDevice();
    if (device)
        m_bound.store(this);
    return device;
}

void cDeviceBuffer::OnLostDevice()
{
    ReleaseBuffer();
}

void cDeviceBuffer::OnResetDevice()
{
    // Capacity and count survived the loss, so the size is the same, but the contents must be
    // filled in anew.
    CreateBuffer();
}
