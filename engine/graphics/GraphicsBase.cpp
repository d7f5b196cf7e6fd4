/*
 * Turns the engine's drawing state into Direct3D 9 device calls and remembers much of what it
 * sent, so that repeated requests cost nothing. Blend and sampler descriptions are interned, which
 * lets the setters compare pointers instead of fields. The caches hold only while nobody else
 * changes the device; the Forget, Invalidate and Assume methods exist for when that stops being
 * true, and ApplyDefaultStates sets a known starting point. Viewport, scissor and projection
 * depend on the current render target, which comes from a stack whose unnamed entries are borrowed
 * from a pool of screen-sized textures.
 */
#include "graphics/GraphicsBase.h"

#include "graphics/DirectXTexture.h"
#include "graphics/GraphicsDevice.h"
#include "graphics/GraphicsHost.h"
#include "graphics/Orientation.h"
#include "platform/gfx/GfxDevice.h"

#include <algorithm>
#include <atomic>
#include <cstring>

// Static, so all instances share one set of matrices. The two products are derived:
// SetProjectionTransform rebuilds both, SetWorldTransform only the last.
cMatrix4 cGraphicsBase::s_world = cMatrix4::Identity;
cMatrix4 cGraphicsBase::s_view = cMatrix4::Identity;
cMatrix4 cGraphicsBase::s_projection = cMatrix4::Identity;
cMatrix4 cGraphicsBase::s_viewProjection = cMatrix4::Identity;
cMatrix4 cGraphicsBase::s_worldViewProjection = cMatrix4::Identity;
uint32_t cGraphicsBase::s_triangles = 0;
uint32_t cGraphicsBase::s_drawCalls = 0;

namespace {

// Written into cached stage fields to make them differ from the next description; a real operation
// or argument must not have this value.
constexpr uint32_t kInvalidStageValue = 0x00FFFFFF;

// Not owned: SetGraphics swaps the pointer and deletes nothing.
std::atomic<cGraphicsBase*> g_graphics{nullptr};

// Turns position and size into two corners: X 100 with Width 640 spans 100 to 740, and the depth
// range becomes the box's z extent.
cBoundingBox ViewportBox(const sGfxViewport& viewport)
{
    return cBoundingBox(cVector3{float(viewport.X), float(viewport.Y), viewport.MinZ},
                        cVector3{float(viewport.X + viewport.Width), float(viewport.Y + viewport.Height),
                                 viewport.MaxZ});
}

}  // namespace

cGraphicsBase* GetGraphics()
{
    return g_graphics.load();
}

void SetGraphics(cGraphicsBase* graphics)
{
    g_graphics.store(graphics);
}

sGfxMatrix ToDeviceMatrix(const cMatrix4& matrix)
{
    // The copy below is a raw one, so both types must keep the same size and element order.
    static_assert(sizeof(sGfxMatrix) == sizeof(cMatrix4));
    sGfxMatrix out;
    std::memcpy(out.m, matrix.m, sizeof(out.m));
    return out;
}

// The box is computed from m_gameViewport in the initialiser list, so that member has to be
// declared before m_screenViewportBox.
cGraphicsBase::cGraphicsBase() : m_screenViewportBox(ViewportBox(m_gameViewport))
{
    InvalidateStageCache();
    for (cMatrix4& matrix : m_textureMatrices)
        matrix = cMatrix4::Identity;
    // Interned once here, so materials can pick a ready pointer by blend kind.
    for (int kind = 0; kind < MATERIAL_BLEND_COUNT; ++kind)
        m_materialBlends[kind] = GetBlendState(MaterialBlendDesc(eMaterialBlend(kind)));
}

cGraphicsBase::~cGraphicsBase()
{
    DestroyRenderTargets();
}

