// The engine's texture: one mip level of a device texture. Render targets live
// in the default pool and belong to the device-resource list; screen-sized ones
// follow the back buffer's size across resets.
#pragma once

#include "graphics/DeviceResource.h"
#include "platform/gfx/GfxTypes.h"

#include <cstdint>

class cGfxTexture;
class cGfxSurface;

// Engine pixel formats.
enum eEngineFormat : int32_t
{
    ENGINE_FORMAT_NONE = 0,
    ENGINE_FORMAT_R8G8B8 = 1,
    ENGINE_FORMAT_A8R8G8B8 = 2,
    ENGINE_FORMAT_X8R8G8B8 = 3,
    ENGINE_FORMAT_R5G6B5 = 4,
    ENGINE_FORMAT_A1R5G5B5 = 5,
    ENGINE_FORMAT_A4R4G4B4 = 6,
    ENGINE_FORMAT_V8U8 = 11,
    ENGINE_FORMAT_YUY2 = 12,
    ENGINE_FORMAT_DXT5 = 13,
    ENGINE_FORMAT_DXT3 = 14,
    ENGINE_FORMAT_DXT1 = 15,
};

// D3DFMT_UNKNOWN for formats the device does not offer.
uint32_t D3DFormatFromEngine(int32_t format);

class cDirectXTexture : public cDeviceResource
{
public:
    // Width and height both 0 make a screen-sized texture.
    cDirectXTexture(uint32_t width, uint32_t height, int32_t format, uint32_t pool, bool renderTarget);
    ~cDirectXTexture() override;

    // A screen-sized true-colour render target.
    static cDirectXTexture* CreateScreenTarget();

    cGfxTexture* GetD3DTexture() const { return m_texture; }
    // Level 0 with a reference the caller releases; null without a texture.
    cGfxSurface* GetSurface() const;
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    int32_t GetFormat() const { return m_format; }
    bool IsRenderTarget() const { return m_renderTarget; }
    bool IsScreenSized() const { return m_screenSized; }

    void OnLostDevice() override;
    void OnResetDevice() override;

private:
    void Create();
    void Release();

    cGfxTexture* m_texture = nullptr;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    int32_t m_format = ENGINE_FORMAT_NONE;
    uint32_t m_pool = D3DPOOL_MANAGED;
    bool m_renderTarget = false;
    bool m_screenSized = false;
};
