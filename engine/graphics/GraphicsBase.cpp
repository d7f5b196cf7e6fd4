#include "graphics/GraphicsBase.h"

#include "graphics/GraphicsDevice.h"
#include "platform/gfx/GfxDevice.h"

uint32_t cGraphicsBase::s_triangles = 0;
uint32_t cGraphicsBase::s_drawCalls = 0;

namespace {

constexpr uint32_t kInvalidStageValue = 0x00FFFFFF;

// Channels times 255, truncated, neither clamped nor masked.
uint32_t PackColor(const sGfxColorValue& c)
{
    return (uint32_t(int32_t(c.a * 255.0f)) << 24) | (uint32_t(int32_t(c.r * 255.0f)) << 16) |
           (uint32_t(int32_t(c.g * 255.0f)) << 8) | uint32_t(int32_t(c.b * 255.0f));
}

}  // namespace

cGraphicsBase::cGraphicsBase()
{
    InvalidateStageCache();
}

cGraphicsBase::~cGraphicsBase() = default;

const cBlendDesc* cGraphicsBase::GetBlendState(const cBlendDesc& description)
{
    cBlendDesc key = description;
    key.Normalise();
    auto& slot = m_blendCache[key.Key()];
    if (!slot)
        slot = std::make_unique<cBlendDesc>(key);
    return slot.get();
}

const cSamplerDesc* cGraphicsBase::GetSamplerState(const cSamplerDesc& description)
{
    auto& slot = m_samplerCache[description.Key()];
    if (!slot)
        slot = std::make_unique<cSamplerDesc>(description);
    return slot.get();
}

void cGraphicsBase::SetBlendState(const cBlendDesc* description)
{
    cGfxDevice* device = GetGraphicsDevice();
    if (!description || description == m_currentBlend || !device)
        return;
    const cBlendDesc* current = m_currentBlend;
    auto differs = [current](uint32_t cBlendDesc::*field, const cBlendDesc* next) {
        return !current || current->*field != next->*field;
    };
    if (!current || current->enabled != description->enabled)
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, description->enabled ? 1 : 0);
    if (description->enabled) {
        if (differs(&cBlendDesc::op, description))
            device->SetRenderState(D3DRS_BLENDOP, description->op);
        if (differs(&cBlendDesc::src, description))
            device->SetRenderState(D3DRS_SRCBLEND, description->src);
        if (differs(&cBlendDesc::dst, description))
            device->SetRenderState(D3DRS_DESTBLEND, description->dst);
        if (description->alphaOp == description->op && description->alphaSrc == description->src &&
            description->alphaDst == description->dst) {
            device->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, 0);
        } else {
            device->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, 1);
            if (differs(&cBlendDesc::alphaOp, description))
                device->SetRenderState(D3DRS_BLENDOPALPHA, description->alphaOp);
            if (differs(&cBlendDesc::alphaSrc, description))
                device->SetRenderState(D3DRS_SRCBLENDALPHA, description->alphaSrc);
            if (differs(&cBlendDesc::alphaDst, description))
                device->SetRenderState(D3DRS_DESTBLENDALPHA, description->alphaDst);
        }
    }
    m_currentBlend = description;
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
        minFilter = m_anisotropicMin;
        magFilter = m_anisotropicMag;
        break;
    default:
        break;
    }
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
    if (description.UsesFactor()) {
        if (!m_lighting) {
            device->SetRenderState(D3DRS_TEXTUREFACTOR, PackColor(m_color));
        } else {
            sGfxMaterial material;
            material.Diffuse = material.Ambient = m_color;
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
        const uint32_t index = description.texCoordIndex == -1 ? stage : uint32_t(description.texCoordIndex);
        device->SetTextureStageState(stage, D3DTSS_TEXCOORDINDEX, description.texCoordFlags | index);
    }
    cTextureStageDesc next = description;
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
    cached = next;
    if (flagsChanged)
        ApplyTextureTransform(stage);
}

void cGraphicsBase::InvalidateStageCache()
{
    for (cTextureStageDesc& stage : m_stages) {
        stage.colorOp = stage.alphaOp = kInvalidStageValue;
        stage.colorArg1 = stage.colorArg2 = stage.alphaArg1 = stage.alphaArg2 = kInvalidStageValue;
    }
}

void cGraphicsBase::SetTextureTransform(uint32_t stage, const sGfxMatrix& matrix)
{
    if (stage >= GRAPHICS_STAGE_COUNT)
        return;
    m_textureMatrices[stage] = matrix;
    ApplyTextureTransform(stage);
}

void cGraphicsBase::ApplyTextureTransform(uint32_t stage)
{
    cGfxDevice* device = GetGraphicsDevice();
    if (!device)
        return;
    sGfxMatrix matrix = m_textureMatrices[stage];
    if (m_stages[stage].texCoordFlags == 0) {
        // Two-dimensional coordinates pick their translation up from the third row.
        matrix.m[2][0] = matrix.m[3][0];
        matrix.m[2][1] = matrix.m[3][1];
    }
    device->SetTransform(D3DTS_TEXTURE0 + stage, matrix);
    device->SetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
}

void cGraphicsBase::SetTexture(uint32_t stage, cGfxTexture* texture)
{
    cGfxDevice* device = GetGraphicsDevice();
    if (stage >= GRAPHICS_STAGE_COUNT || !device)
        return;
    if (texture) {
        device->SetTexture(stage, texture);
        m_textures[stage] = texture;
        return;
    }
    if (m_textures[stage]) {
        device->SetTexture(stage, nullptr);
        device->SetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    }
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
    m_depthTest = enabled;
    device->SetRenderState(D3DRS_ZENABLE, enabled ? 1 : 0);
    device->SetRenderState(D3DRS_ZWRITEENABLE, enabled ? 1 : 0);
}

void cGraphicsBase::SetDepthWrite(bool enabled)
{
    if (cGfxDevice* device = GetGraphicsDevice())
        device->SetRenderState(D3DRS_ZWRITEENABLE, enabled ? 1 : 0);
}

void cGraphicsBase::SetLighting(bool enabled)
{
    m_lighting = enabled;
    if (cGfxDevice* device = GetGraphicsDevice())
        device->SetRenderState(D3DRS_LIGHTING, enabled ? 1 : 0);
}

void cGraphicsBase::SetScissorTest(bool enabled)
{
    m_scissorTest = enabled;
    if (cGfxDevice* device = GetGraphicsDevice())
        device->SetRenderState(D3DRS_SCISSORTESTENABLE, enabled ? 1 : 0);
}

void cGraphicsBase::BeginShaderUse()
{
    cGfxDevice* device = GetGraphicsDevice();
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
        device->SetVertexShader(nullptr);
        device->SetPixelShader(nullptr);
    }
    m_shaderPass = false;
}

void cGraphicsBase::DrawIndexedPrimitive(uint32_t vertexCount, uint32_t primitiveCount, uint32_t firstIndex)
{
    cGfxDevice* device = GetGraphicsDevice();
    if (!device)
        return;
    device->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    s_triangles += primitiveCount;
    ++s_drawCalls;
    device->DrawIndexedPrimitive(m_primitiveType, 0, 0, vertexCount, firstIndex, primitiveCount);
}
