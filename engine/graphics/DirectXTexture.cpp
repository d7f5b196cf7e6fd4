/*
 * Wraps one device texture together with the size of the picture inside it, the texture-coordinate
 * scale that follows from both, and its format in engine terms. Image data is offered to the
 * Direct3D loader first, then to the PVR reader and last to the GIM reader; a texture made by any
 * of them is handed to Adopt, which takes it over and derives the rest. Failures end in an empty
 * object rather than an exception, so a texture may hold no device object. Render targets also
 * join the device-resource list and are rebuilt from their saved description after a reset.
 */
#include "graphics/DirectXTexture.h"

#include "core/Logger.h"
#include "graphics/GraphicsBase.h"
#include "graphics/GraphicsDevice.h"
#include "graphics/TextureFormatMode.h"
#include "graphics/texture/GimReader.h"
#include "graphics/texture/PvrReader.h"
#include "io/MemoryStream.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/image/GfxImage.h"

#include <algorithm>

namespace {

// Formats the device layer has no name for.
constexpr uint32_t kFormatV8U8 = 60;
constexpr uint32_t kFormatYuy2 = GfxFourCc('Y', 'U', 'Y', '2');

struct sFormatEntry
{
    int32_t engine;
    uint32_t device;
    uint32_t bitsPerPixel;  // 0: counted as 4 bytes
};

// Searched in both directions, by engine format and by device format; the first match is returned.
constexpr sFormatEntry kFormats[] = {
    {ENGINE_FORMAT_R8G8B8, D3DFMT_R8G8B8, 24},     {ENGINE_FORMAT_A8R8G8B8, D3DFMT_A8R8G8B8, 32},
    {ENGINE_FORMAT_X8R8G8B8, D3DFMT_X8R8G8B8, 0},  {ENGINE_FORMAT_R5G6B5, D3DFMT_R5G6B5, 16},
    {ENGINE_FORMAT_A1R5G5B5, D3DFMT_A1R5G5B5, 16}, {ENGINE_FORMAT_A4R4G4B4, D3DFMT_A4R4G4B4, 16},
    {ENGINE_FORMAT_V8U8, kFormatV8U8, 0},          {ENGINE_FORMAT_YUY2, kFormatYuy2, 0},
    {ENGINE_FORMAT_DXT5, D3DFMT_DXT5, 0},          {ENGINE_FORMAT_DXT3, D3DFMT_DXT3, 0},
    {ENGINE_FORMAT_DXT1, D3DFMT_DXT1, 0},
};

const sFormatEntry* FindEngineFormat(int32_t format)
{
    for (const sFormatEntry& entry : kFormats) {
        if (entry.engine == format)
            return &entry;
    }
    return nullptr;
}

// Gives 0 by 0 when there is no device.
void BackBufferSize(uint32_t& width, uint32_t& height)
{
    width = height = 0;
    if (cGfxDevice* device = GetGraphicsDevice()) {
        width = device->GetPresentParameters().BackBufferWidth;
        height = device->GetPresentParameters().BackBufferHeight;
    }
}

}  // namespace

int32_t EngineFormatFromD3D(uint32_t format)
{
    for (const sFormatEntry& entry : kFormats) {
        if (entry.device == format)
            return entry.engine;
    }
    return ENGINE_FORMAT_NONE;
}

uint32_t D3DFormatFromEngine(int32_t format)
{
    const sFormatEntry* entry = FindEngineFormat(format);
    return entry ? entry->device : uint32_t(D3DFMT_UNKNOWN);
}

cDirectXTexture::cDirectXTexture() = default;

