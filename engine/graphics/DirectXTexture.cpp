#include "graphics/DirectXTexture.h"

#include "core/Logger.h"
#include "graphics/GraphicsBase.h"
#include "graphics/GraphicsDevice.h"
#include "platform/gfx/GfxDevice.h"

namespace {

// Formats the device layer has no name for.
constexpr uint32_t kFormatV8U8 = 60;
constexpr uint32_t kFormatYuy2 = GfxFourCc('Y', 'U', 'Y', '2');

struct sFormatPair
{
    int32_t engine;
    uint32_t device;
};

constexpr sFormatPair kFormats[] = {
    {ENGINE_FORMAT_R8G8B8, D3DFMT_R8G8B8},     {ENGINE_FORMAT_A8R8G8B8, D3DFMT_A8R8G8B8},
    {ENGINE_FORMAT_X8R8G8B8, D3DFMT_X8R8G8B8}, {ENGINE_FORMAT_R5G6B5, D3DFMT_R5G6B5},
    {ENGINE_FORMAT_A1R5G5B5, D3DFMT_A1R5G5B5}, {ENGINE_FORMAT_A4R4G4B4, D3DFMT_A4R4G4B4},
    {ENGINE_FORMAT_V8U8, kFormatV8U8},         {ENGINE_FORMAT_YUY2, kFormatYuy2},
    {ENGINE_FORMAT_DXT5, D3DFMT_DXT5},         {ENGINE_FORMAT_DXT3, D3DFMT_DXT3},
    {ENGINE_FORMAT_DXT1, D3DFMT_DXT1},
};

void BackBufferSize(uint32_t& width, uint32_t& height)
{
    width = height = 0;
    if (cGfxDevice* device = GetGraphicsDevice()) {
        width = device->GetPresentParameters().BackBufferWidth;
        height = device->GetPresentParameters().BackBufferHeight;
    }
}

} // namespace

uint32_t EngineFormatToDevice(int32_t format)
{
    for (const sFormatPair& pair : kFormats) {
        if (pair.engine == format)
            return pair.device;
    }
    return D3DFMT_UNKNOWN;
}

int32_t DeviceFormatToEngine(uint32_t format)
{
    for (const sFormatPair& pair : kFormats) {
        if (pair.device == format)
            return pair.engine;
    }
    return ENGINE_FORMAT_NONE;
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

int32_t cDirectXTexture::SetContentSize(uint32_t width, uint32_t height)
{
    if (!m_texture)
        return ENGINE_FORMAT_NONE;
    m_format = DeviceFormatToEngine(m_texture->GetFormat());
    m_scaleU = float(width) / float(m_width);
    m_scaleV = float(height) / float(m_height);
    m_scaleW = 1.0f;
    return m_format;
}

void cDirectXTexture::Create()
{
    cGfxDevice* device = GetGraphicsDevice();
    const uint32_t deviceFormat = EngineFormatToDevice(m_format);
    if (!device || deviceFormat == D3DFMT_UNKNOWN || m_width == 0 || m_height == 0)
        return;
    const uint32_t usage = m_renderTarget ? uint32_t(D3DUSAGE_RENDERTARGET) : 0u;
    const GfxResult result = device->CreateTexture(m_width, m_height, 1, usage, deviceFormat, m_pool, &m_texture);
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
    if (cGfxDevice* device = GetGraphicsDevice()) {
        for (uint32_t stage = 0; stage < GRAPHICS_STAGE_COUNT; ++stage)
            device->SetTexture(stage, nullptr);
    }
    Release();
}

void cDirectXTexture::OnResetDevice()
{
    if (m_screenSized)
        BackBufferSize(m_width, m_height);
    Create();
}
