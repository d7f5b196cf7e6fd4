// The state layer of the graphics device: it remembers what it handed to the
// device and makes no call when nothing changes. Blend and sampler settings
// are interned and compared by identity.
#pragma once

#include "graphics/BlendDesc.h"
#include "graphics/SamplerDesc.h"
#include "graphics/TextureStageDesc.h"
#include "platform/gfx/GfxTypes.h"

#include <map>
#include <memory>
#include <tuple>

class cGfxTexture;

constexpr uint32_t GRAPHICS_STAGE_COUNT = 8;
constexpr uint32_t GRAPHICS_SAMPLER_COUNT = 16;

class cGraphicsBase
{
public:
    cGraphicsBase();
    virtual ~cGraphicsBase();

    const cBlendDesc* GetBlendState(const cBlendDesc& description);
    const cSamplerDesc* GetSamplerState(const cSamplerDesc& description);
    void SetBlendState(const cBlendDesc* description);
    // Makes the description current without telling the device (the frame start uses it).
    void AssumeBlendState(const cBlendDesc* description) { m_currentBlend = description; }
    const cBlendDesc* GetCurrentBlendState() const { return m_currentBlend; }
    void ApplySamplerState(uint32_t sampler, const cSamplerDesc* description);
    void ForgetSamplerStates();
    void ApplyTextureStage(uint32_t stage, const cTextureStageDesc& description);
    void InvalidateStageCache();
    void SetTexture(uint32_t stage, cGfxTexture* texture);
    void SetTextureTransform(uint32_t stage, const sGfxMatrix& matrix);

    void SetDepthTest(bool enabled);
    void SetDepthWrite(bool enabled);
    bool GetDepthTest() const { return m_depthTest; }
    void SetLighting(bool enabled);
    bool GetLighting() const { return m_lighting; }
    void SetScissorTest(bool enabled);
    bool GetScissorTest() const { return m_scissorTest; }
    void BeginShaderUse();
    void EndShaderUse();
    void SetShadersAvailable(bool available) { m_shadersAvailable = available; }
    bool AreShadersAvailable() const { return m_shadersAvailable; }

    // Draws the bound buffers and counts the draw.
    void DrawIndexedPrimitive(uint32_t vertexCount, uint32_t primitiveCount, uint32_t firstIndex);
    static uint32_t GetTriangleCount() { return s_triangles; }
    static uint32_t GetDrawCallCount() { return s_drawCalls; }
    static void ClearCounters() { s_triangles = s_drawCalls = 0; }

    // The colour stage 0 multiplies in (r, g, b, a).
    void SetCurrentColor(float r, float g, float b, float a) { m_color = {r, g, b, a}; }
    const sGfxColorValue& GetCurrentColor() const { return m_color; }
    void SetDefaultFilter(uint32_t filter) { m_defaultFilter = filter; }
    uint32_t GetDefaultFilter() const { return m_defaultFilter; }
    // Filters used for the anisotropic kind (from the device's capabilities).
    void SetAnisotropicFilters(uint32_t minFilter, uint32_t magFilter);

private:
    void ApplyTextureTransform(uint32_t stage);

    using BlendKey = decltype(std::declval<cBlendDesc>().Key());
    using SamplerKey = decltype(std::declval<cSamplerDesc>().Key());
    std::map<BlendKey, std::unique_ptr<cBlendDesc>> m_blendCache;
    std::map<SamplerKey, std::unique_ptr<cSamplerDesc>> m_samplerCache;
    const cBlendDesc* m_currentBlend = nullptr;
    const cSamplerDesc* m_currentSamplers[GRAPHICS_SAMPLER_COUNT] = {};
    uint32_t m_defaultFilter = cSamplerDesc::FILTER_POINT;
    cTextureStageDesc m_stages[GRAPHICS_STAGE_COUNT];
    sGfxMatrix m_textureMatrices[GRAPHICS_STAGE_COUNT];
    cGfxTexture* m_textures[GRAPHICS_STAGE_COUNT] = {};
    bool m_depthTest = true;
    bool m_lighting = false;
    bool m_scissorTest = false;
    bool m_shadersAvailable = false;
    bool m_shaderPass = false;
    uint32_t m_primitiveType = D3DPT_TRIANGLELIST;
    sGfxColorValue m_color = {1, 1, 1, 1};
    uint32_t m_anisotropicMin = D3DTEXF_LINEAR;
    uint32_t m_anisotropicMag = D3DTEXF_LINEAR;

    static uint32_t s_triangles;
    static uint32_t s_drawCalls;
};
