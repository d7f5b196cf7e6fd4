// The engine's texture: one mip level of a device texture, the part of it that holds
// the picture and the texture-coordinate scale that maps the picture onto it. Made
// from an image file in memory (the image layer's formats, then PVR, then GIM), from
// a size, or as the shared white texture. Render targets live in the default pool and
// belong to the device-resource list; screen-sized ones follow the back buffer's size
// across resets. Every failed creation leaves the texture empty.
#pragma once

#include "graphics/DeviceResource.h"
#include "platform/gfx/GfxTypes.h"

#include <cstdint>

class cGfxTexture;
class cGfxSurface;
class cMemoryStream;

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

// Both ways; unknown values map to ENGINE_FORMAT_NONE and D3DFMT_UNKNOWN.
int32_t EngineFormatFromD3D(uint32_t format);
uint32_t D3DFormatFromEngine(int32_t format);

// Level 0 while locked; bits null when the lock failed.
struct TextureLock
{
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    int32_t height = 0;
};

class cDirectXTexture : public cDeviceResource
{
public:
    // Empty.
    cDirectXTexture();
    // The image file from the stream's position to its end. format 0 lets a DDS file
    // keep its own format and gives other files the texture format mode's; managed
    // textures live in the managed pool, others in system memory.
    cDirectXTexture(cMemoryStream& stream, int32_t format, bool managed);
    // Width and height both 0 make a screen-sized texture.
    cDirectXTexture(uint32_t width, uint32_t height, int32_t format, uint32_t pool, bool renderTarget = false);
    ~cDirectXTexture() override;

    // A screen-sized true-colour render target.
    static cDirectXTexture* CreateScreenTarget();
    // A managed 1x1 texture of one white pixel.
    static cDirectXTexture* CreateWhite();

    // Takes over the device texture (its reference) whose level 0 holds a picture of
    // contentWidth x contentHeight at the top-left; null leaves the texture empty.
    void Adopt(cGfxTexture* texture, uint32_t contentWidth, uint32_t contentHeight);
    // Takes over the other's texture (adding a reference) and description; the
    // screen-sized flag stays.
    void Assign(const cDirectXTexture& other);

    TextureLock Lock();
    void Unlock();
    void Bind(uint32_t stage) const;
    static void UnbindStage(uint32_t stage);

    bool IsEmpty() const { return m_texture == nullptr; }
    cGfxTexture* GetD3DTexture() const { return m_texture; }
    // Level 0 with a reference the caller releases; null without a texture.
    cGfxSurface* GetSurface() const;
    // The texture's size.
    uint32_t GetWidth() const { return m_desc.Width; }
    uint32_t GetHeight() const { return m_desc.Height; }
    // The part that holds the picture, from (0, 0).
    uint32_t GetContentWidth() const { return uint32_t(m_contentRight); }
    uint32_t GetContentHeight() const { return uint32_t(m_contentBottom); }
    int32_t GetFormat() const { return m_format; }
    uint32_t GetPool() const { return m_pool; }
    const sGfxSurfaceDesc& GetDesc() const { return m_desc; }
    bool IsRenderTarget() const { return m_renderTarget; }
    bool IsScreenSized() const { return m_screenSized; }
    // Width x height x bytes per pixel of the format (4 when it has no bit count).
    uint32_t GetMemorySize() const;

    // The picture occupies (0, 0, width, height) of the texture; returns the engine format.
    int32_t SetContentSize(uint32_t width, uint32_t height);
    float GetScaleU() const { return m_scaleU; }
    float GetScaleV() const { return m_scaleV; }
    float GetScaleW() const { return m_scaleW; }

    void OnLostDevice() override;
    void OnResetDevice() override;

private:
    // The state of a new texture, keeping the pool.
    void MakeEmpty();
    void Release();
    void ReadDesc();
    void UpdateScale();
    // False when the PVR reader refuses the file; a texture that cannot be made stays empty.
    bool LoadPvr(cMemoryStream& stream);

    int32_t m_contentRight = 0;
    int32_t m_contentBottom = 0;
    int32_t m_format = ENGINE_FORMAT_NONE;
    float m_scaleU = 1.0f;
    float m_scaleV = 1.0f;
    float m_scaleW = 1.0f;
    bool m_renderTarget = false;
    bool m_screenSized = false;
    cGfxTexture* m_texture = nullptr;
    sGfxSurfaceDesc m_desc;
    uint32_t m_pool = 0x7FFFFFFF;
};