cDirectXTexture::cDirectXTexture(cMemoryStream& stream, int32_t format, bool managed)
{
    const uint32_t pool = managed ? D3DPOOL_MANAGED : D3DPOOL_SYSTEMMEM;
    // Stored before any decoding, because LoadPvr creates its texture in this pool.
    m_pool = pool;
    const uint32_t position = stream.Position();
    const uint8_t* data = stream.Data() ? stream.Data() + position : nullptr;
    const size_t size = stream.Size() - position;
    if (format == ENGINE_FORMAT_NONE) {
        sGfxImageInfo info;
        const bool known = GfxSucceeded(GfxGetImageInfoFromFileInMemory(data, size, info));
        // Without a requested format a DDS file keeps its own, while other images take the current
        // texture format mode.
        format = known && info.ImageFileFormat == D3DXIFF_DDS ? EngineFormatFromD3D(info.Format)
                                                              : GetTextureFormatMode();
    }
    cGfxDevice* device = GetGraphicsDevice();
    cGfxTexture* texture = nullptr;
    sGfxImageInfo source;
    const GfxResult result = GfxCreateTextureFromFileInMemory(device, data, size, D3DX_DEFAULT_NONPOW2,
                                                              D3DFormatFromEngine(format), pool, &texture, &source);
    if (GfxSucceeded(result)) {
        // The content size is that of the source image; the texture the device made may be larger,
        // and Adopt turns the difference into the scale.
        Adopt(texture, source.Width, source.Height);
        return;
    }
    // True means the stream was a PVR image, even if no texture could be made for it. The object
    // is then already empty and the GIM reader must not be tried.
    if (LoadPvr(stream))
        return;
    GimPicture picture;
    if (!ReadGimPicture(data, size, picture)) {
        LOG_ERROR("Loading image failed: %x\n", unsigned(result));
        MakeEmpty();
        return;
    }
    texture = device ? CreateGimTexture(picture, device) : nullptr;
    if (!texture) {
        LOG_ERROR("Create texture failed\n");
        MakeEmpty();
        return;
    }
    Adopt(texture, picture.image.width, picture.image.height);
}

cDirectXTexture::cDirectXTexture(uint32_t width, uint32_t height, int32_t format, uint32_t pool, bool renderTarget)
{
    // Only 0 by 0 asks for the screen size; the flag makes OnResetDevice follow the back buffer
    // when its size changes.
    if (width == 0 && height == 0) {
        m_screenSized = true;
        BackBufferSize(width, height);
    }
    m_pool = pool;
    m_renderTarget = renderTarget;
    m_format = format;
    m_contentRight = int32_t(width);
    m_contentBottom = int32_t(height);
    cGfxDevice* device = GetGraphicsDevice();
    const uint32_t usage = renderTarget ? uint32_t(D3DUSAGE_RENDERTARGET) : 0u;
    const GfxResult result = device ? device->CreateTexture(width, height, 1, usage, D3DFormatFromEngine(format),
                                                            pool, &m_texture)
                                    : D3DERR_INVALIDCALL;
    if (!GfxSucceeded(result)) {
        LOG_ERROR("Create texture failed ( %x ) w: %i, h: %i\n", unsigned(result),
               int(width), int(height));
        MakeEmpty();
        return;
    }
    ReadDesc();
    // Reached only after a successful creation, so a target that failed here is never told about
    // resets.
    if (renderTarget)
        DeviceResourceList::Add(this);
}

cDirectXTexture::~cDirectXTexture()
{
    // A target dropped while selected would leave later draws going nowhere.
    cGraphicsBase* graphics = GetGraphics();
    if (graphics && graphics->GetRenderTarget() == this)
        graphics->SetRenderTarget(nullptr);
    // The base destructor also leaves the list, but only after this body has released the texture.
    DeviceResourceList::Remove(this);
    Release();
}

cDirectXTexture* cDirectXTexture::CreateScreenTarget()
{
    return new cDirectXTexture(0, 0, ENGINE_FORMAT_A8R8G8B8, D3DPOOL_DEFAULT, true);
}

