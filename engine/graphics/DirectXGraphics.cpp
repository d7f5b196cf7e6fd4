/*
 * Owns the Direct3D device from creation to teardown and keeps it usable across mode changes and
 * losses. CreateDevice makes a windowed device and leaves the wanted mode to Reset, which is also
 * the way back after a loss. Both build their present parameters through the same path, which
 * places the window and sets the game viewport as it goes. Each frame BeginFrame first recovers
 * the device if needed, then waits for the previous frame's query, clears and opens the scene;
 * EndFrame closes and presents it, and marks a reset as owed when the present reports a loss.
 */
#include "graphics/DirectXGraphics.h"

#include "config/Config.h"
#include "core/Logger.h"
#include "graphics/DirectXVertexBuffer.h"
#include "graphics/GraphicsDevice.h"
#include "graphics/GraphicsHost.h"
#include "graphics/GraphicsResourceTypes.h"
#include "graphics/TextureFormatMode.h"
#include "graphics/TextureResource.h"
#include "graphics/effect/ShaderEffectResource.h"
#include "math/Color.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GfxSystem.h"

#include <thread>

namespace {

// The adapter is asked once per format, so the same size can be listed several times with
// different depths.
constexpr uint32_t kModeFormats[] = {D3DFMT_X1R5G5B5, D3DFMT_R5G6B5, D3DFMT_R8G8B8, D3DFMT_X8R8G8B8};

// Counts storage bits, so X1R5G5B5 is 16 and not 15. Formats outside the list give 0.
uint32_t FormatBpp(uint32_t format)
{
    switch (format) {
    case D3DFMT_R8G8B8:
        return 24;
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        return 32;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4:
        return 16;
    default:
        return 0;
    }
}

// Depths other than 16 and 24, 0 included, get the 32-bit format.
uint32_t BackBufferFormat(int32_t bpp)
{
    switch (bpp) {
    case 16:
        return D3DFMT_R5G6B5;
    case 24:
        return D3DFMT_R8G8B8;
    default:
        return D3DFMT_A8R8G8B8;
    }
}

std::vector<DisplayMode> ListFullscreenModes()
{
    std::vector<DisplayMode> modes;
    for (uint32_t format : kModeFormats) {
        const uint32_t count = cGfxSystem::GetAdapterModeCount(0, format);
        for (uint32_t i = 0; i < count; ++i) {
            sGfxDisplayMode mode;
            if (GfxSucceeded(cGfxSystem::EnumAdapterModes(0, format, i, mode)))
                modes.push_back({mode.Width, mode.Height, mode.RefreshRate, FormatBpp(mode.Format)});
        }
    }
    return modes;
}

}  // namespace

cDirectXGraphics* cDirectXGraphics::Instance()
{
    cGraphicsHost::Get();
    return cSingleton<cDirectXGraphics>::Instance();
}

cDirectXGraphics::cDirectXGraphics()
{
    m_initialMode = VideoMode{};
    // All zero until Reset stores the first mode it is asked to enter.
    m_currentMode = VideoMode{0, 0, 0, 0, 0, false};
    m_ambient = PackArgb(1.0f, 1.0f, 1.0f, 1.0f);

    // Before the settings: the types of the resources that groups will load.
    RegisterGraphicsResourceTypes();

    cConfig* config = cConfig::Instance();
    m_initialMode.windowed = config->GetBool("video.window");
    config->BindInt("video.x", &m_initialMode.x);
    config->BindInt("video.y", &m_initialMode.y);
    config->BindInt("video.width", &m_initialMode.width);
    config->BindInt("video.height", &m_initialMode.height);
    config->BindInt("video.bpp", &m_initialMode.bpp);
    config->BindBool("video.window", &m_initialMode.windowed);
    config->BindBool("video.vsync", &m_vsync);

    if (cGraphicsHost* host = cGraphicsHost::Get())
        host->AddListener(ActivationListener());
    m_defaultSamplerFilter = D3DTEXF_POINT;
    ReadDesktop();
    SetGraphics(this);
}

cDirectXGraphics::~cDirectXGraphics()
{
    // The global pointer is cleared only while it still names this object, so a later replacement
    // is left alone.
    if (GetGraphics() == this)
        SetGraphics(nullptr);
    if (cGraphicsHost* host = cGraphicsHost::Existing())
        host->RemoveListener(ActivationListener());
    DestroyRenderTargets();
    ReleaseDeviceSurfaces();
    // The member itself is destroyed only after this body, when the device has been released, so
    // its capacity is taken to 0 while the device still exists.
    m_quadIndices.SetCapacity(0);
    // Cleared before the release, so that GetGraphicsDevice does not go on returning a released
    // device.
    if (GetGraphicsDevice() == m_device)
        SetGraphicsDevice(nullptr);
    if (m_device)
        m_device->Release();
    m_device = nullptr;
}

