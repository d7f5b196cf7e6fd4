/*
 * Keeps texture levels in CPU memory and mirrors them to GL when they are used. LockRect hands out
 * a pointer into a level, UnlockRect marks it dirty, and Prepare creates the GL texture once and
 * uploads the dirty levels. ReadFramebuffer fills a level in the other direction. A surface either
 * forwards to one level of a texture it holds a reference on, or stands for a depth-stencil
 * renderbuffer. Default-pool objects are counted in the shared state, and destructors only queue
 * their GL names, so the last release needs no GL context.
 */
#include "platform/gfx/GfxTexture.h"

#include "platform/gfx/GfxDxt.h"
#include "platform/gfx/GfxFormat.h"
#include "platform/gfx/GfxGl.h"

#include <algorithm>

namespace {

// How GL stores a format, how it reads the CPU pixels, and which stored channel each sampled
// component comes from.
struct sGlFormat
{
    GLenum internalFormat;
    GLenum format;  // 0 for compressed formats
    GLenum type;
    GLint swizzle[4];
};

bool GetGlFormat(uint32_t format, sGlFormat& gl)
{
    const GLint rgba[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    // For formats whose X bits carry no meaning: alpha samples as one whatever those bits hold.
    const GLint rgb1[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ONE};
    auto set = [&gl](GLenum internalFormat, GLenum glFormat, GLenum type, const GLint* swizzle) {
        gl.internalFormat = internalFormat;
        gl.format = glFormat;
        gl.type = type;
        std::copy(swizzle, swizzle + 4, gl.swizzle);
        return true;
    };
    switch (format) {
    case D3DFMT_A8R8G8B8:
        // The packed REV type reads each pixel as one 32-bit value with alpha in the top byte,
        // matching A8R8G8B8: 0x80FF0000 is half-transparent red.
        return set(GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rgba);
    case D3DFMT_X8R8G8B8:
        return set(GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rgb1);
    case D3DFMT_R8G8B8:
        return set(GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE, rgba);
    case D3DFMT_R5G6B5:
        return set(GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, rgba);
    case D3DFMT_A1R5G5B5:
        return set(GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, rgba);
    case D3DFMT_X1R5G5B5:
        return set(GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, rgb1);
    case D3DFMT_A4R4G4B4:
        return set(GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, rgba);
    case D3DFMT_X4R4G4B4:
        return set(GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, rgb1);
    case D3DFMT_A8: {
        // The single byte is stored as red and sampled as alpha, with black for the colour.
        const GLint alpha[4] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
        return set(GL_R8, GL_RED, GL_UNSIGNED_BYTE, alpha);
    }
    case D3DFMT_L8: {
        const GLint luminance[4] = {GL_RED, GL_RED, GL_RED, GL_ONE};
        return set(GL_R8, GL_RED, GL_UNSIGNED_BYTE, luminance);
    }
    case D3DFMT_DXT1:
        return set(GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, rgba);
    case D3DFMT_DXT3:
        return set(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, rgba);
    case D3DFMT_DXT5:
        return set(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, rgba);
    default:
        return false;
    }
}

}  // namespace

// Arguments that cannot be served leave m_levels empty. IsValid then reports false, and the level
// checks in the other methods fail for every index.
cGfxTexture::cGfxTexture(const GfxSharedRef& shared, uint32_t width, uint32_t height, uint32_t levels,
                         uint32_t usage, uint32_t format, uint32_t pool)
    : m_shared(shared), m_usage(usage), m_format(format), m_pool(pool)
{
    sGlFormat gl;
    sGfxFormatInfo info;
    if (width == 0 || height == 0 || !GetGlFormat(format, gl) || !GfxGetFormatInfo(format, info))
        return;
    if (IsRenderTarget() && (info.bytesPerBlock || pool != D3DPOOL_DEFAULT))
        return;
    // Counts the halvings of the longer side plus the base: 256x64 takes 8 halvings to reach 1x1,
    // so the chain has 9 levels.
    uint32_t chain = 1;
    for (uint32_t w = width, h = height; w > 1 || h > 1; w = std::max(1u, w / 2), h = std::max(1u, h / 2))
        ++chain;
    if (levels == 0 || levels > chain)
        levels = chain;
    // This usage overrides the requested count, so only the base level is stored.
    if (usage & D3DUSAGE_AUTOGENMIPMAP)
        levels = 1;
    m_levels.resize(levels);
    for (uint32_t i = 0; i < levels; ++i) {
        sLevel& level = m_levels[i];
        // The shorter side reaches 1 first and stays there: level 7 of 256x64 is 2x1, as 64 >> 7
        // would give 0.
        level.width = std::max(1u, width >> i);
        level.height = std::max(1u, height >> i);
        level.pitch = GfxRowPitch(format, level.width);
        level.rows = GfxRowCount(format, level.height);
        if (!IsRenderTarget())
            level.data.assign(size_t(level.pitch) * level.rows, 0);
    }
    // Reached only by valid textures; the destructor tests IsValid for the same reason, so the
    // count stays balanced.
    if (m_pool == D3DPOOL_DEFAULT)
        ++m_shared->defaultPoolObjects;
}

cGfxTexture::~cGfxTexture()
{
    if (m_pool == D3DPOOL_DEFAULT && IsValid())
        --m_shared->defaultPoolObjects;
    // Add ignores 0, so a texture that was never prepared queues nothing.
    m_shared->garbage.Add(cGfxGarbage::Texture, m_name);
}

GfxResult cGfxTexture::GetLevelDesc(uint32_t level, sGfxSurfaceDesc& desc) const
{
    if (level >= m_levels.size())
        return D3DERR_INVALIDCALL;
    desc = sGfxSurfaceDesc();
    desc.Format = m_format;
    desc.Usage = m_usage;
    desc.Pool = m_pool;
    desc.Width = m_levels[level].width;
    desc.Height = m_levels[level].height;
    return D3D_OK;
}

GfxResult cGfxTexture::LockRect(uint32_t index, sGfxLockedRect& locked, const sGfxRect* rect, uint32_t flags)
{
    // Cleared before the checks, so a failed call does not leave the values of an earlier lock.
    locked = sGfxLockedRect();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index >= m_levels.size() || IsRenderTarget())
        return D3DERR_INVALIDCALL;
    sLevel& level = m_levels[index];
    // A level takes one lock at a time; another attempt fails until UnlockRect.
    if (level.locked)
        return D3DERR_INVALIDCALL;
    size_t offset = 0;
    if (rect) {
        // The right and bottom edges are exclusive, and empty or inverted rectangles are refused.
        if (rect->left < 0 || rect->top < 0 || rect->right > int32_t(level.width) ||
            rect->bottom > int32_t(level.height) || rect->left >= rect->right || rect->top >= rect->bottom)
            return D3DERR_INVALIDCALL;
        sGfxFormatInfo info;
        GfxGetFormatInfo(m_format, info);
        // Block formats are addressed in blocks: in a DXT1 level 64 pixels wide the pitch is 128,
        // so left 8, top 4 gives 1 * 128 + 2 * 8 = 144.
        if (info.bytesPerBlock)
            offset = size_t(rect->top / 4) * level.pitch + size_t(rect->left / 4) * info.bytesPerBlock;
        else
            offset = size_t(rect->top) * level.pitch + size_t(rect->left) * info.bytesPerPixel;
    }
    level.locked = true;
    level.readOnly = (flags & D3DLOCK_READONLY) != 0;
    // The pitch is that of the whole level even for a partial lock, so the caller steps between
    // rows correctly.
    locked.Pitch = int32_t(level.pitch);
    locked.pBits = level.data.data() + offset;
    return D3D_OK;
}