cDirectXTexture* cDirectXTexture::CreateWhite()
{
    auto* white = new cDirectXTexture(1, 1, ENGINE_FORMAT_A8R8G8B8, D3DPOOL_MANAGED);
    const TextureLock lock = white->Lock();
    if (lock.bits) {
        // The four bytes are equal, so the channel order in memory does not matter.
        const uint8_t opaqueWhite[4] = {0xFF, 0xFF, 0xFF, 0xFF};
        std::copy(opaqueWhite, opaqueWhite + 4, lock.bits);
        white->Unlock();
    }
    return white;
}

// Takes over the caller's reference without adding one, so the caller must not release the texture
// afterwards. Null empties the object. Pool and format come from what the device actually made,
// not from what was asked for.
void cDirectXTexture::Adopt(cGfxTexture* texture, uint32_t contentWidth, uint32_t contentHeight)
{
    Release();
    if (!texture) {
        MakeEmpty();
        return;
    }
    m_texture = texture;
    m_contentRight = int32_t(contentWidth);
    m_contentBottom = int32_t(contentHeight);
    m_renderTarget = false;
    ReadDesc();
    m_pool = m_desc.Pool;
    m_format = EngineFormatFromD3D(m_desc.Format);
    UpdateScale();
}

// Shares the device texture instead of copying pixels: both objects point to the same one, and
// each holds its own reference.
void cDirectXTexture::Assign(const cDirectXTexture& other)
{
    // Without this test, assigning an object to itself would release the texture and then copy the
    // null pointer.
    if (&other == this)
        return;
    Release();
    m_contentRight = other.m_contentRight;
    m_contentBottom = other.m_contentBottom;
    m_format = other.m_format;
    m_scaleU = other.m_scaleU;
    m_scaleV = other.m_scaleV;
    m_scaleW = other.m_scaleW;
    m_renderTarget = other.m_renderTarget;
    m_pool = other.m_pool;
    m_desc = other.m_desc;
    m_texture = other.m_texture;
    if (m_texture)
        m_texture->AddRef();
}

// Callers must test the returned bits and call Unlock only after a successful lock, as CreateWhite
// does. The height is that of the whole texture, not of the picture inside it.
TextureLock cDirectXTexture::Lock()
{
    TextureLock lock;
    sGfxLockedRect locked;
    if (!m_texture || !GfxSucceeded(m_texture->LockRect(0, locked, nullptr, 0)) || !locked.pBits) {
        LOG_ERROR("texture lock failed");
        return lock;
    }
    lock.bits = static_cast<uint8_t*>(locked.pBits);
    lock.pitch = locked.Pitch;
    lock.height = int32_t(m_desc.Height);
    return lock;
}

void cDirectXTexture::Unlock()
{
    if (m_texture)
        m_texture->UnlockRect(0);
}

void cDirectXTexture::Bind(uint32_t stage) const
{
    if (cGraphicsBase* graphics = GetGraphics())
        graphics->SetTexture(stage, m_texture);
}

void cDirectXTexture::UnbindStage(uint32_t stage)
{
    if (cGraphicsBase* graphics = GetGraphics())
        graphics->SetTexture(stage, nullptr);
    // Effects bind textures past the state cache.
    if (cGfxDevice* device = GetGraphicsDevice())
        device->SetTexture(stage, nullptr);
}

// The surface comes with its own reference, which the caller releases; null without a texture.
cGfxSurface* cDirectXTexture::GetSurface() const
{
    cGfxSurface* surface = nullptr;
    if (m_texture)
        m_texture->GetSurfaceLevel(0, &surface);
    return surface;
}

// An estimate for the top level alone: 256 by 256 in A1R5G5B5 is 256 * 256 * 2 = 131072 bytes, and
// a format without a listed depth counts as 262144 at that size.
uint32_t cDirectXTexture::GetMemorySize() const
{
    const sFormatEntry* entry = FindEngineFormat(m_format);
    const uint32_t bytesPerPixel = entry && entry->bitsPerPixel ? entry->bitsPerPixel / 8 : 4;
    return m_desc.Width * m_desc.Height * bytesPerPixel;
}

