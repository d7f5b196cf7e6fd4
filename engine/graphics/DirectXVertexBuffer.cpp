#include "graphics/DirectXVertexBuffer.h"

#include "core/Logger.h"
#include "graphics/GraphicsDevice.h"
#include "platform/gfx/GfxDevice.h"

#include <algorithm>
#include <cstring>

namespace {
const cDirectXVertexBuffer* g_boundVertexBuffer = nullptr;
}

cDirectXVertexBuffer::cDirectXVertexBuffer(int32_t fvf)
{
    SetFormat(fvf);
}

cDirectXVertexBuffer::cDirectXVertexBuffer(const sGfxVertexElement* elements, uint32_t elementCount)
{
    SetFormat(-1, elements, elementCount);
}

cDirectXVertexBuffer::~cDirectXVertexBuffer()
{
    if (m_declaration)
        m_declaration->Release();
    if (m_dynamic)
        DeviceResourceList::Remove(this);
    ReleaseBuffer();
    if (g_boundVertexBuffer == this)
        g_boundVertexBuffer = nullptr;
}

void cDirectXVertexBuffer::ForgetBinding()
{
    g_boundVertexBuffer = nullptr;
}

void cDirectXVertexBuffer::SetFormat(int32_t fvf, const sGfxVertexElement* elements, uint32_t elementCount)
{
    if (fvf == m_fvf)
        return;
    if (m_declaration) {
        m_declaration->Release();
        m_declaration = nullptr;
    }
    m_fvf = fvf;
    if (fvf == -1) {
        // Every element type counts with its real size (not only two- and three-float ones).
        m_stride = 0;
        for (uint32_t i = 0; elements && i < elementCount && elements[i].Stream != 0xFF; ++i)
            m_stride += GfxDeclTypeSize(elements[i].Type);
        cGfxDevice* device = GetGraphicsDevice();
        if (device && elements)
            device->CreateVertexDeclaration(elements, &m_declaration);
    } else {
        m_stride = GfxFvfVertexSize(uint32_t(fvf));
    }
    if (m_buffer) {
        ReleaseBuffer();
        m_capacity = m_count = 0;
    }
}

void cDirectXVertexBuffer::CopyFormat(const cDirectXVertexBuffer& other)
{
    if (m_declaration)
        m_declaration->Release();
    m_fvf = other.m_fvf;
    m_declaration = other.m_declaration;
    if (m_declaration)
        m_declaration->AddRef();
    m_stride = other.m_stride;
    ReleaseBuffer();
    m_capacity = m_count = 0;
}

void cDirectXVertexBuffer::CreateBuffer()
{
    cGfxDevice* device = GetGraphicsDevice();
    if (!device || m_capacity == 0 || m_stride == 0)
        return;
    const uint32_t usage = m_dynamic ? (D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY) : 0;
    const uint32_t fvf = m_fvf == -1 ? 0 : uint32_t(m_fvf);
    device->CreateVertexBuffer(m_capacity * m_stride, usage, fvf, m_dynamic ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED,
                               &m_buffer);
}

void cDirectXVertexBuffer::ReleaseBuffer()
{
    if (!m_buffer)
        return;
    m_buffer->Release();
    m_buffer = nullptr;
    // A re-created buffer must be bound again even when this object was the bound one.
    if (g_boundVertexBuffer == this)
        g_boundVertexBuffer = nullptr;
}

void cDirectXVertexBuffer::SetCapacity(uint32_t capacity)
{
    if (capacity == m_capacity)
        return;
    ReleaseBuffer();
    m_capacity = capacity;
    m_count = std::min(m_count, capacity);
    CreateBuffer();
}

void cDirectXVertexBuffer::SetCount(uint32_t count)
{
    if (count == m_count)
        return;
    if (count > m_capacity)
        SetCapacity(count + count / 10 + 2);
    m_count = count;
}

void* cDirectXVertexBuffer::Lock(uint32_t first, uint32_t n, uint32_t flags)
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
    if (!m_buffer || !GfxSucceeded(m_buffer->Lock(first * m_stride, n * m_stride, &data, deviceFlags)) || !data) {
        LOG_AT(LOG_LEVEL_MESSAGE, "source\\directx\\cDirectXVertexBuffer", 0, "vertex buffer lock failed");
        return nullptr;
    }
    return data;
}

void cDirectXVertexBuffer::Unlock()
{
    if (m_buffer)
        m_buffer->Unlock();
}

void cDirectXVertexBuffer::Assign(const void* data, uint32_t n)
{
    m_contentsLost = false;
    m_count = 0;
    if (n > 0 && m_capacity < n)
        SetCapacity(n + n / 10 + 2);
    m_count = n;
    if (n == 0)
        return;
    void* target = Lock(0, n, LOCK_DISCARD);
    if (!target)
        return;
    std::memcpy(target, data, size_t(n) * m_stride);
    Unlock();
}

void cDirectXVertexBuffer::SetDynamic(bool dynamic)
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

void cDirectXVertexBuffer::Bind()
{
    if (g_boundVertexBuffer == this)
        return;
    cGfxDevice* device = GetGraphicsDevice();
    if (!device)
        return;
    g_boundVertexBuffer = this;
    device->SetStreamSource(0, m_buffer, 0, m_stride);
    if (m_fvf == -1)
        device->SetVertexDeclaration(m_declaration);
    else
        device->SetFVF(uint32_t(m_fvf));
}

uint32_t cDirectXVertexBuffer::GetElementOffset(uint32_t elementCode) const
{
    if (m_fvf != -1) {
        const uint32_t fvf = uint32_t(m_fvf);
        uint32_t offset = 0;
        if (elementCode == D3DFVF_XYZ)
            return 0;
        if (fvf & D3DFVF_XYZ)
            offset += 12;
        if (elementCode == D3DFVF_NORMAL)
            return offset;
        if (fvf & D3DFVF_NORMAL)
            offset += 12;
        if (elementCode == D3DFVF_DIFFUSE)
            return offset;
        if (fvf & D3DFVF_DIFFUSE)
            offset += 4;
        const uint32_t set = (elementCode & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
        return offset + (set > 0 ? (set - 1) * 8 : 0);
    }
    uint32_t offset = 0;
    if (!m_declaration)
        return 0;
    for (const sGfxVertexElement& element : m_declaration->GetElements()) {
        bool match = false;
        if (elementCode == D3DFVF_XYZ)
            match = element.Usage == D3DDECLUSAGE_POSITION;
        else if (elementCode == D3DFVF_NORMAL)
            match = element.Usage == D3DDECLUSAGE_NORMAL;
        else if (elementCode & D3DFVF_TEXCOUNT_MASK)
            match = element.Usage == D3DDECLUSAGE_TEXCOORD &&
                    element.UsageIndex + 1u == ((elementCode & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT);
        // Diffuse is never matched in an element list: the walk runs to the end.
        if (match)
            return offset;
        offset += GfxDeclTypeSize(element.Type);
    }
    return offset;
}

void cDirectXVertexBuffer::OnLostDevice()
{
    ReleaseBuffer();
}

void cDirectXVertexBuffer::OnResetDevice()
{
    CreateBuffer();
    m_contentsLost = true;
}
