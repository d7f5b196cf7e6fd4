// The engine's vertex buffer: a format (flexible code or element list), a count
// in use within a capacity that grows with slack, dynamic (re-created after a
// device reset, contents then marked lost) or managed.
#pragma once

#include "graphics/DeviceResource.h"
#include "platform/gfx/GfxTypes.h"

#include <cstdint>

class cGfxVertexBuffer;
class cGfxVertexDeclaration;

class cDirectXVertexBuffer : public cDeviceResource
{
public:
    // Lock flags of the engine.
    enum : uint32_t
    {
        LOCK_READONLY = 1,
        LOCK_DISCARD = 2,  // honoured on dynamic buffers only
    };

    cDirectXVertexBuffer() = default;
    explicit cDirectXVertexBuffer(int32_t fvf);
    // elementCount counts the terminating element.
    cDirectXVertexBuffer(const sGfxVertexElement* elements, uint32_t elementCount);
    ~cDirectXVertexBuffer() override;

    // fvf -1 takes the element list. Nothing happens when fvf equals the current code.
    void SetFormat(int32_t fvf, const sGfxVertexElement* elements = nullptr, uint32_t elementCount = 0);
    void CopyFormat(const cDirectXVertexBuffer& other);
    void SetCapacity(uint32_t capacity);
    void SetCount(uint32_t count);
    // n 0 means up to the count; null for an empty range or a failed lock.
    void* Lock(uint32_t first, uint32_t n, uint32_t flags);
    void Unlock();
    void Assign(const void* data, uint32_t n);
    void SetDynamic(bool dynamic);
    void Bind();
    // Byte offset of an element (D3DFVF_XYZ, D3DFVF_NORMAL, D3DFVF_DIFFUSE, texture set n as n << 8).
    uint32_t GetElementOffset(uint32_t elementCode) const;

    uint32_t GetCount() const { return m_count; }
    uint32_t GetCapacity() const { return m_capacity; }
    uint32_t GetStride() const { return m_stride; }
    int32_t GetFvf() const { return m_fvf; }
    bool IsDynamic() const { return m_dynamic; }
    bool IsContentsLost() const { return m_contentsLost; }
    bool HasBuffer() const { return m_buffer != nullptr; }

    // The frame start forgets which buffer the device has bound.
    static void ForgetBinding();

    void OnLostDevice() override;
    void OnResetDevice() override;

private:
    void CreateBuffer();
    void ReleaseBuffer();

    cGfxVertexBuffer* m_buffer = nullptr;
    cGfxVertexDeclaration* m_declaration = nullptr;
    uint32_t m_count = 0;
    uint32_t m_capacity = 0;
    uint32_t m_stride = 0;
    int32_t m_fvf = 0;
    bool m_dynamic = false;
    bool m_contentsLost = false;
};