const cBlendDesc* cGraphicsBase::GetBlendState(const cBlendDesc& description)
{
    // Descriptions that normalise to the same values must end up as one pointer, because
    // SetBlendState recognises repeats by address.
    cBlendDesc key = description;
    key.Normalise();
    return m_blends.Intern(key);
}

const cSamplerDesc* cGraphicsBase::GetSamplerState(const cSamplerDesc& description)
{
    return m_samplers.Intern(description);
}

void cGraphicsBase::SetBlendState(const cBlendDesc* description)
{
    cGfxDevice* device = GetGraphicsDevice();
    // Address comparison is enough for interned descriptions; one built elsewhere with equal
    // fields would pass this test and be compared register by register.
    if (!description || description == m_currentBlend || !device)
        return;
    // Compared with what the device holds, not with the previous description:
    // one without separate alpha never sent its alpha factors.
    auto send = [&](eBlendRegister slot, uint32_t state, uint32_t value) {
        if (m_blendRegisters[slot] == value)
            return;
        device->SetRenderState(state, value);
        m_blendRegisters[slot] = value;
    };
    send(BLEND_ENABLE, D3DRS_ALPHABLENDENABLE, description->enabled ? 1 : 0);
    // With blending off the factors are not sent and their registers keep the old values, so
    // switching it on again sends only what really differs.
    if (description->enabled) {
        send(BLEND_OP, D3DRS_BLENDOP, description->op);
        send(BLEND_SRC, D3DRS_SRCBLEND, description->src);
        send(BLEND_DST, D3DRS_DESTBLEND, description->dst);
        // Alpha needs its own registers only if it differs from colour in operation or either
        // factor. Otherwise the separate switch goes to 0 and the three alpha registers stay as
        // last sent, ready for a later comparison.
        const bool separate = description->alphaOp != description->op || description->alphaSrc != description->src ||
                              description->alphaDst != description->dst;
        send(BLEND_SEPARATE, D3DRS_SEPARATEALPHABLENDENABLE, separate ? 1 : 0);
        if (separate) {
            send(BLEND_ALPHA_OP, D3DRS_BLENDOPALPHA, description->alphaOp);
            send(BLEND_ALPHA_SRC, D3DRS_SRCBLENDALPHA, description->alphaSrc);
            send(BLEND_ALPHA_DST, D3DRS_DESTBLENDALPHA, description->alphaDst);
        }
    }
    m_currentBlend = description;
}

// Records a description without telling the device. The registers become unknown, so the next
// different description sends every value it uses, while the same pointer is still skipped.
void cGraphicsBase::AssumeBlendState(const cBlendDesc* description)
{
    m_currentBlend = description;
    ForgetBlendRegisters();
}

void cGraphicsBase::ForgetBlendRegisters()
{
    // kUnknownRegister has to differ from every value SetBlendState can send, or that value would
    // be taken as already set.
    std::fill(std::begin(m_blendRegisters), std::end(m_blendRegisters), kUnknownRegister);
}

void cGraphicsBase::ApplySamplerState(uint32_t sampler, const cSamplerDesc* description)
{
    cGfxDevice* device = GetGraphicsDevice();
    if (sampler >= GRAPHICS_SAMPLER_COUNT || !description || m_currentSamplers[sampler] == description || !device)
        return;
    device->SetSamplerState(sampler, D3DSAMP_ADDRESSU, description->addressU);
    device->SetSamplerState(sampler, D3DSAMP_ADDRESSV, description->addressV);
    uint32_t minFilter = 0, magFilter = 0;
    switch (description->filter) {
    case cSamplerDesc::FILTER_POINT:
        minFilter = magFilter = D3DTEXF_POINT;
        break;
    case cSamplerDesc::FILTER_LINEAR:
        minFilter = magFilter = D3DTEXF_LINEAR;
        break;
    case cSamplerDesc::FILTER_ANISOTROPIC:
        // The pair comes from SetAnisotropicFilters, so this mode can map to whatever filters were
        // chosen there.
        minFilter = m_anisotropicMin;
        magFilter = m_anisotropicMag;
        break;
    default:
        break;
    }
    // A filter kind not listed above leaves 0 here: the addressing modes are sent, but the device
    // keeps its previous filters.
    if (minFilter) {
        device->SetSamplerState(sampler, D3DSAMP_MINFILTER, minFilter);
        device->SetSamplerState(sampler, D3DSAMP_MAGFILTER, magFilter);
        device->SetSamplerState(sampler, D3DSAMP_MIPFILTER, D3DTEXF_POINT);
    }
    m_currentSamplers[sampler] = description;
}

