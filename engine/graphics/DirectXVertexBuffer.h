// The engine's vertex buffer: a format (flexible code or element list), a count
// in use within a capacity that grows with slack, dynamic (re-created after a
// device reset, contents then marked lost) or managed.
#pragma once

#include "graphics/DeviceBuffer.h"
#include "platform/gfx/GfxTypes.h"

#include <cstdint>

class cGfxVertexBuffer;
class cGfxVertexDeclaration;

class cDirectXVertexBuffer : public cDeviceBuffer
{
public:
    cDirectXVertexBuffer();
    explicit cDirectXVertexBuffer(int32_t fvf);
    // elementCount counts the terminating element.
    cDirectXVertexBuffer(const sGfxVertexElement* elements, uint32_t elementCount);
    ~cDirectXVertexBuffer() override;

    // fvf -1 takes the element list. Nothing happens when fvf equals the current code.
    void SetFormat(int32_t fvf, const sGfxVertexElement* elements = nullptr, uint32_t elementCount = 0);
    void CopyFormat(const cDirectXVertexBuffer& other);
    // n 0 means up to the count; null for an empty range or a failed lock.
    void* Lock(uint32_t first, uint32_t n, uint32_t flags) { return LockRange(first, n, flags); }
    void Assign(const void* data, uint32_t n);
    void Bind();
    static constexpr uint32_t kNoElement = 0xFFFFFFFF;
    // Byte offset of an element inside a vertex (a position kind, D3DFVF_NORMAL, D3DFVF_PSIZE,
    // D3DFVF_DIFFUSE, D3DFVF_SPECULAR, texture set n as n << 8); kNoElement when the format has none.
    uint32_t GetElementOffset(uint32_t elementCode) const;

    uint32_t GetStride() const { return GetElementSize(); }
    int32_t GetFvf() const { return m_fvf; }
    bool IsContentsLost() const { return m_contentsLost; }
    // The owner wrote the contents anew through a lock after a reset lost them.
    void MarkContentsRewritten() { m_contentsLost = false; }

    // The frame start forgets which buffer the device has bound.
    static void ForgetBinding();

    void OnResetDevice() override;

private:
    cGfxBuffer* CreateDeviceBuffer(cGfxDevice& device, uint32_t bytes, uint32_t usage, uint32_t pool) override;

    cGfxVertexDeclaration* m_declaration = nullptr;
    int32_t m_fvf = 0;
    bool m_contentsLost = false;
};
