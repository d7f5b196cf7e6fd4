#include "graphics/DirectXIndexBuffer.h"

#include "core/Logger.h"
#include "graphics/GraphicsDevice.h"
#include "platform/gfx/GfxDevice.h"

#include <cstring>

namespace {
const cDirectXIndexBuffer* g_boundIndexBuffer = nullptr;
}

cDirectXIndexBuffer::~cDirectXIndexBuffer()
{
    ReleaseBuffer();
    if (m_dynamic)
        DeviceResourceList::Remove(this);
    if (g_boundIndexBuffer == this)
        g_boundIndexBuffer = nullptr;
}

void cDirectXIndexBuffer::ForgetBinding()
{
    g_boundIndexBuffer = nullptr;
}

void cDirectXIndexBuffer::CreateBuffer()
{
    cGfxDevice* device = GetGraphicsDevice();
    if (!device || m_capacity == 0)
        return;
    const uint32_t usage = m_dynamic ? (D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY) : 0;
    device->CreateIndexBuffer(m_capacity * 2, usage, D3DFMT_INDEX16, m_dynamic ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED,
                              &m_buffer);
}

void cDirectXIndexBuffer::ReleaseBuffer()
{
    if (!m_buffer)
        return;
    m_buffer->Release();
    m_buffer = nullptr;
    // A re-created buffer must be bound again even when this object was the bound one.
    if (g_boundIndexBuffer == this)
        g_boundIndexBuffer = nullptr;
}

void cDirectXIndexBuffer::SetCapacity(uint32_t capacity)
{
    if (capacity == m_capacity)
        return;
    ReleaseBuffer();
    m_capacity = capacity;
    CreateBuffer();
}

void cDirectXIndexBuffer::SetCount(uint32_t count)
{
    if (count == m_count)
        return;
    if (m_capacity < count)
        SetCapacity(count + count / 10 + 2);
    m_count = count;
}

uint16_t* cDirectXIndexBuffer::Lock(uint32_t first, uint32_t n, uint32_t flags)
{
    if (first >= m_count)
        return nullptr;
    if (n == 0 || n > m_count - first)
        n = m_count - first;
    uint32_t deviceFlags = 0;
    if (flags & LOCK_READONLY)
        deviceFlags = D3DLOCK_READONLY;
    else if ((flags & LOCK_DISCARD) && m_dynamic)
        deviceFlags = D3DLOCK_DISCARD;
    void* data = nullptr;
    if (!m_buffer || !GfxSucceeded(m_buffer->Lock(first * 2, n * 2, &data, deviceFlags)) || !data) {
        LOG_AT(LOG_LEVEL_MESSAGE, "source\\directx\\cDirectXIndexBuffer", 0, "index buffer lock failed");
        return nullptr;
    }
    return static_cast<uint16_t*>(data);
}

void cDirectXIndexBuffer::Unlock()
{
    if (m_buffer)
        m_buffer->Unlock();
}

void cDirectXIndexBuffer::Assign(const uint16_t* indices, uint32_t n)
{
    m_count = 0;
    SetCapacity(n);
    m_count = n;
    if (n == 0)
        return;
    uint16_t* target = Lock(0, n, 0);
    if (!target)
        return;
    std::memcpy(target, indices, size_t(n) * 2);
    Unlock();
}

void cDirectXIndexBuffer::SetDynamic(bool dynamic)
{
    if (dynamic == m_dynamic)
        return;
    m_dynamic = dynamic;
    if (dynamic)
        DeviceResourceList::Add(this);
    else
        DeviceResourceList::Remove(this);
    ReleaseBuffer();
    m_capacity = m_count = 0;
}

void cDirectXIndexBuffer::Bind()
{
    if (g_boundIndexBuffer == this)
        return;
    cGfxDevice* device = GetGraphicsDevice();
    if (!device)
        return;
    g_boundIndexBuffer = this;
    device->SetIndices(m_buffer);
}

void cDirectXIndexBuffer::OnLostDevice()
{
    ReleaseBuffer();
}

void cDirectXIndexBuffer::OnResetDevice()
{
    CreateBuffer();
}