void cGraphicsBase::ForgetSamplerStates()
{
    for (auto& sampler : m_currentSamplers)
        sampler = nullptr;
}

// Samplers already applied are not touched. The new pair reaches a sampler when its description
// changes, or after ForgetSamplerStates.
void cGraphicsBase::SetAnisotropicFilters(uint32_t minFilter, uint32_t magFilter)
{
    m_anisotropicMin = minFilter;
    m_anisotropicMag = magFilter;
}

void cGraphicsBase::ApplyTextureStage(uint32_t stage, const cTextureStageDesc& description)
{
    cGfxDevice* device = GetGraphicsDevice();
    if (stage >= GRAPHICS_STAGE_COUNT || !device)
        return;
    // Sent on every call, outside the cache, because m_color can change while the description
    // stays the same. Unlit drawing reads the colour from the texture factor, lit drawing from the
    // material.
    if (description.UsesFactor()) {
        if (!m_lighting) {
            device->SetRenderState(D3DRS_TEXTUREFACTOR, PackArgb(m_color.a, m_color.r, m_color.g, m_color.b));
        } else {
            sGfxMaterial material;
            material.Diffuse = material.Ambient = sGfxColorValue{m_color.r, m_color.g, m_color.b, m_color.a};
            device->SetMaterial(material);
            device->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL);
        }
    }
    cTextureStageDesc& cached = m_stages[stage];
    if (cached.colorOp != description.colorOp)
        device->SetTextureStageState(stage, D3DTSS_COLOROP, description.colorOp);
    if (cached.colorArg1 != description.colorArg1)
        device->SetTextureStageState(stage, D3DTSS_COLORARG1, description.colorArg1);
    if (cached.alphaOp != description.alphaOp)
        device->SetTextureStageState(stage, D3DTSS_ALPHAOP, description.alphaOp);
    if (cached.alphaArg1 != description.alphaArg1)
        device->SetTextureStageState(stage, D3DTSS_ALPHAARG1, description.alphaArg1);
    const bool flagsChanged = cached.texCoordFlags != description.texCoordFlags;
    if (flagsChanged || cached.texCoordIndex != description.texCoordIndex) {
        // An index of -1 selects the coordinate set with the stage's own number: stage 2 sends its
        // flags combined with 2. The index occupies the low bits of the state, so the flags can
        // share the value.
        const uint32_t index = description.texCoordIndex == -1 ? stage : uint32_t(description.texCoordIndex);
        device->SetTextureStageState(stage, D3DTSS_TEXCOORDINDEX, description.texCoordFlags | index);
    }
    cTextureStageDesc next = description;
    // Lighting delivers its result as the diffuse colour, so stage 0 takes that as second argument
    // whatever the description asks for. The cache stores the argument actually sent, which makes
    // the first unlit call notice the difference and restore its own.
    if (m_lighting && stage == 0) {
        device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        next.colorArg2 = next.alphaArg2 = D3DTA_DIFFUSE;
    } else {
        if (cached.colorArg2 != description.colorArg2)
            device->SetTextureStageState(stage, D3DTSS_COLORARG2, description.colorArg2);
        if (cached.alphaArg2 != description.alphaArg2)
            device->SetTextureStageState(stage, D3DTSS_ALPHAARG2, description.alphaArg2);
    }
    // Must come before ApplyTextureTransform, which reads the coordinate flags from the cached
    // stage.
    cached = next;
    if (flagsChanged)
        ApplyTextureTransform(stage);
}

