// The rendering device: Direct3D 9's device model (states, transforms, lights,
// buffers, textures, targets, draws, lost and reset) carried out with OpenGL.
// Coordinates, pixel centres, depth range and winding are the original's: a
// pixel written at (x, y) reads back at (x, y), row 0 at the top.
// Every call except resource creation, locking and releasing belongs to the
// render thread (the one that created the device).
#pragma once

#include "platform/gfx/GfxBuffer.h"
#include "platform/gfx/GfxFixedFunction.h"
#include "platform/gfx/GfxObject.h"
#include "platform/gfx/GfxProgramPass.h"
#include "platform/gfx/GfxQuery.h"
#include "platform/gfx/GfxTexture.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/GfxVertexDeclaration.h"

#include <map>
#include <memory>

class cGfxEffectPrograms;
class cGfxProgramCache;
struct sGfxProgram;

constexpr int GFX_MAX_SAMPLERS = 16;
constexpr int GFX_MAX_STREAMS = 4;

class cGfxDevice : public cGfxObject
{
public:
    // Creates the GL context on the window in the present parameters.
    static GfxResult Create(const sGfxPresentParameters& present, cGfxDevice** device);

    // Makes the device's context the calling thread's current one again, after the
    // thread made a device of its own meanwhile (tests do).
    void MakeCurrent();
    GfxResult TestCooperativeLevel() const;
    // Back buffer size 0 takes the window's size. Fails while default-pool
    // objects or references to the device's own surfaces remain; every state
    // returns to its default.
    GfxResult Reset(sGfxPresentParameters& present);
    // Test hook: the device behaves as lost until the next successful Reset. While
    // not resettable (another program holds the screen) Reset fails as well; a later
    // call with resettable true lets the reset through.
    void SimulateDeviceLoss(bool resettable = true)
    {
        m_lost = true;
        m_resettable = resettable;
    }
    // Test hook: textures prepared from now on are uploaded as if the driver lacked S3TC.
    void SimulateMissingS3tc() { m_shared->compressedTextures = false; }
    GfxResult GetDeviceCaps(sGfxCaps& caps) const;
    uint32_t GetAvailableTextureMem() const;
    const sGfxPresentParameters& GetPresentParameters() const { return m_present; }

    GfxResult BeginScene();
    GfxResult EndScene();
    // Shows the back buffer, at the vertical blank unless the present parameters
    // ask for D3DPRESENT_INTERVAL_IMMEDIATE or the driver offers no vsync.
    GfxResult Present();
    GfxResult Clear(uint32_t count, const sGfxRect* rects, uint32_t flags, GfxColor color, float z, uint32_t stencil);

