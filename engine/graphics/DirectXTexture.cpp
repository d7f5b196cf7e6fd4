#include "graphics/DirectXTexture.h"

#include "core/Logger.h"
#include "graphics/GraphicsBase.h"
#include "graphics/GraphicsDevice.h"
#include "platform/gfx/GfxDevice.h"

namespace {

void BackBufferSize(uint32_t& width, uint32_t& height)
{
    width = height = 0;
    if (cGfxDevice* device = GetGraphicsDevice()) {
        width = device->GetPresentParameters().BackBufferWidth;
        height = device->GetPresentParameters().BackBufferHeight;
    }
}

}  // namespace

uint32_t D3DFormatFromEngine(int32_t format)
{
    switch (format) {
    case ENGINE_FORMAT_R8G8B8:
        return D3DFMT_R8G8B8;
    case ENGINE_FORMAT_A8R8G8B8:
        return D3DFMT_A8R8G8B8;
    case ENGINE_FORMAT_X8R8G8B8:
        return D3DFMT_X8R8G8B8;
    case ENGINE_FORMAT_R5G6B5:
        return D3DFMT_R5G6B5;
    case ENGINE_FORMAT_A1R5G5B5:
        return D3DFMT_A1R5G5B5;
    case ENGINE_FORMAT_A4R4G4B4:
        return D3DFMT_A4R4G4B4;
    case ENGINE_FORMAT_DXT5:
        return D3DFMT_DXT5;
    case ENGINE_FORMAT_DXT3:
        return D3DFMT_DXT3;
    case ENGINE_FORMAT_DXT1:
        return D3DFMT_DXT1;
    default:
        return D3DFMT_UNKNOWN;
    }
}

cDirectXTexture::cDirectXTexture(uint32_t width, uint32_t height, int32_t format, uint32_t pool, bool renderTarget)
    : m_width(width), m_height(height), m_format(format), m_pool(pool), m_renderTarget(renderTarget)
{
    if (width == 0 && height == 0) {
        m_screenSized = true;
        BackBufferSize(m_width, m_height);
    }
    Create();
    if (m_texture && m_renderTarget)
        DeviceResourceList::Add(this);
}

cDirectXTexture::~cDirectXTexture()
{
    DeviceResourceList::Remove(this);
    Release();
}

cDirectXTexture* cDirectXTexture::CreateScreenTarget()
{
    return new cDirectXTexture(0, 0, ENGINE_FORMAT_A8R8G8B8, D3DPOOL_DEFAULT, true);
}

cGfxSurface* cDirectXTexture::GetSurface() const
{
    cGfxSurface* surface = nullptr;
    if (m_texture)
        m_texture->GetSurfaceLevel(0, &surface);
    return surface;
}

void cDirectXTexture::Create()
{
    cGfxDevice* device = GetGraphicsDevice();
    if (!device)
        return;
    const GfxResult result = device->CreateTexture(m_width, m_height, 1, m_renderTarget ? uint32_t(D3DUSAGE_RENDERTARGET) : 0u,
                                                   D3DFormatFromEngine(m_format), m_pool, &m_texture);
    if (!GfxSucceeded(result)) {
        LOG_ERROR("Create texture failed ( %x ) w: %i, h: %i\n", unsigned(result), int(m_width), int(m_height));
        m_texture = nullptr;
    }
}

void cDirectXTexture::Release()
{
    if (m_texture)
        m_texture->Release();
    m_texture = nullptr;
}

void cDirectXTexture::OnLostDevice()
{
    // The device holds a reference while a stage has it bound.
    if (cGfxDevice* device = GetGraphicsDevice())
        for (uint32_t stage = 0; stage < GRAPHICS_STAGE_COUNT; ++stage)
            device->SetTexture(stage, nullptr);
    Release();
}

void cDirectXTexture::OnResetDevice()
{
    if (m_screenSized)
        BackBufferSize(m_width, m_height);
    Create();
}
