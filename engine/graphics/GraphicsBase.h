// The state layer of the graphics device: it remembers what it handed to the
// device and makes no call when nothing changes. Blend and sampler settings
// are interned and compared by identity. It also keeps the transforms with
// their products, the viewport with the side-bar origin offset, and the
// render-target stack over a pool of screen-sized targets, and the camera
// applied last.
#pragma once

#include "graphics/BlendDesc.h"
#include "graphics/InternedStates.h"
#include "graphics/SamplerDesc.h"
#include "graphics/TextureStageDesc.h"
#include "graphics/VideoMode.h"
#include "math/BoundingBox.h"
#include "math/Color.h"
#include "math/Matrix4.h"
#include "platform/gfx/GfxTypes.h"

#include <atomic>
#include <mutex>
#include <vector>

class cCamera;
class cDirectXTexture;
class cGfxSurface;
class cGfxTexture;

constexpr uint32_t GRAPHICS_STAGE_COUNT = 8;
constexpr uint32_t GRAPHICS_SAMPLER_COUNT = 16;

// The layer's matrix is laid out as cMatrix4: rows of four floats.
sGfxMatrix ToDeviceMatrix(const cMatrix4& matrix);

class cGraphicsBase
{
public:
    cGraphicsBase();
    virtual ~cGraphicsBase();

    const cBlendDesc* GetBlendState(const cBlendDesc& description);
    // Interned when the graphics start and never changed: every material takes one as it
    // is made, on whichever thread.
    const cBlendDesc* GetMaterialBlend(eMaterialBlend kind) const { return m_materialBlends[kind]; }
    const cSamplerDesc* GetSamplerState(const cSamplerDesc& description);
    void SetBlendState(const cBlendDesc* description);
    // Makes the description current without telling the device (the frame start uses it);
    // the next description then sends every blend state.
    void AssumeBlendState(const cBlendDesc* description);
    void ApplySamplerState(uint32_t sampler, const cSamplerDesc* description);
    void ForgetSamplerStates();
    void ApplyTextureStage(uint32_t stage, const cTextureStageDesc& description);
    // After a device reset: the next stage and blend settings send every state.
    void InvalidateStageCache();
    void SetTexture(uint32_t stage, cGfxTexture* texture);
    // Forgets the bound textures without telling the device (after a reset).
    void ForgetTextures();
    void SetTextureTransform(uint32_t stage, const cMatrix4& matrix);
    // What the stage holds as set here; null and identity past the stages.
    cGfxTexture* GetTexture(uint32_t stage) const { return stage < GRAPHICS_STAGE_COUNT ? m_textures[stage] : nullptr; }
    const cMatrix4& GetTextureTransform(uint32_t stage) const
    {
        return stage < GRAPHICS_STAGE_COUNT ? m_textureMatrices[stage] : cMatrix4::Identity;
    }

    void SetDepthTest(bool enabled);
    void SetDepthWrite(bool enabled);
    bool GetDepthTest() const { return m_depthTest; }
    void SetLighting(bool enabled);
    bool GetLighting() const { return m_lighting; }
    void SetVertexBlending(bool enabled);
    bool GetVertexBlending() const { return m_vertexBlending; }
    void SetScissorTest(bool enabled);
    bool GetScissorTest() const { return m_scissorTest; }
    // Ignored while the scissor test is off; clamped to the target (on the back buffer to
    // the game's image between the side bars, then moved onto it).
    void SetScissorRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void BeginShaderUse();
    void EndShaderUse();
    void SetShadersAvailable(bool available) { m_shadersAvailable = available; }
    bool AreShadersAvailable() const { return m_shadersAvailable; }