    GfxResult CreateQuery(uint32_t type, cGfxQuery** query);
    GfxResult CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool, cGfxVertexBuffer** buffer);
    GfxResult CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool, cGfxIndexBuffer** buffer);
    GfxResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                            uint32_t pool, cGfxTexture** texture);
    GfxResult CreateDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t multiSample,
                                        uint32_t multiSampleQuality, bool discard, cGfxSurface** surface);
    GfxResult CreateOffscreenPlainSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t pool,
                                          cGfxSurface** surface);
    GfxResult CreateVertexDeclaration(const sGfxVertexElement* elements, cGfxVertexDeclaration** declaration);

    GfxResult GetBackBuffer(uint32_t swapChain, uint32_t index, cGfxSurface** surface);
    GfxResult GetRenderTarget(uint32_t index, cGfxSurface** surface);
    // Selecting a target resets the viewport and the scissor rectangle to the whole target.
    GfxResult SetRenderTarget(uint32_t index, cGfxSurface* surface);
    GfxResult GetDepthStencilSurface(cGfxSurface** surface);
    GfxResult SetDepthStencilSurface(cGfxSurface* surface);
    // Copies a render target into a system-memory surface of the same size and format.
    GfxResult GetRenderTargetData(cGfxSurface* renderTarget, cGfxSurface* destination);
    GfxResult StretchRect(cGfxSurface* source, const sGfxRect* sourceRect, cGfxSurface* destination,
                          const sGfxRect* destinationRect, uint32_t filter);

    GfxResult SetViewport(const sGfxViewport& viewport);
    GfxResult GetViewport(sGfxViewport& viewport) const;
    GfxResult SetScissorRect(const sGfxRect& rect);
    GfxResult GetScissorRect(sGfxRect& rect) const;

    GfxResult SetRenderState(uint32_t state, uint32_t value);
    GfxResult GetRenderState(uint32_t state, uint32_t* value) const;
    GfxResult SetSamplerState(uint32_t sampler, uint32_t state, uint32_t value);
    GfxResult GetSamplerState(uint32_t sampler, uint32_t state, uint32_t* value) const;
    GfxResult SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value);
    GfxResult GetTextureStageState(uint32_t stage, uint32_t state, uint32_t* value) const;
    GfxResult SetTexture(uint32_t stage, cGfxTexture* texture);
    GfxResult GetTexture(uint32_t stage, cGfxTexture** texture) const;

    GfxResult SetTransform(uint32_t state, const sGfxMatrix& matrix);
    GfxResult GetTransform(uint32_t state, sGfxMatrix& matrix) const;
    GfxResult SetMaterial(const sGfxMaterial& material);
    GfxResult GetMaterial(sGfxMaterial& material) const;
    GfxResult SetLight(uint32_t index, const sGfxLight& light);
    GfxResult GetLight(uint32_t index, sGfxLight& light) const;
    GfxResult LightEnable(uint32_t index, bool enable);
    GfxResult GetLightEnable(uint32_t index, bool* enabled) const;

    // Shaders are the effect layer's business: only "none" is accepted here.
    GfxResult SetVertexShader(const void* shader);
    GfxResult SetPixelShader(const void* shader);
    // While an effect pass is set, draws run its program instead of the fixed-function
    // pipeline (the effect layer sets it; a reset clears it).
    void SetProgramPass(cGfxProgramPass* pass) { m_programPass = pass; }
    cGfxProgramPass* GetProgramPass() const { return m_programPass; }
    // What the device's objects share with it (the effect layer creates its objects with it).
    const GfxSharedRef& GetShared() const { return m_shared; }
    // The effect passes' programs, shared by every pass with the same code.
    cGfxEffectPrograms& GetEffectPrograms() { return *m_effectPrograms; }

    GfxResult SetFVF(uint32_t fvf);
    GfxResult SetVertexDeclaration(cGfxVertexDeclaration* declaration);
    GfxResult SetStreamSource(uint32_t stream, cGfxVertexBuffer* buffer, uint32_t offset, uint32_t stride);
    GfxResult SetIndices(cGfxIndexBuffer* buffer);

    GfxResult DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount);
    GfxResult DrawIndexedPrimitive(uint32_t type, int32_t baseVertex, uint32_t minIndex, uint32_t vertexCount,
                                   uint32_t startIndex, uint32_t primitiveCount);
    // Vertices (and indices) from memory; stream 0 and the index buffer are unset afterwards.
    GfxResult DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices, uint32_t stride);
    GfxResult DrawIndexedPrimitiveUP(uint32_t type, uint32_t minIndex, uint32_t vertexCount, uint32_t primitiveCount,
                                     const void* indices, uint32_t indexFormat, const void* vertices, uint32_t stride);

    // For tests: how many fixed-function programs were built, and how many
    // state-setting calls (render, sampler and stage states, textures, transforms,
    // material, lights, viewport, scissor, vertex format and stream bindings) arrived.
    size_t GetProgramCount() const;
    uint64_t GetStateCallCount() const { return m_stateCalls; }

