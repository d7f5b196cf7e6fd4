// The engine's one rendering device: creation from the window settings, the
// display-mode choice, the frame bracket, and the reset that enters a new mode
// or recovers a lost device, telling every device resource before and after.
#pragma once

#include "core/Delegate.h"
#include "core/Singleton.h"
#include "graphics/DeviceResource.h"
#include "graphics/DirectXIndexBuffer.h"
#include "graphics/GraphicsBase.h"
#include "graphics/GraphicsVideoMode.h"
#include "graphics/ModePreparation.h"
#include "platform/gfx/GfxTypes.h"

#include <chrono>
#include <optional>
#include <vector>

class cGfxDevice;
class cGfxQuery;
class cGfxSurface;

// The screen the game runs on: desktop size, work area and full-screen modes.
struct DesktopInfo
{
    int32_t width = 0;
    int32_t height = 0;
    sGfxRect workArea;
    std::vector<DisplayMode> modes;
};

struct sShaderVersions
{
    uint32_t vertex = 0;
    uint32_t pixel = 0;
};

class cDirectXGraphics : public cGraphicsBase,
                         public cDeviceResource,
                         public SingletoneBase,
                         public GraphicsVideoMode,
                         public cSingleton<cDirectXGraphics>
{
public:
    static constexpr uint32_t kQuadCount = 30000;
    static constexpr std::chrono::milliseconds kLostFrameWait{50};

    // Makes the application first, so that it outlives the device in the newest-first teardown.
    static cDirectXGraphics* Instance();

    cDirectXGraphics();
    ~cDirectXGraphics() override;

    void SetDesignRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Fatal when no device can be made. Enters the mode through Reset.
    bool CreateDevice(const VideoMode& mode);
    // Vertex and pixel shader versions as 0xMMmm.
    bool InitShaders(uint32_t vertexShaderVersion, uint32_t pixelShaderVersion);
    // Enters the mode, also after a device loss. False leaves the device lost.
    bool Reset(const VideoMode& mode);
    // The device can draw: not lost, and no reset is owed.
    bool IsDeviceReady() const;
    bool IsWindowedModeAllowed() const;
    void SetHighQualityTextures(bool on);

    // False while the device is lost: the frame draws nothing (no EndFrame follows)
    // and waits kLostFrameWait instead of spinning. A lost device is reset here as
    // soon as it can be, so a failed reset is retried on later frames.
    bool BeginFrame();
    // False when the frame could not be shown; a lost device is reset by a later BeginFrame.
    bool EndFrame();
    void Clear(uint32_t flags, GfxColor color, float depth, uint32_t stencil);

    // Activation listener: a lost device is reset as soon as the game is active again.
    void OnAppActivated(bool active);

    const VideoMode& GetInitialMode() const { return m_initialMode; }
    const VideoMode& GetCurrentMode() const { return m_currentMode; }
    const sGfxRect& GetDesignRect() const { return m_designRect; }
    cDirectXIndexBuffer& GetQuadIndexBuffer() { return m_quadIndices; }
    cGfxSurface* GetDepthStencilSurface() const { return m_depthStencil; }
    cGfxDevice* GetDevice() const { return m_device; }
    const sGfxCaps& GetCaps() const { return m_caps; }
    uint32_t GetFrameCount() const { return m_frameCount; }
    uint32_t GetBackBufferWidth() const;
    uint32_t GetBackBufferHeight() const;

    // Replaces what the system reports about the screen (tests, and screens
    // the platform cannot describe).
    void SetDesktop(const DesktopInfo& desktop);
    // Replaces the shader versions the adapter reports (tests; none: the adapter's own).
    void SetReportedShaderVersions(std::optional<sShaderVersions> versions) { m_reportedShaders = versions; }
    // Test hook: the device behaves as lost until the next Reset (see cGfxDevice).
    void SimulateDeviceLoss(bool resettable = true);

private:
    void ReadDesktop();
    PreparedMode PrepareMode(const VideoMode& mode);
    sGfxPresentParameters BuildPresentParameters(const VideoMode& mode);
    void ReleaseDeviceSurfaces();
    void FetchDeviceSurfaces();
    void FillQuadIndices();
    bool RecoverDevice();
    cDelegateRef ActivationListener();

    cGfxDevice* m_device = nullptr;
    sGfxCaps m_caps;
    sGfxPresentParameters m_present;
    cGfxSurface* m_backBuffer = nullptr;
    cGfxSurface* m_depthStencil = nullptr;
    cGfxQuery* m_query = nullptr;
    uint32_t m_frameCount = 0;
    VideoMode m_initialMode;
    VideoMode m_currentMode;
    DesktopInfo m_desktop;
    bool m_desktopGiven = false;
    uint32_t m_defaultSamplerFilter = D3DTEXF_POINT;
    sGfxRect m_designRect;
    uint32_t m_textureMemory = 0;
    uint32_t m_ambient = 0;
    cDirectXIndexBuffer m_quadIndices;
    bool m_compositionAtStart = true;
    // Set by a failed reset or a lost present, cleared by a reset that worked.
    bool m_resetPending = false;
    bool m_resetFailed = false;
    std::optional<sShaderVersions> m_reportedShaders;
    bool m_vsync = true;
};