    // On the back buffer the origin offset moves the viewport onto the game's image.
    void SetViewport(const sGfxViewport& viewport);
    const sGfxViewport& GetLastViewport() const { return m_lastViewport; }
    // The last viewport in the target's own pixels: without the origin offset on the back buffer.
    sGfxViewport GetTargetViewport() const;
    cBoundingBox GetViewportBox() const;
    // The box of the viewport every frame leaves on the back buffer (the game viewport
    // with the origin offset); unlike the device's, safe to read from any thread.
    cBoundingBox GetScreenViewportBox() const;
    void ApplyGameViewport() { SetViewport(m_gameViewport); }
    void SetGameViewport(const sGfxViewport& viewport);
    const sGfxViewport& GetGameViewport() const { return m_gameViewport; }
    // The game viewport where it lies in the window: origin offset included.
    sGfxViewport GetScreenGameViewport() const;
    void SetOriginOffset(int32_t x, int32_t y);
    int32_t GetOriginX() const { return m_originX; }
    const AspectClass& GetDesktopAspect() const { return m_desktopAspect; }

    void SetWorldTransform(const cMatrix4& matrix);
    // One of the vertex-blending matrices; nothing is remembered.
    void SetWorldMatrix(uint32_t index, const cMatrix4& matrix);
    // The products follow at the next projection.
    void SetViewTransform(const cMatrix4& matrix);
    void SetProjectionTransform(const cMatrix4& matrix);
    // The projection before the orientation transform.
    void SetProjectionMatrix(const cMatrix4& matrix);
    static const cMatrix4& GetWorld() { return s_world; }
    static const cMatrix4& GetView() { return s_view; }
    static const cMatrix4& GetProjection() { return s_projection; }
    static const cMatrix4& GetViewProjection() { return s_viewProjection; }
    static const cMatrix4& GetWorldViewProjection() { return s_worldViewProjection; }

    // Clears depth to 1 and stencil to 0 over the viewport.
    void ClearDepth();
    // Draws the bound buffers and counts the draw. The base vertex is added to every index
    // (16-bit indices reach 65536 vertices from it).
    void DrawIndexedPrimitive(uint32_t vertexCount, uint32_t primitiveCount, uint32_t firstIndex,
                              int32_t baseVertex = 0);
    static uint32_t GetTriangleCount() { return s_triangles; }
    static uint32_t GetDrawCallCount() { return s_drawCalls; }
    static void ClearCounters() { s_triangles = s_drawCalls = 0; }

    // Null selects the top of the stack, or the back buffer.
    void SetRenderTarget(cDirectXTexture* texture);
    // Null takes a screen-sized target from the pool.
    void PushRenderTarget(cDirectXTexture* texture);
    // Null when the stack is empty. A pooled target goes back to the pool.
    cDirectXTexture* PopRenderTarget();
    cDirectXTexture* GetRenderTarget() const { return m_renderTarget; }
    size_t GetRenderTargetDepth() const { return m_targetStack.size(); }
    size_t GetPooledTargetCount() const { return m_targetPool.size(); }
    // Before a reset: pooled targets on the stack go back and the stack empties.
    void ReturnPooledTargets();
    // After a reset: every pooled target is made again at the new size.
    void RecreatePooledTargets();
    // The surface render target 0 returns to; the caller keeps it alive.
    void SetBackBuffer(cGfxSurface* surface);

    // Every frame after BeginScene: viewport, depth test, blending on, textures
    // unbound, stage 0 texture times the current colour, other stages off.
    void ApplyDefaultStates();

    // The colour stage 0 multiplies in (r, g, b, a).
    void SetCurrentColor(float r, float g, float b, float a) { m_color = {r, g, b, a}; }
    const cColor& GetCurrentColor() const { return m_color; }
    void SetDefaultFilter(uint32_t filter) { m_defaultFilter = filter; }
    uint32_t GetDefaultFilter() const { return m_defaultFilter; }
    // Filters used for the anisotropic kind (from the device's capabilities).
    void SetAnisotropicFilters(uint32_t minFilter, uint32_t magFilter);

    // Scales the field of view of every perspective camera set from now on.
    void SetFieldOfViewFactor(float factor) { m_fieldOfViewFactor = factor; }
    float GetFieldOfViewFactor() const { return m_fieldOfViewFactor; }