void cGraphicsBase::InvalidateStageCache()
{
    ForgetBlendRegisters();
    for (cTextureStageDesc& stage : m_stages) {
        // No device call is made; the next ApplyTextureStage finds every operation and argument
        // changed and sends them all.
        stage.colorOp = stage.alphaOp = kInvalidStageValue;
        stage.colorArg1 = stage.colorArg2 = stage.alphaArg1 = stage.alphaArg2 = kInvalidStageValue;
    }
}

void cGraphicsBase::SetTextureTransform(uint32_t stage, const cMatrix4& matrix)
{
    if (stage >= GRAPHICS_STAGE_COUNT)
        return;
    // Kept even without a device, and applied again when the stage's coordinate flags change.
    m_textureMatrices[stage] = matrix;
    ApplyTextureTransform(stage);
}

void cGraphicsBase::ApplyTextureTransform(uint32_t stage)
{
    cGfxDevice* device = GetGraphicsDevice();
    if (!device)
        return;
    cMatrix4 matrix = m_textureMatrices[stage];
    // A two-component coordinate is extended with 1 in third place, so the third row is what gets
    // added. A shift of (0.25, 0.5) stored in m[3] is therefore copied to m[2]. With coordinate
    // flags set, the matrix goes out as it is.
    if (m_stages[stage].texCoordFlags == 0) {
        // Two-dimensional coordinates pick their translation up from the third row.
        matrix.m[2][0] = matrix.m[3][0];
        matrix.m[2][1] = matrix.m[3][1];
    }
    device->SetTransform(D3DTS_TEXTURE0 + stage, ToDeviceMatrix(matrix));
    device->SetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
}

void cGraphicsBase::SetTexture(uint32_t stage, cGfxTexture* texture)
{
    cGfxDevice* device = GetGraphicsDevice();
    if (stage >= GRAPHICS_STAGE_COUNT || !device)
        return;
    // A texture is sent each time, even if the slot already holds it; only clearing consults the
    // remembered pointer.
    if (texture) {
        device->SetTexture(stage, texture);
        m_textures[stage] = texture;
        return;
    }
    if (m_textures[stage]) {
        device->SetTexture(stage, nullptr);
        device->SetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    }
    // Stage 0 keeps its operations when its texture goes; later stages are disabled. Copying the
    // cached stage first means only the two operations differ.
    if (stage > 0) {
        cTextureStageDesc disabled = m_stages[stage];
        disabled.colorOp = disabled.alphaOp = D3DTOP_DISABLE;
        ApplyTextureStage(stage, disabled);
    }
    m_textures[stage] = nullptr;
}

void cGraphicsBase::SetDepthTest(bool enabled)
{
    cGfxDevice* device = GetGraphicsDevice();
    if (enabled == m_depthTest || !device)
        return;
    // Testing and writing switch together here. Call SetDepthWrite afterwards for testing without
    // writing.
    m_depthTest = enabled;
    device->SetRenderState(D3DRS_ZENABLE, enabled ? 1 : 0);
    device->SetRenderState(D3DRS_ZWRITEENABLE, enabled ? 1 : 0);
}

void cGraphicsBase::SetDepthWrite(bool enabled)
{
    // Not recorded, so SetDepthTest with an unchanged value returns early and does not undo this.
    if (cGfxDevice* device = GetGraphicsDevice())
        device->SetRenderState(D3DRS_ZWRITEENABLE, enabled ? 1 : 0);
}

void cGraphicsBase::SetLighting(bool enabled)
{
    // ApplyTextureStage also reads this flag to choose colour source and arguments, so set
    // lighting before applying the stages that depend on it.
    m_lighting = enabled;
    if (cGfxDevice* device = GetGraphicsDevice())
        device->SetRenderState(D3DRS_LIGHTING, enabled ? 1 : 0);
}