// Changes only which part of the texture counts as picture; the texture keeps its size, and the
// scale is worked out anew.
int32_t cDirectXTexture::SetContentSize(uint32_t width, uint32_t height)
{
    m_contentRight = int32_t(width);
    m_contentBottom = int32_t(height);
    ReadDesc();
    m_format = EngineFormatFromD3D(m_desc.Format);
    UpdateScale();
    return m_format;
}

void cDirectXTexture::MakeEmpty()
{
    Release();
    m_contentRight = m_contentBottom = 0;
    m_format = ENGINE_FORMAT_NONE;
    m_scaleU = m_scaleV = m_scaleW = 1.0f;
    m_renderTarget = m_screenSized = false;
    m_desc = sGfxSurfaceDesc();
    m_pool = 0x7FFFFFFF;
}

// The pointer is nulled, so calling this again does nothing.
void cDirectXTexture::Release()
{
    if (m_texture)
        m_texture->Release();
    m_texture = nullptr;
}

void cDirectXTexture::ReadDesc()
{
    if (m_texture)
        m_texture->GetLevelDesc(0, m_desc);
}

// A picture 100 wide in a texture 128 wide gives a U scale of 0.78125, the coordinate of its right
// edge. A zero dimension gives 1 instead of a division by zero.
void cDirectXTexture::UpdateScale()
{
    m_scaleU = m_desc.Width ? float(m_contentRight) / float(m_desc.Width) : 1.0f;
    m_scaleV = m_desc.Height ? float(m_contentBottom) / float(m_desc.Height) : 1.0f;
    m_scaleW = 1.0f;
}

// False only when the stream is not a PVR image, which lets the constructor go on to the next
// reader.
bool cDirectXTexture::LoadPvr(cMemoryStream& stream)
{
    PvrImage image;
    if (!ReadPvrImage(stream, image))
        return false;
    cGfxDevice* device = GetGraphicsDevice();
    cGfxTexture* texture = nullptr;
    if (!device || !GfxSucceeded(device->CreateTexture(image.width, image.height, 1, 0,
                                                       D3DFormatFromEngine(image.format), m_pool, &texture))) {
        LOG_ERROR("Create texture failed\n");
        MakeEmpty();
        return true;
    }
    sGfxLockedRect locked;
    if (GfxSucceeded(texture->LockRect(0, locked, nullptr, 0))) {
        UploadPvrPixels(image, static_cast<uint8_t*>(locked.pBits), locked.Pitch);
        texture->UnlockRect(0);
    }
    Adopt(texture, image.width, image.height);
    return true;
}

// The texture may sit on any stage, and a stage's reference would keep it alive past the Release
// and make the device reset fail. The description is kept, as OnResetDevice rebuilds from it.
void cDirectXTexture::OnLostDevice()
{
    for (uint32_t stage = 0; stage < GRAPHICS_STAGE_COUNT; ++stage)
        UnbindStage(stage);
    Release();
}

void cDirectXTexture::OnResetDevice()
{
    // The description read at creation serves as the recipe; only a screen-sized target replaces
    // the size with that of the new back buffer.
    uint32_t width = m_desc.Width, height = m_desc.Height;
    if (m_screenSized) {
        BackBufferSize(width, height);
        m_contentRight = int32_t(width);
        m_contentBottom = int32_t(height);
    }
    cGfxDevice* device = GetGraphicsDevice();
    Release();
    const GfxResult result = device ? device->CreateTexture(width, height, 1, m_desc.Usage, m_desc.Format,
                                                            m_desc.Pool, &m_texture)
                                    : D3DERR_INVALIDCALL;
    if (!GfxSucceeded(result)) {
        LOG_ERROR("Create texture failed ( %x ) w: %i, h: %i\n", unsigned(result),
               int(width), int(height));
        // The description and the place on the list are kept, so the next reset tries again.
        return;
    }
    ReadDesc();
}