GfxResult cGfxTexture::UnlockRect(uint32_t index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index >= m_levels.size() || !m_levels[index].locked)
        return D3DERR_INVALIDCALL;
    sLevel& level = m_levels[index];
    level.locked = false;
    // A read-only lock causes no upload, but it does not clear a change that is still waiting for
    // one.
    if (!level.readOnly)
        level.dirty = true;
    return D3D_OK;
}

// The new surface starts with one reference, which belongs to the caller, and holds its own on
// this texture.
GfxResult cGfxTexture::GetSurfaceLevel(uint32_t level, cGfxSurface** surface)
{
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    if (level >= m_levels.size())
        return D3DERR_INVALIDCALL;
    *surface = new cGfxSurface(this, level);
    return D3D_OK;
}

unsigned int cGfxTexture::Prepare()
{
    // These pools live on the CPU only and never get a GL name.
    if (m_pool == D3DPOOL_SYSTEMMEM || m_pool == D3DPOOL_SCRATCH || !IsValid())
        return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    sGlFormat gl;
    GetGlFormat(m_format, gl);
    if (m_name == 0) {
        glGenTextures(1, &m_name);
        glBindTexture(GL_TEXTURE_2D, m_name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        // GL otherwise expects mip levels down to 1x1 and treats a shorter chain as incomplete
        // when a mipmapping filter is used.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(m_levels.size() - 1));
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, gl.swizzle);
        if (IsRenderTarget()) {
            for (size_t i = 0; i < m_levels.size(); ++i) {
                const sLevel& level = m_levels[i];
                // Passing zeros gives the target defined contents; with a null pointer GL would
                // leave them undefined.
                std::vector<uint8_t> zero(size_t(level.pitch) * level.rows, 0);
                glTexImage2D(GL_TEXTURE_2D, GLint(i), GLint(gl.internalFormat), GLsizei(level.width),
                             GLsizei(level.height), 0, gl.format, gl.type, zero.data());
            }
            return m_name;
        }
    } else {
        glBindTexture(GL_TEXTURE_2D, m_name);
    }
    for (size_t i = 0; i < m_levels.size(); ++i) {
        sLevel& level = m_levels[i];
        // Render target levels keep their initial dirty flag, so the second test is needed:
        // specifying the image again would discard what was drawn.
        if (!level.dirty || IsRenderTarget())
            continue;
        level.dirty = false;
        // Block formats have a GL format of 0. They go up as stored blocks if the driver takes
        // them and are decoded first if not; plain formats use the ordinary upload.
        if (gl.format == 0 && !m_shared->compressedTextures)
            UploadDecoded(GLint(i), level);
        else if (gl.format == 0)
            glCompressedTexImage2D(GL_TEXTURE_2D, GLint(i), gl.internalFormat, GLsizei(level.width),
                                   GLsizei(level.height), 0, GLsizei(level.data.size()), level.data.data());
        else
            glTexImage2D(GL_TEXTURE_2D, GLint(i), GLint(gl.internalFormat), GLsizei(level.width),
                         GLsizei(level.height), 0, gl.format, gl.type, level.data.data());
    }
    return m_name;
}