void cGraphicsBase::SetScissorTest(bool enabled)
{
    // SetScissorRect ignores its rectangle while this is false, so enable the test first.
    m_scissorTest = enabled;
    if (cGfxDevice* device = GetGraphicsDevice())
        device->SetRenderState(D3DRS_SCISSORTESTENABLE, enabled ? 1 : 0);
}

void cGraphicsBase::BeginShaderUse()
{
    cGfxDevice* device = GetGraphicsDevice();
    // Only the first call of a shader pass does this work. Each stage goes back to the coordinate
    // set of its own number, for example stage 1 from set 0 to set 1, and the cache is changed
    // along with the device.
    if (!m_shaderPass && device) {
        for (uint32_t stage = 0; stage < GRAPHICS_STAGE_COUNT; ++stage) {
            if (m_stages[stage].texCoordIndex != -1) {
                m_stages[stage].texCoordIndex = -1;
                device->SetTextureStageState(stage, D3DTSS_TEXCOORDINDEX, stage);
            }
        }
    }
    m_shaderPass = true;
}

void cGraphicsBase::EndShaderUse()
{
    if (!m_shaderPass)
        return;
    if (cGfxDevice* device = GetGraphicsDevice()) {
        // Null shaders return the device to the fixed-function pipeline. Without a preceding
        // BeginShaderUse the method does nothing.
        device->SetVertexShader(nullptr);
        device->SetPixelShader(nullptr);
    }
    m_shaderPass = false;
}

void cGraphicsBase::DrawIndexedPrimitive(uint32_t vertexCount, uint32_t primitiveCount, uint32_t firstIndex,
                                         int32_t baseVertex)
{
    cGfxDevice* device = GetGraphicsDevice();
    if (!device)
        return;
    device->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    // Counts primitives as requested, before the draw and without looking at its result; nothing
    // is counted without a device.
    s_triangles += primitiveCount;
    ++s_drawCalls;
    device->DrawIndexedPrimitive(m_primitiveType, baseVertex, 0, vertexCount, firstIndex, primitiveCount);
}

void cGraphicsBase::ForgetTextures()
{
    for (auto& texture : m_textures)
        texture = nullptr;
}

void cGraphicsBase::SetVertexBlending(bool enabled)
{
    m_vertexBlending = enabled;
    if (cGfxDevice* device = GetGraphicsDevice()) {
        device->SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, enabled ? 1 : 0);
        // Three stored weights mean four matrices per vertex, the last weight being what remains
        // up to 1. The matrices are those set by SetWorldMatrix.
        device->SetRenderState(D3DRS_VERTEXBLEND, enabled ? D3DVBF_3WEIGHTS : D3DVBF_DISABLE);
    }
}

void cGraphicsBase::TargetSize(uint32_t& width, uint32_t& height) const
{
    if (const cDirectXTexture* target = m_renderTarget) {
        width = target->GetWidth();
        height = target->GetHeight();
    } else {
        width = m_backBufferWidth;
        height = m_backBufferHeight;
    }
}