private:
    cGfxDevice();
    ~cGfxDevice() override;

    struct sLight
    {
        sGfxLight light;
        bool enabled = false;
    };
    struct sStream
    {
        cGfxRef<cGfxVertexBuffer> buffer;
        uint32_t offset = 0;
        uint32_t stride = 0;
    };

    bool CreateOwnSurfaces();
    void ApplySwapInterval();
    void SetDefaultStates();
    void ApplyFramebuffer();
    void ApplyFixedStates();
    bool PrepareDraw(const uint8_t* clientVertices, uint32_t clientStride, uint64_t clientSize);
    // Bytes from a stream's start that vertices [first, first + count) read through the
    // current declaration; 0 when it reads nothing from that stream.
    uint64_t BytesRead(uint32_t stream, uint64_t first, uint64_t count, uint32_t stride) const;
    // Whether those vertices lie inside every bound stream; logs the refusal when not.
    bool StreamsHold(const char* draw, int64_t first, uint64_t count) const;
    // Whether count vertices of the given stride from memory hold every element read.
    bool ClientVerticesHold(const char* draw, uint64_t count, uint32_t stride) const;
    // The fixed-function pipeline's program for the current states, with its uniforms
    // and textures; false when it cannot be built.
    bool UseFixedFunction();
    void BuildKey(sGfxFixedFunctionKey& key) const;
    void SetUniforms(const sGfxProgram& program, const sGfxFixedFunctionKey& key);
    void BindTextures(const sGfxFixedFunctionKey& key);
    void BindTexture(int stage);
    bool UseProgramPass();
    void Draw(uint32_t type, uint32_t primitiveCount, const void* indexOffset, uint32_t indexSize, int32_t baseVertex,
              uint32_t firstVertex);
    void AttachSurface(unsigned int framebuffer, cGfxSurface* surface);
    void TargetSize(uint32_t& width, uint32_t& height) const;

    GfxSharedRef m_shared;
    void* m_window = nullptr;
    void* m_context = nullptr;
    sGfxPresentParameters m_present;
    sGfxCaps m_caps;
    bool m_lost = false;
    bool m_resettable = true;
    bool m_inScene = false;
    bool m_anisotropic = false;
    uint64_t m_stateCalls = 0;

    uint32_t m_renderStates[GFX_RENDER_STATE_COUNT] = {};
    uint32_t m_samplerStates[GFX_MAX_SAMPLERS][GFX_SAMPLER_STATE_COUNT] = {};
    uint32_t m_stageStates[GFX_MAX_STAGES][GFX_STAGE_STATE_COUNT] = {};
    cGfxRef<cGfxTexture> m_textures[GFX_MAX_SAMPLERS];
    sGfxMatrix m_world, m_view, m_projection;
    sGfxMatrix m_textureMatrices[GFX_MAX_STAGES];
    sGfxMaterial m_material;
    std::map<uint32_t, sLight> m_lights;
    sGfxViewport m_viewport;
    sGfxRect m_scissor;

    cGfxRef<cGfxTexture> m_backBufferTexture;
    cGfxRef<cGfxSurface> m_backBuffer;
    cGfxRef<cGfxSurface> m_autoDepthStencil;
    cGfxRef<cGfxSurface> m_renderTarget;
    cGfxRef<cGfxSurface> m_depthStencil;
    cGfxRef<cGfxVertexDeclaration> m_declaration;
    std::map<uint32_t, cGfxRef<cGfxVertexDeclaration>> m_fvfDeclarations;
    sStream m_streams[GFX_MAX_STREAMS];
    cGfxRef<cGfxIndexBuffer> m_indices;

    unsigned int m_framebuffer = 0;
    unsigned int m_copyFramebuffers[2] = {};
    unsigned int m_vertexArray = 0;
    // Attributes switched on in the vertex array, one bit per location.
    uint32_t m_enabledAttributes = 0;
    unsigned int m_samplers[GFX_MAX_STAGES] = {};
    unsigned int m_clientVertexBuffer = 0;
    unsigned int m_clientIndexBuffer = 0;
    bool m_framebufferDirty = true;
    bool m_framebufferComplete = false;
    bool m_fixedStatesDirty = true;
    std::unique_ptr<cGfxProgramCache> m_programs;
    std::unique_ptr<cGfxEffectPrograms> m_effectPrograms;
    cGfxProgramPass* m_programPass = nullptr;
};