// Replaces the level with 32-bit pixels in the A8R8G8B8 layout. If decoding fails, nothing is
// uploaded.
void cGfxTexture::UploadDecoded(int index, const sLevel& level)
{
    std::vector<uint32_t> pixels;
    if (!GfxDecodeDxt(m_format, level.data.data(), level.data.size(), level.width, level.height, pixels))
        return;
    glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, GLsizei(level.width), GLsizei(level.height), 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
}

GfxResult cGfxTexture::ReadFramebuffer(uint32_t index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    sGlFormat gl;
    // Block formats are refused because glReadPixels delivers plain pixels, and render targets
    // because they have no CPU memory to receive them.
    if (index >= m_levels.size() || IsRenderTarget() || !GetGlFormat(m_format, gl) || gl.format == 0)
        return D3DERR_INVALIDCALL;
    sLevel& level = m_levels[index];
    glReadPixels(0, 0, GLsizei(level.width), GLsizei(level.height), gl.format, gl.type, level.data.data());
    // The copy is now newer than the GL texture, so the next Prepare uploads it.
    level.dirty = true;
    return D3D_OK;
}

// m_shared stays empty for this kind of surface; the texture does the accounting and the clean-up.
cGfxSurface::cGfxSurface(cGfxTexture* texture, uint32_t level) : m_texture(texture), m_level(level)
{
    m_texture->AddRef();
}

// Only records the description, so no GL context is needed here; the storage is made by the first
// PrepareDepth.
cGfxSurface::cGfxSurface(const GfxSharedRef& shared, uint32_t width, uint32_t height, uint32_t format,
                         uint32_t multiSample, uint32_t multiSampleQuality)
    : m_shared(shared)
{
    m_depthDesc.Format = format;
    m_depthDesc.Usage = D3DUSAGE_DEPTHSTENCIL;
    m_depthDesc.Pool = D3DPOOL_DEFAULT;
    m_depthDesc.MultiSampleType = multiSample;
    m_depthDesc.MultiSampleQuality = multiSampleQuality;
    m_depthDesc.Width = width;
    m_depthDesc.Height = height;
    ++m_shared->defaultPoolObjects;
}

cGfxSurface::~cGfxSurface()
{
    // Must return before the lines below, which use the m_shared that a texture's surface does not
    // have. The release may destroy the texture.
    if (m_texture) {
        m_texture->Release();
        return;
    }
    --m_shared->defaultPoolObjects;
    m_shared->garbage.Add(cGfxGarbage::Renderbuffer, m_renderbuffer);
}

GfxResult cGfxSurface::GetDesc(sGfxSurfaceDesc& desc) const
{
    if (m_texture)
        return m_texture->GetLevelDesc(m_level, desc);
    desc = m_depthDesc;
    return D3D_OK;
}

GfxResult cGfxSurface::LockRect(sGfxLockedRect& locked, const sGfxRect* rect, uint32_t flags)
{
    if (!m_texture) {
        locked = sGfxLockedRect();
        return D3DERR_INVALIDCALL;
    }
    return m_texture->LockRect(m_level, locked, rect, flags);
}

GfxResult cGfxSurface::UnlockRect()
{
    return m_texture ? m_texture->UnlockRect(m_level) : D3DERR_INVALIDCALL;
}

// Gives 0 for a level of a texture. Otherwise the storage is created once and reused; D16 gets
// 16-bit depth, and every other format 24-bit depth with 8-bit stencil.
unsigned int cGfxSurface::PrepareDepth()
{
    if (m_texture)
        return 0;
    if (m_renderbuffer == 0) {
        glGenRenderbuffers(1, &m_renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, m_depthDesc.Format == D3DFMT_D16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8,
                              GLsizei(m_depthDesc.Width), GLsizei(m_depthDesc.Height));
    }
    return m_renderbuffer;
}
