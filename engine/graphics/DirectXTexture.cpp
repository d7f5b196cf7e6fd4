#include "graphics/DirectXTexture.h"

#include "graphics/GraphicsDevice.h"
#include "platform/gfx/GfxDevice.h"

namespace {

// Formats the device layer has no name for.
constexpr uint32_t kFormatV8U8 = 60;
constexpr uint32_t kFormatYuy2 = GfxFourCc('Y', 'U', 'Y', '2');

struct sFormatPair
{
    int engine;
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

}  // namespace

uint32_t EngineFormatToDevice(int format)
{
    for (const sFormatPair& pair : kFormats)
        if (pair.engine == format)
            return pair.device;
    return D3DFMT_UNKNOWN;
}

int DeviceFormatToEngine(uint32_t format)
{
    for (const sFormatPair& pair : kFormats)
        if (pair.device == format)
            return pair.engine;
    return ENGINE_FORMAT_NONE;
}

cDirectXTexture::cDirectXTexture(uint32_t width, uint32_t height, int format, uint32_t pool)
{
    cGfxDevice* device = GetGraphicsDevice();
    const uint32_t deviceFormat = EngineFormatToDevice(format);
    if (!device || deviceFormat == D3DFMT_UNKNOWN || width == 0 || height == 0)
        return;
    if (device->CreateTexture(width, height, 1, 0, deviceFormat, pool, &m_texture) != D3D_OK) {
        m_texture = nullptr;
        return;
    }
    m_width = width;
    m_height = height;
    SetContentSize(width, height);
}

cDirectXTexture::~cDirectXTexture()
{
    if (m_texture)
        m_texture->Release();
}

int cDirectXTexture::SetContentSize(uint32_t width, uint32_t height)
{
    if (!m_texture)
        return ENGINE_FORMAT_NONE;
    m_contentRight = int32_t(width);
    m_contentBottom = int32_t(height);
    m_format = DeviceFormatToEngine(m_texture->GetFormat());
    m_scaleU = float(width) / float(m_width);
    m_scaleV = float(height) / float(m_height);
    m_scaleW = 1.0f;
    return m_format;
}