cDelegateRef cDirectXGraphics::ActivationListener()
{
    return MakeDelegate(this, &cDirectXGraphics::OnAppActivated);
}

// Does nothing once SetDesktop has supplied the values. A failed display query keeps the previous
// size, and a failed work-area query falls back to the whole desktop. The aspect class is set only
// for a positive height, since the ratio divides by it.
void cDirectXGraphics::ReadDesktop()
{
    if (m_desktopGiven)
        return;
    sGfxDisplayMode desktop;
    if (GfxSucceeded(cGfxSystem::GetAdapterDisplayMode(0, desktop))) {
        m_desktop.width = int32_t(desktop.Width);
        m_desktop.height = int32_t(desktop.Height);
    }
    if (!GfxSucceeded(cGfxSystem::GetWorkArea(m_desktop.workArea)))
        m_desktop.workArea = {0, 0, m_desktop.width, m_desktop.height};
    if (m_desktop.height > 0)
        SetDesktopAspect(GetAspectClass(float(m_desktop.width) / float(m_desktop.height)));
}

void cDirectXGraphics::SetDesktop(const DesktopInfo& desktop)
{
    m_desktop = desktop;
    m_desktopGiven = true;
    if (desktop.height > 0)
        SetDesktopAspect(GetAspectClass(float(desktop.width) / float(desktop.height)));
}

void cDirectXGraphics::SetDesignRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    m_designRect = {left, top, right, bottom};
}

bool cDirectXGraphics::IsWindowedModeAllowed() const
{
    return m_desktop.width > 800 && m_desktop.height > 600;
}

uint32_t cDirectXGraphics::GetBackBufferWidth() const
{
    return m_device ? m_device->GetPresentParameters().BackBufferWidth : 0;
}

uint32_t cDirectXGraphics::GetBackBufferHeight() const
{
    return m_device ? m_device->GetPresentParameters().BackBufferHeight : 0;
}

// Changes state besides returning the mode: the game viewport and the origin offset are replaced
// here, before the device has entered the mode. A windowed mode is prepared from the work area and
// the design size, a full-screen one from the list of modes and the desktop's aspect.
PreparedMode cDirectXGraphics::PrepareMode(const VideoMode& mode)
{
    PreparedMode prepared;
    if (mode.windowed) {
        prepared = PrepareWindowedMode(mode, m_desktop.workArea, m_designRect.right - m_designRect.left,
                                       m_designRect.bottom - m_designRect.top);
    } else {
        // A desktop given through SetDesktop brings its own mode list, and the adapter is then not
        // asked.
        const std::vector<DisplayMode> modes = m_desktopGiven ? m_desktop.modes : ListFullscreenModes();
        prepared = PrepareFullscreenMode(mode, modes, GetDesktopAspect(), *this);
    }
    SetGameViewport(prepared.viewport);
    SetOriginOffset(prepared.originX, prepared.originY);
    return prepared;
}

// Also moves and sizes the host window to the prepared mode, so this must run before the device is
// created or reset with the result.
sGfxPresentParameters cDirectXGraphics::BuildPresentParameters(const VideoMode& mode)
{
    const PreparedMode prepared = PrepareMode(mode);
    cGraphicsHost* host = cGraphicsHost::Get();
    sGfxPresentParameters present;
    present.BackBufferWidth = uint32_t(prepared.mode.width);
    present.BackBufferHeight = uint32_t(prepared.mode.height);
    present.hDeviceWindow = host ? host->GetWindow() : nullptr;
    present.EnableAutoDepthStencil = true;
    present.AutoDepthStencilFormat = D3DFMT_D24S8;
    present.SwapEffect = D3DSWAPEFFECT_DISCARD;
    present.PresentationInterval = m_vsync ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
    present.BackBufferCount = 0;
    present.FullScreen_RefreshRateInHz = 0;
    if (mode.windowed) {
        // In windowed mode Direct3D takes an unknown format to mean the current desktop format.
        present.BackBufferFormat = D3DFMT_UNKNOWN;
        present.Windowed = true;
        if (host)
            host->SetWindowMode(prepared.mode.x, prepared.mode.y, prepared.mode.width, prepared.mode.height, false);
    } else {
        present.BackBufferFormat = BackBufferFormat(mode.bpp);
        present.Windowed = false;
        if (host)
            host->SetWindowMode(0, 0, prepared.mode.width, prepared.mode.height, true);
    }
    return present;
}