void cGraphicsBase::SetScissorRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    cGfxDevice* device = GetGraphicsDevice();
    if (!m_scissorTest || !device)
        return;
    // Keeps the caller's rectangle, before clamping and offset.
    m_scissorRect = {left, top, right, bottom};
    uint32_t width = 0, height = 0;
    TargetSize(width, height);
    if (!m_renderTarget) {
        // On the back buffer the rectangle is in the game's image, which lies between the side bars.
        width = uint32_t(std::max<int64_t>(0, int64_t(width) - 2 * int64_t(m_originX)));
        // Example for the horizontal axis: a back buffer 1280 wide with origin 160 leaves 960. A
        // rectangle from -10 to 1000 is clamped to 0 to 960, then moved to 160 to 1120. The 64-bit
        // subtraction stops at 0 where unsigned arithmetic would wrap when the bars exceed the
        // buffer.
        height = uint32_t(std::max<int64_t>(0, int64_t(height) - 2 * int64_t(m_originY)));
    }
    sGfxRect rect;
    rect.left = std::clamp(left, 0, int32_t(width));
    rect.right = std::clamp(right, 0, int32_t(width));
    rect.top = std::clamp(top, 0, int32_t(height));
    rect.bottom = std::clamp(bottom, 0, int32_t(height));
    if (!m_renderTarget) {
        rect.left += m_originX;
        rect.right += m_originX;
        rect.top += m_originY;
        rect.bottom += m_originY;
    }
    device->SetScissorRect(rect);
}

void cGraphicsBase::SetViewport(const sGfxViewport& viewport)
{
    sGfxViewport handed = viewport;
    if (!m_renderTarget) {
        // Unsigned addition wraps, so a negative origin works too: 100 with an origin of -16 gives
        // 84.
        handed.X += uint32_t(m_originX);
        handed.Y += uint32_t(m_originY);
    }
    // Stored in device coordinates, origin included; GetTargetViewport takes the origin off again.
    m_lastViewport = handed;
    if (cGfxDevice* device = GetGraphicsDevice())
        device->SetViewport(handed);
}

sGfxViewport cGraphicsBase::GetTargetViewport() const
{
    sGfxViewport viewport = m_lastViewport;
    // Tests the current target, so the result matches what SetViewport was given only while the
    // kind of target is unchanged.
    if (!m_renderTarget) {
        viewport.X -= uint32_t(m_originX);
        viewport.Y -= uint32_t(m_originY);
    }
    return viewport;
}

// Adds the origin even while a texture is the target, because the answer is about the screen.
sGfxViewport cGraphicsBase::GetScreenGameViewport() const
{
    sGfxViewport viewport = m_gameViewport;
    viewport.X += uint32_t(m_originX);
    viewport.Y += uint32_t(m_originY);
    return viewport;
}

cBoundingBox cGraphicsBase::GetViewportBox() const
{
    sGfxViewport viewport = m_lastViewport;
    // The device's own answer replaces the remembered viewport, which serves only as the starting
    // value and when there is no device.
    if (cGfxDevice* device = GetGraphicsDevice())
        device->GetViewport(viewport);
    return ViewportBox(viewport);
}

cBoundingBox cGraphicsBase::GetScreenViewportBox() const
{
    // Returns a copy made under the lock, so a reader never sees a box half updated by
    // SetGameViewport or SetOriginOffset.
    std::lock_guard<std::mutex> lock(m_screenViewportLock);
    return m_screenViewportBox;
}

void cGraphicsBase::SetGameViewport(const sGfxViewport& viewport)
{
    m_gameViewport = viewport;
    // The lock covers the box only, not m_gameViewport or the origin. Both setters rebuild the box
    // because it is derived from the two together.
    std::lock_guard<std::mutex> lock(m_screenViewportLock);
    m_screenViewportBox = ViewportBox(GetScreenGameViewport());
}

void cGraphicsBase::SetOriginOffset(int32_t x, int32_t y)
{
    m_originX = x;
    m_originY = y;
    std::lock_guard<std::mutex> lock(m_screenViewportLock);
    m_screenViewportBox = ViewportBox(GetScreenGameViewport());
}

void cGraphicsBase::SetWorldTransform(const cMatrix4& matrix)
{
    s_world = matrix;
    // Uses the view-projection product left by the last SetProjectionTransform.
    matrix.MultiplyTo(s_worldViewProjection, s_viewProjection);
    if (cGfxDevice* device = GetGraphicsDevice())
        device->SetTransform(D3DTS_WORLD, ToDeviceMatrix(matrix));
}

