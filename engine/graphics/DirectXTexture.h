// The engine's texture: one mip level of a device texture, the part of it that holds
// the picture and the texture-coordinate scale that maps the picture onto it. Render
// targets live in the default pool and belong to the device-resource list; screen-sized
// ones follow the back buffer's size across resets.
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

// Both ways; unknown values map to D3DFMT_UNKNOWN and ENGINE_FORMAT_NONE.
uint32_t EngineFormatToDevice(int32_t format);
int32_t DeviceFormatToEngine(uint32_t format);

class cDirectXTexture : public cDeviceResource
{
public:
    // Width and height both 0 make a screen-sized texture. Empty when creation fails.
    cDirectXTexture(uint32_t width, uint32_t height, int32_t format, uint32_t pool, bool renderTarget = false);
    ~cDirectXTexture() override;

    // A screen-sized true-colour render target.
    static cDirectXTexture* CreateScreenTarget();

    bool IsEmpty() const { return m_texture == nullptr; }
    cGfxTexture* GetD3DTexture() const { return m_texture; }
    // Level 0 with a reference the caller releases; null without a texture.
    cGfxSurface* GetSurface() const;
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    int32_t GetFormat() const { return m_format; }
    bool IsRenderTarget() const { return m_renderTarget; }
    bool IsScreenSized() const { return m_screenSized; }

    // The picture occupies (0, 0, width, height) of the texture; returns the engine format.
    int32_t SetContentSize(uint32_t width, uint32_t height);
    float GetScaleU() const { return m_scaleU; }
    float GetScaleV() const { return m_scaleV; }
    float GetScaleW() const { return m_scaleW; }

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
    float m_scaleU = 1.0f;
    float m_scaleV = 1.0f;
    float m_scaleW = 1.0f;
};