// Needs a host with a window. False comes from a missing window, a failed creation or a failed
// final Reset; in the last case the device exists and BeginFrame goes on trying to recover it.
bool cDirectXGraphics::CreateDevice(const VideoMode& mode)
{
    m_initialMode = mode;
    cGraphicsHost* host = cGraphicsHost::Get();
    if (!host || !host->GetWindow()) {
        LOG_FATAL("Direct3D creation failed");
        return false;
    }
    ReadDesktop();

    // Always created windowed: the final reset enters the wanted mode.
    VideoMode windowed = mode;
    windowed.windowed = true;
    // A design rectangle without width or height is replaced by the mode's size; one set earlier
    // with a real area is kept.
    if (m_designRect.right == m_designRect.left || m_designRect.bottom == m_designRect.top)
        SetDesignRect(0, 0, mode.width, mode.height);
    m_present = BuildPresentParameters(windowed);
    const GfxResult result = cGfxDevice::Create(m_present, &m_device);
    if (!GfxSucceeded(result) || !m_device) {
        LOG_FATAL("Unable create 3d device. Error: %x", unsigned(result));
        return false;
    }
    // Published before the surfaces and the quad indices are made, because code outside this class
    // finds the device through GetGraphicsDevice.
    SetGraphicsDevice(m_device);

    // The query is optional: when it is null, BeginFrame leaves out its wait for the previous
    // frame.
    if (!GfxSucceeded(m_device->CreateQuery(D3DQUERYTYPE_EVENT, &m_query))) {
        m_query = nullptr;
        LOG_MESSAGE("querry creation failed");
    }
    FetchDeviceSurfaces();
    m_device->GetDeviceCaps(m_caps);
    // Skinning runs on the processor.
    m_caps.MaxVertexBlendMatrices = 0;
    m_caps.MaxVertexBlendMatrixIndex = 0;

    m_textureMemory = m_device->GetAvailableTextureMem();
    ChangeTextureFormatMode(m_textureMemory > 0 ? TEXTURE_FORMAT_TRUE_COLOR : TEXTURE_FORMAT_DXT3);
    host->AddListener(ActivationListener());
    FillQuadIndices();
    // Minification and magnification are decided separately, each falling back to linear when its
    // capability bit is missing.
    SetAnisotropicFilters(
        (m_caps.TextureFilterCaps & D3DPTFILTERCAPS_MINFANISOTROPIC) ? D3DTEXF_ANISOTROPIC : D3DTEXF_LINEAR,
        (m_caps.TextureFilterCaps & D3DPTFILTERCAPS_MAGFANISOTROPIC) ? D3DTEXF_ANISOTROPIC : D3DTEXF_LINEAR);
    return Reset(mode);
}

// Each quad of four vertices becomes two triangles sharing a diagonal: quad 1 gives 4, 5, 6 and 6,
// 7, 4. Quad 16384 would start at vertex 65536, which wraps to 0, so the pattern repeats from
// there.
void cDirectXGraphics::FillQuadIndices()
{
    std::vector<uint16_t> indices(size_t(kQuadCount) * 6);
    for (uint32_t quad = 0; quad < kQuadCount; ++quad) {
        // 16-bit on purpose: one draw covers at most 16384 quads.
        const uint32_t v = quad * 4;
        uint16_t* six = &indices[size_t(quad) * 6];
        six[0] = uint16_t(v);
        six[1] = uint16_t(v + 1);
        six[2] = uint16_t(v + 2);
        six[3] = uint16_t(v + 2);
        six[4] = uint16_t(v + 3);
        six[5] = uint16_t(v);
    }
    m_quadIndices.Assign(indices.data(), uint32_t(indices.size()));
}