// Goes to the device only; the shared world matrix and its products stay as they are.
void cGraphicsBase::SetWorldMatrix(uint32_t index, const cMatrix4& matrix)
{
    if (cGfxDevice* device = GetGraphicsDevice())
        device->SetTransform(D3DTS_WORLDMATRIX(index), ToDeviceMatrix(matrix));
}

void cGraphicsBase::SetViewTransform(const cMatrix4& matrix)
{
    // The products are not rebuilt here. Set the view before the projection, whose setter combines
    // the two.
    s_view = matrix;
    if (cGfxDevice* device = GetGraphicsDevice())
        device->SetTransform(D3DTS_VIEW, ToDeviceMatrix(matrix));
}

void cGraphicsBase::SetProjectionTransform(const cMatrix4& matrix)
{
    s_projection = matrix;
    // The order matters: the second product is built from the first.
    s_view.MultiplyTo(s_viewProjection, s_projection);
    s_world.MultiplyTo(s_worldViewProjection, s_viewProjection);
    if (cGfxDevice* device = GetGraphicsDevice())
        device->SetTransform(D3DTS_PROJECTION, ToDeviceMatrix(matrix));
}

void cGraphicsBase::SetProjectionMatrix(const cMatrix4& matrix)
{
    // Kept without the orientation, so that SetRenderTarget can combine it with a fresh one
    // instead of rotating an already rotated matrix.
    m_lastProjection = matrix;
    cMatrix4 oriented;
    matrix.MultiplyTo(oriented, m_orientation);
    SetProjectionTransform(oriented);
}

void cGraphicsBase::RefreshOrientation()
{
    const cGraphicsHost* host = cGraphicsHost::Existing();
    // Without a host, orientation code 0 is used.
    const int code = host ? host->GetOrientation() : 0;
    m_orientation = OrientationTransform(code);
}

void cGraphicsBase::ClearDepth()
{
    if (cGfxDevice* device = GetGraphicsDevice())
        device->Clear(0, nullptr, D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0, 1.0f, 0);
}

void cGraphicsBase::SetBackBuffer(cGfxSurface* surface)
{
    m_backBuffer = surface;
    // The size remains 0 x 0 when there is no surface or its description cannot be read, which
    // reduces scissor rectangles to nothing.
    m_backBufferWidth = m_backBufferHeight = 0;
    sGfxSurfaceDesc desc;
    if (surface && GfxSucceeded(surface->GetDesc(desc))) {
        m_backBufferWidth = desc.Width;
        m_backBufferHeight = desc.Height;
    }
}

void cGraphicsBase::SetRenderTarget(cDirectXTexture* texture)
{
    cGfxDevice* device = GetGraphicsDevice();
    if (texture) {
        // Must be set before SetViewport, which adds the screen origin only when no texture is the
        // target.
        m_renderTarget = texture;
        if (device) {
            cGfxSurface* surface = texture->GetSurface();
            device->SetRenderTarget(0, surface);
            // GetSurface added a reference for this call; the device holds its own while the
            // surface is bound.
            if (surface)
                surface->Release();
        }
        sGfxViewport viewport;
        viewport.Width = texture->GetWidth();
        viewport.Height = texture->GetHeight();
        SetViewport(viewport);
    } else {
        // Null means going back to the top of the stack, or to the back buffer when the stack is
        // empty.
        cDirectXTexture* target = m_targetStack.empty() ? nullptr : m_targetStack.back().texture;
        m_renderTarget = target;
        if (device) {
            cGfxSurface* surface = target ? target->GetSurface() : m_backBuffer;
            device->SetRenderTarget(0, surface);
            // Only a texture's surface came with a reference; the back buffer was merely borrowed
            // and must not be released here.
            if (target && surface)
                surface->Release();
        }
        ApplyGameViewport();
    }
    RefreshOrientation();
    cMatrix4 projection;
    // The orientation may have changed, so the device's projection is built again from the
    // unrotated matrix.
    m_lastProjection.MultiplyTo(projection, m_orientation);
    if (device)
        device->SetTransform(D3DTS_PROJECTION, ToDeviceMatrix(projection));
}

