/*
 * Describes vertices either by a flexible code or, when the code is -1, by an element list held as
 * a device declaration, and derives the vertex size from that description. A new format drops the
 * device buffer, and the base class gets its replacement through CreateDeviceBuffer. One binding
 * record is shared by all vertex buffers, so the frame start can clear it without knowing which
 * buffer was bound last.
 */
#include "graphics/DirectXVertexBuffer.h"

#include "graphics/GraphicsDevice.h"
#include "platform/gfx/GfxDevice.h"

namespace {
cBufferBinding g_boundVertexBuffer{nullptr};
}

cDirectXVertexBuffer::cDirectXVertexBuffer()
    : cDeviceBuffer(g_boundVertexBuffer, 0, "vertex buffer lock failed")
{
}

cDirectXVertexBuffer::cDirectXVertexBuffer(int32_t fvf) : cDirectXVertexBuffer()
{
    SetFormat(fvf);
}

cDirectXVertexBuffer::cDirectXVertexBuffer(const sGfxVertexElement* elements, uint32_t elementCount)
    : cDirectXVertexBuffer()
{
    SetFormat(-1, elements, elementCount);
}

cDirectXVertexBuffer::~cDirectXVertexBuffer()
{
    if (m_declaration)
        m_declaration->Release();
}

void cDirectXVertexBuffer::ForgetBinding()
{
    g_boundVertexBuffer.store(nullptr);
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
        uint32_t stride = 0;
        // Adds up the sizes, so the elements must be packed without gaps: three floats, a colour
        // and two floats give 12 + 4 + 8 = 24 bytes. The walk ends at the terminator or at
        // elementCount, whichever comes first.
        for (uint32_t i = 0; elements && i < elementCount && elements[i].Stream != 0xFF; ++i)
            stride += GfxDeclTypeSize(elements[i].Type);
        SetElementSize(stride);
        cGfxDevice* device = GetGraphicsDevice();
        if (device && elements)
            device->CreateVertexDeclaration(elements, &m_declaration);
    } else {
        SetElementSize(GfxFvfVertexSize(uint32_t(fvf)));
    }
    // Vertices already in the buffer were laid out for the old stride.
    if (HasBuffer())
        DropBuffer();
}

void cDirectXVertexBuffer::CopyFormat(const cDirectXVertexBuffer& other)
{
    if (m_declaration)
        m_declaration->Release();
    m_fvf = other.m_fvf;
    m_declaration = other.m_declaration;
    // Both buffers now share the declaration, and each destructor releases its own reference.
    if (m_declaration)
        m_declaration->AddRef();
    SetElementSize(other.GetElementSize());
    DropBuffer();
}

cGfxBuffer* cDirectXVertexBuffer::CreateDeviceBuffer(cGfxDevice& device, uint32_t bytes, uint32_t usage, uint32_t pool)
{
    // The -1 marker must not reach the device as a code; 0 stands for no flexible code.
    const uint32_t fvf = m_fvf == -1 ? 0 : uint32_t(m_fvf);
    cGfxVertexBuffer* buffer = nullptr;
    device.CreateVertexBuffer(bytes, usage, fvf, pool, &buffer);
    return buffer;
}

void cDirectXVertexBuffer::Assign(const void* data, uint32_t n)
{
    m_contentsLost = false;
    ClearCount();
    // Capacity only grows here: with room for 100, 80 vertices keep it and 150 enlarge it.
    if (n > 0 && GetCapacity() < n)
        SetCapacity(GrownCapacity(n));
    Fill(data, n, LOCK_DISCARD);
}

void cDirectXVertexBuffer::Bind()
{
    cGfxDevice* device = TakeBinding();
    if (!device)
        return;
    device->SetStreamSource(0, static_cast<cGfxVertexBuffer*>(GetBuffer()), 0, GetStride());
    if (m_fvf == -1)
        device->SetVertexDeclaration(m_declaration);
    else
        device->SetFVF(uint32_t(m_fvf));
}

uint32_t cDirectXVertexBuffer::GetElementOffset(uint32_t elementCode) const
{
    // The same element list that gave the stride (and the device its attribute layout).
    std::vector<sGfxVertexElement> fvfElements;
    if (m_fvf != -1)
        fvfElements = GfxFvfElements(uint32_t(m_fvf));
    // An element-list format without a declaration searches an empty list and so yields
    // kNoElement.
    const std::vector<sGfxVertexElement>& elements =
        m_fvf != -1 || !m_declaration ? fvfElements : m_declaration->GetElements();
    const sGfxVertexElement* element = GfxFindFvfElement(elements, elementCode);
    return element ? element->Offset : kNoElement;
}

void cDirectXVertexBuffer::OnResetDevice()
{
    cDeviceBuffer::OnResetDevice();
    // Stays set until Assign or MarkContentsRewritten clears it.
    m_contentsLost = true;
}
