/*
 * Supplies the 16-bit index side of the shared device buffer: the element size, the device call
 * that makes the buffer, and one remembered binding for all index buffers.
 */
#include "graphics/DirectXIndexBuffer.h"

#include "platform/gfx/GfxDevice.h"

namespace {
cBufferBinding g_boundIndexBuffer{nullptr};
}

cDirectXIndexBuffer::cDirectXIndexBuffer()
    : cDeviceBuffer(g_boundIndexBuffer, sizeof(uint16_t), "index buffer lock failed")
{
}

void cDirectXIndexBuffer::ForgetBinding()
{
    g_boundIndexBuffer.store(nullptr);
}

cGfxBuffer* cDirectXIndexBuffer::CreateDeviceBuffer(cGfxDevice& device, uint32_t bytes, uint32_t usage, uint32_t pool)
{
    // Stays null when the creation fails.
    cGfxIndexBuffer* buffer = nullptr;
    device.CreateIndexBuffer(bytes, usage, D3DFMT_INDEX16, pool, &buffer);
    return buffer;
}

void cDirectXIndexBuffer::Assign(const uint16_t* indices, uint32_t n)
{
    ClearCount();
    SetCapacity(n);
    Fill(indices, n, 0);
}

void cDirectXIndexBuffer::Bind()
{
    // TakeBinding gives null when this buffer is already bound, which saves the device call.
    if (cGfxDevice* device = TakeBinding())
        device->SetIndices(static_cast<cGfxIndexBuffer*>(GetBuffer()));
}