bool cDirectXGraphics::InitShaders(uint32_t vertexShaderVersion, uint32_t pixelShaderVersion)
{
    sGfxCaps caps;
    cGfxSystem::GetDeviceCaps(0, caps);
    if (m_reportedShaders) {
        caps.VertexShaderVersion = m_reportedShaders->vertex;
        caps.PixelShaderVersion = m_reportedShaders->pixel;
    }
    // Direct3D keeps a type tag in the high word, so only the low word is compared: 0xFFFE0300
    // becomes 0x0300, which satisfies a request for 0x0200. Both shader kinds must pass before the
    // effect type is registered.
    const bool sufficient = (caps.VertexShaderVersion & 0xFFFF) >= vertexShaderVersion &&
                            (caps.PixelShaderVersion & 0xFFFF) >= pixelShaderVersion;
    if (sufficient)
        RegisterEffectType();
    SetShadersAvailable(sufficient);
    if (!sufficient) {
        // "fx" stays the placeholder registered at construction.
        LOG_ERROR("Could not initialize shaders. Vertex shader = %x, Pixel shader = %x\n",
                  unsigned(caps.VertexShaderVersion), unsigned(caps.PixelShaderVersion));
    }
    return sufficient;
}

void cDirectXGraphics::SetHighQualityTextures(bool on)
{
    // Without known texture memory, which includes the time before CreateDevice, a request for
    // high quality still selects DXT3.
    const int32_t mode = on && m_textureMemory > 0 ? TEXTURE_FORMAT_TRUE_COLOR : TEXTURE_FORMAT_DXT3;
    ChangeTextureFormatMode(mode);
}

// Gives up the references taken by FetchDeviceSurfaces and the query. The pointers are nulled, so
// a second call, such as the destructor's after a failed reset, releases nothing twice.
void cDirectXGraphics::ReleaseDeviceSurfaces()
{
    if (m_depthStencil)
        m_depthStencil->Release();
    if (m_backBuffer)
        m_backBuffer->Release();
    if (m_query)
        m_query->Release();
    m_depthStencil = nullptr;
    m_backBuffer = nullptr;
    m_query = nullptr;
    SetBackBuffer(nullptr);
}

// Both getters return counted references, which must be released before the next device reset.
void cDirectXGraphics::FetchDeviceSurfaces()
{
    m_device->GetDepthStencilSurface(&m_depthStencil);
    m_device->GetBackBuffer(0, 0, &m_backBuffer);
    SetBackBuffer(m_backBuffer);
}

// The order matters: default-pool objects are let go, the device is reset, its surfaces are
// fetched again, the resources are recreated, and the render and sampler states are written last.
// The mode is stored before anything can fail, so RecoverDevice retries the same one. After a
// failed reset the resources stay lost until a later call succeeds.
bool cDirectXGraphics::Reset(const VideoMode& mode)
{
    if (!m_device)
        return false;
    m_currentMode = mode;
    // The same limit as IsWindowedModeAllowed: on a desktop of 800 by 600 a windowed request
    // becomes full screen.
    if (m_desktop.width <= 800 || m_desktop.height <= 600)
        m_currentMode.windowed = false;

    // Direct3D refuses a reset while default-pool objects are alive, and a bound texture is kept
    // alive by its stage. Pooled targets, stage bindings, listed resources and the device's own
    // surfaces are therefore all let go first.
    ReturnPooledTargets();
    for (uint32_t stage = 0; stage < GRAPHICS_STAGE_COUNT; ++stage)
        SetTexture(stage, nullptr);
    DeviceResourceList::LoseAll();
    ReleaseDeviceSurfaces();

    cGraphicsHost* host = cGraphicsHost::Get();
    m_present = BuildPresentParameters(m_currentMode);
    // Composition is switched off before full screen is entered, and set back to the starting
    // value only after a successful reset to a window.
    if (!m_currentMode.windowed && host)
        host->SetDwmComposition(false);
    const GfxResult result = m_device->Reset(m_present);
    if (!GfxSucceeded(result)) {
        // Retried every frame: one line for a run of failures.
        if (!m_resetFailed)
            LOG_ERROR("Reset error: %x\n", unsigned(result));
        // The pending flag makes IsDeviceReady answer false even if the device reports itself
        // well, so later frames come back here.
        m_resetFailed = m_resetPending = true;
        return false;
    }
    m_resetFailed = m_resetPending = false;
    if (host && m_currentMode.windowed)
        host->SetDwmComposition(m_compositionAtStart);
    else if (host)
        host->SetWindowMode(0, 0, int(m_present.BackBufferWidth), int(m_present.BackBufferHeight), true);

    if (!GfxSucceeded(m_device->CreateQuery(D3DQUERYTYPE_EVENT, &m_query)))
        m_query = nullptr;
    // A device reset returns render states to their defaults, so the remembered depth, lighting
    // and ambient values have to be written again.
    m_device->SetRenderState(D3DRS_ZENABLE, GetDepthTest() ? 1 : 0);
    m_device->SetRenderState(D3DRS_ZWRITEENABLE, GetDepthTest() ? 1 : 0);
    FetchDeviceSurfaces();
    ApplyGameViewport();

    // Runs after the device reset and with the new present parameters in place, since screen-sized
    // textures read the back buffer size from them.
    DeviceResourceList::ResetAll();
    RecreatePooledTargets();

    InvalidateStageCache();
    m_device->SetRenderState(D3DRS_LIGHTING, GetLighting() ? 1 : 0);
    m_device->SetRenderState(D3DRS_AMBIENT, m_ambient);
    SetRenderTarget(nullptr);

    ForgetTextures();
    for (uint32_t sampler = 0; sampler < GRAPHICS_STAGE_COUNT; ++sampler) {
        m_device->SetSamplerState(sampler, D3DSAMP_MINFILTER, m_defaultSamplerFilter);
        m_device->SetSamplerState(sampler, D3DSAMP_MAGFILTER, m_defaultSamplerFilter);
        m_device->SetSamplerState(sampler, D3DSAMP_MAXANISOTROPY, 4);
    }
    SetVertexBlending(false);
    m_device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    return true;
}

