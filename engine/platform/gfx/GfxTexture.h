// Textures with their mip levels, and surfaces: a level of a texture or a
// depth-stencil buffer. Lockable levels keep a zero-initialised CPU copy that
// the render thread uploads when the texture is next used; render targets live
// on the GL side only.
#pragma once

#include "platform/gfx/GfxObject.h"
#include "platform/gfx/GfxTypes.h"

class cGfxSurface;

class cGfxTexture : public cGfxObject
{
public:
    // levels 0 builds the whole chain down to 1x1.
    cGfxTexture(const GfxSharedRef& shared, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                uint32_t format, uint32_t pool);

    bool IsValid() const { return !m_levels.empty(); }
    uint32_t GetLevelCount() const { return uint32_t(m_levels.size()); }
    GfxResult GetLevelDesc(uint32_t level, sGfxSurfaceDesc& desc) const;
    // rect, when given, is a part of the level (whole 4x4 blocks for compressed formats).
    GfxResult LockRect(uint32_t level, sGfxLockedRect& locked, const sGfxRect* rect, uint32_t flags);
    GfxResult UnlockRect(uint32_t level);
    GfxResult GetSurfaceLevel(uint32_t level, cGfxSurface** surface);

    uint32_t GetFormat() const { return m_format; }
    uint32_t GetUsage() const { return m_usage; }
    uint32_t GetPool() const { return m_pool; }
    bool IsRenderTarget() const { return (m_usage & D3DUSAGE_RENDERTARGET) != 0; }

    // Render thread: creates or updates the GL texture, leaving it bound to
    // the active unit; 0 for system-memory textures.
    unsigned int Prepare();
    // Render thread: copies width x height pixels of the bound read framebuffer
    // into the level's CPU copy.
    GfxResult ReadFramebuffer(uint32_t level);

private:
    ~cGfxTexture() override;

    struct sLevel
    {
        uint32_t width = 0;
        uint32_t height = 0;
        uint32_t pitch = 0;
        uint32_t rows = 0;
        std::vector<uint8_t> data;
        bool dirty = true;
        bool locked = false;
        bool readOnly = false;
    };

    // A compressed level decoded to 32-bit pixels, for drivers without S3TC.
    void UploadDecoded(int index, const sLevel& level);

    GfxSharedRef m_shared;
    uint32_t m_usage;
    uint32_t m_format;
    uint32_t m_pool;
    std::mutex m_mutex;
    std::vector<sLevel> m_levels;
    unsigned int m_name = 0;
};

class cGfxSurface : public cGfxObject
{
public:
    // A level of a texture; the surface keeps the texture alive.
    cGfxSurface(cGfxTexture* texture, uint32_t level);
    // A depth-stencil buffer.
    cGfxSurface(const GfxSharedRef& shared, uint32_t width, uint32_t height, uint32_t format,
                uint32_t multiSample, uint32_t multiSampleQuality);

    GfxResult GetDesc(sGfxSurfaceDesc& desc) const;
    GfxResult LockRect(sGfxLockedRect& locked, const sGfxRect* rect, uint32_t flags);
    GfxResult UnlockRect();

    cGfxTexture* GetTexture() const { return m_texture; }
    uint32_t GetLevel() const { return m_level; }
    bool IsDepthStencil() const { return m_texture == nullptr; }
    // Render thread: the GL renderbuffer of a depth-stencil surface.
    unsigned int PrepareDepth();

private:
    ~cGfxSurface() override;

    GfxSharedRef m_shared;
    cGfxTexture* m_texture = nullptr;
    uint32_t m_level = 0;
    sGfxSurfaceDesc m_depthDesc;
    unsigned int m_renderbuffer = 0;
};