    void SetCurrentCamera(const cCamera* camera) { m_currentCamera = camera; }
    const cCamera* GetCurrentCamera() const { return m_currentCamera; }
    // A camera being destroyed stops being current.
    void ForgetCamera(const cCamera* camera)
    {
        if (m_currentCamera == camera)
            m_currentCamera = nullptr;
    }

protected:
    void SetShaderPass(bool active) { m_shaderPass = active; }
    void SetDesktopAspect(const AspectClass& aspect) { m_desktopAspect = aspect; }
    // Deletes the stack's and the pool's targets (before the device goes).
    void DestroyRenderTargets();

private:
    struct sTargetEntry
    {
        cDirectXTexture* texture;
        bool fromPool;
    };

    // The blend states as the device holds them.
    enum eBlendRegister
    {
        BLEND_ENABLE,
        BLEND_OP,
        BLEND_SRC,
        BLEND_DST,
        BLEND_SEPARATE,
        BLEND_ALPHA_OP,
        BLEND_ALPHA_SRC,
        BLEND_ALPHA_DST,
        BLEND_REGISTER_COUNT
    };
    static constexpr uint32_t kUnknownRegister = 0xFFFFFFFF;

    void ForgetBlendRegisters();
    void ApplyTextureTransform(uint32_t stage);
    void RefreshOrientation();
    void TargetSize(uint32_t& width, uint32_t& height) const;

    AspectClass m_desktopAspect;
    sGfxViewport m_gameViewport;
    sGfxViewport m_lastViewport;
    int32_t m_originX = 0;
    int32_t m_originY = 0;
    // Written with the game viewport and the origin offset, on the main thread only.
    mutable std::mutex m_screenViewportLock;
    cBoundingBox m_screenViewportBox;
    cInternedStates<cBlendDesc> m_blends;
    cInternedStates<cSamplerDesc> m_samplers;
    const cBlendDesc* m_materialBlends[MATERIAL_BLEND_COUNT] = {};
    const cBlendDesc* m_currentBlend = nullptr;
    uint32_t m_blendRegisters[BLEND_REGISTER_COUNT];
    const cSamplerDesc* m_currentSamplers[GRAPHICS_SAMPLER_COUNT] = {};
    uint32_t m_defaultFilter = cSamplerDesc::FILTER_POINT;
    cTextureStageDesc m_stages[GRAPHICS_STAGE_COUNT];
    cMatrix4 m_textureMatrices[GRAPHICS_STAGE_COUNT];
    cGfxTexture* m_textures[GRAPHICS_STAGE_COUNT] = {};
    // A texture dropped on the loading thread compares itself with the main thread's target.
    std::atomic<cDirectXTexture*> m_renderTarget = nullptr;
    std::vector<sTargetEntry> m_targetStack;
    std::vector<cDirectXTexture*> m_targetPool;
    cGfxSurface* m_backBuffer = nullptr;
    uint32_t m_backBufferWidth = 0;
    uint32_t m_backBufferHeight = 0;
    cMatrix4 m_lastProjection = cMatrix4::Identity;
    cMatrix4 m_orientation = cMatrix4::Identity;
    bool m_depthTest = true;
    bool m_lighting = false;
    bool m_vertexBlending = false;
    bool m_scissorTest = false;
    bool m_shadersAvailable = false;
    bool m_shaderPass = false;
    sGfxRect m_scissorRect;
    uint32_t m_primitiveType = D3DPT_TRIANGLELIST;
    cColor m_color{1, 1, 1, 1};
    uint32_t m_anisotropicMin = D3DTEXF_LINEAR;
    uint32_t m_anisotropicMag = D3DTEXF_LINEAR;
    const cCamera* m_currentCamera = nullptr;
    float m_fieldOfViewFactor = 1.0f;

    static cMatrix4 s_world;
    static cMatrix4 s_view;
    static cMatrix4 s_projection;
    static cMatrix4 s_viewProjection;
    static cMatrix4 s_worldViewProjection;
    static uint32_t s_triangles;
    static uint32_t s_drawCalls;
};

// The process's state layer: null until a graphics object exists.
cGraphicsBase* GetGraphics();
// The owner sets it after creation and clears it before destruction.
void SetGraphics(cGraphicsBase* graphics);