void cGraphicsBase::PushRenderTarget(cDirectXTexture* texture)
{
    // Remembered in the entry, because later only pool textures may return to the pool; the
    // caller's own are never put there.
    const bool fromPool = texture == nullptr;
    if (fromPool) {
        if (m_targetPool.empty()) {
            texture = cDirectXTexture::CreateScreenTarget();
        } else {
            texture = m_targetPool.back();
            m_targetPool.pop_back();
        }
    }
    m_targetStack.push_back({texture, fromPool});
    SetRenderTarget(texture);
}

cDirectXTexture* cGraphicsBase::PopRenderTarget()
{
    if (m_targetStack.empty())
        return nullptr;
    const sTargetEntry top = m_targetStack.back();
    // Has to happen before SetRenderTarget(nullptr), which binds whatever is then on top. With A
    // and B pushed, popping B binds A.
    m_targetStack.pop_back();
    if (top.fromPool)
        m_targetPool.push_back(top.texture);
    SetRenderTarget(nullptr);
    // A pool texture is already back in the pool at this point, so its picture lasts only until a
    // later push takes it out again.
    return top.texture;
}

// Changes the bookkeeping only; the device keeps its target until the next SetRenderTarget.
void cGraphicsBase::ReturnPooledTargets()
{
    for (const sTargetEntry& entry : m_targetStack)
        if (entry.fromPool)
            m_targetPool.push_back(entry.texture);
    m_targetStack.clear();
    m_renderTarget = nullptr;
}

void cGraphicsBase::RecreatePooledTargets()
{
    // Reaches only textures lying in the pool. Those still on the stack need ReturnPooledTargets
    // first.
    for (cDirectXTexture*& target : m_targetPool) {
        delete target;
        target = cDirectXTexture::CreateScreenTarget();
    }
}

void cGraphicsBase::DestroyRenderTargets()
{
    // Brings borrowed textures back from the stack so that they are deleted too; targets supplied
    // by callers are just dropped from it.
    ReturnPooledTargets();
    for (cDirectXTexture* target : m_targetPool)
        delete target;
    m_targetPool.clear();
}

void cGraphicsBase::ApplyDefaultStates()
{
    ApplyGameViewport();
    SetDepthTest(true);

    // Every frame starts with alpha blending on, whatever the device was told last.
    AssumeBlendState(GetBlendState(cBlendDesc()));
    cBlendDesc blending;
    blending.enabled = true;
    // The registers were forgotten just above, so enable, operation and factors are all sent, even
    // if the device already had them.
    SetBlendState(GetBlendState(blending));

    for (uint32_t stage = 0; stage < GRAPHICS_STAGE_COUNT; ++stage)
        SetTexture(stage, nullptr);
    // The next ApplySamplerState on each sampler sends its description again.
    ForgetSamplerStates();

    cTextureStageDesc modulate;
    modulate.colorOp = modulate.alphaOp = D3DTOP_MODULATE;
    modulate.colorArg1 = modulate.alphaArg1 = D3DTA_TEXTURE;
    modulate.colorArg2 = modulate.alphaArg2 = D3DTA_TFACTOR;
    // Stage 0 multiplies the texture by the constant colour; the loop below switches off the
    // stages after it.
    ApplyTextureStage(0, modulate);
    cTextureStageDesc disabled = modulate;
    disabled.colorOp = disabled.alphaOp = D3DTOP_DISABLE;
    for (uint32_t stage = 1; stage < GRAPHICS_STAGE_COUNT; ++stage)
        ApplyTextureStage(stage, disabled);

    // Only the stored matrix changes here; the device sees it with the next SetProjectionMatrix or
    // SetRenderTarget.
    RefreshOrientation();
}