// The pending flag covers a lost present or a failed reset; the cooperative level covers a loss
// the device has noticed since.
bool cDirectXGraphics::IsDeviceReady() const
{
    return m_device && !m_resetPending && m_device->TestCooperativeLevel() == D3D_OK;
}

void cDirectXGraphics::SimulateDeviceLoss(bool resettable)
{
    if (m_device)
        m_device->SimulateDeviceLoss(resettable);
}

bool cDirectXGraphics::RecoverDevice()
{
    if (IsDeviceReady())
        return true;
    // Lost and not yet resettable: a reset would only fail.
    if (!m_device || m_device->TestCooperativeLevel() == D3DERR_DEVICELOST)
        return false;
    // Reached when the device says it can be reset, and also when it reports no loss but a reset
    // is still owed.
    return Reset(m_currentMode);
}

void cDirectXGraphics::OnAppActivated(bool active)
{
    if (active)
        RecoverDevice();
}

void cDirectXGraphics::Clear(uint32_t flags, GfxColor color, float depth, uint32_t stencil)
{
    if (m_device)
        m_device->Clear(0, nullptr, flags, color, depth, stencil);
}

// The steps depend on their order: recovery comes first because it may recreate the query and the
// surfaces, and the clear comes before the game viewport narrows the drawing area.
bool cDirectXGraphics::BeginFrame()
{
    if (!RecoverDevice()) {
        std::this_thread::sleep_for(kLostFrameWait);
        return false;
    }
    SetShaderPass(AreShadersAvailable());
    // Waits for the event issued by the previous BeginFrame, then issues this frame's. Only the
    // "not finished yet" answer keeps the loop going, so an error such as a lost device ends it.
    if (m_query) {
        // At most one frame ahead of the renderer.
        while (m_query->GetData(nullptr, 0, D3DGETDATA_FLUSH) == S_FALSE_RESULT)
            std::this_thread::yield();
        m_query->Issue(D3DISSUE_END);
    }
    ++m_frameCount;
    SetCurrentCamera(nullptr);
    ClearCounters();
    if (IsChoosingByAspect()) {
        // The clear also blackens the side bars.
        sGfxViewport whole;
        whole.Width = m_present.BackBufferWidth;
        whole.Height = m_present.BackBufferHeight;
        m_device->SetViewport(whole);
    }
    // The clear is limited by the scissor rectangle, so the test must be off before it.
    SetScissorTest(false);
    // With the remembered bindings gone, the first Bind of the frame reaches the device even for
    // the buffer that was bound last.
    cDirectXVertexBuffer::ForgetBinding();
    cDirectXIndexBuffer::ForgetBinding();
    Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0);
    ApplyGameViewport();
    m_device->BeginScene();
    m_device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    m_device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    ApplyDefaultStates();
    return true;
}

bool cDirectXGraphics::EndFrame()
{
    if (!m_device)
        return false;
    m_device->EndScene();
    const GfxResult result = m_device->Present();
    // Only a lost device makes a reset owed. Other present errors return false and leave the flag
    // alone.
    if (result == D3DERR_DEVICELOST)
        m_resetPending = true;
    return GfxSucceeded(result);
}
