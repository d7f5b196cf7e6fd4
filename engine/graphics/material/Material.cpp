/*
 * Keeps a material's layers, blend and optional effect and puts them on the device for a draw.
 * Apply picks the blend, then takes the effect path or the fixed-function path as UsesEffect says;
 * both set blend, texture transforms and samplers for at most GRAPHICS_STAGE_COUNT layers, and the
 * effect path ends by applying the effect. Unapply closes that effect again. The setters change
 * just the material, so their values reach the device at the next Apply.
 */
#include "graphics/material/Material.h"

#include "core/Logger.h"
#include "graphics/DirectXTexture.h"
#include "graphics/GraphicsBase.h"
#include "graphics/TextureResource.h"
#include "graphics/material/MaterialEffect.h"

#include <algorithm>

namespace {

const cBlendDesc* MaterialBlend(eMaterialBlend kind)
{
    const cGraphicsBase* graphics = GetGraphics();
    return graphics ? graphics->GetMaterialBlend(kind) : nullptr;
}

// The layer matrix scaled to the part of the texture that holds the picture.
cMatrix4 AdjustedTextureMatrix(const cMatrix4& layerMatrix, const cDirectXTexture& texture)
{
    const float scale[3] = {texture.GetScaleU(), texture.GetScaleV(), texture.GetScaleW()};
    cMatrix4 matrix;
    // Rows 0 to 2 scale the incoming coordinates, and the lines after the loop scale the shift:
    // with an identity layer matrix shifted by 0.5 and a U scale of 0.5, u = 1 becomes 1 x 0.5 +
    // 0.5 x 0.5 = 0.75.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            matrix.m[row][column] = layerMatrix.m[row][column] * (row < 3 ? scale[row] : 1.0f);
    matrix.m[3][0] *= scale[0];
    matrix.m[3][1] *= scale[1];
    return matrix;
}

}  // namespace

cMaterial::cMaterial() : m_blend(MaterialBlend(MATERIAL_BLEND_ALPHA)), m_effectResource(cResourceRegistry::Default()) {}

void cMaterial::CreateFromTexture(cTextureResource* resource)
{
    // Drops the earlier layers and stages but leaves the effect and the flags as they are.
    m_layers.assign(1, cMaterialLayer());
    m_layers[0].SetTextureResource(resource);
    m_stages.assign(1, TextureTimes(D3DTA_TFACTOR));
    m_blend = MaterialBlend(MATERIAL_BLEND_ALPHA);
}

cMaterialRef cMaterial::Clone() const
{
    return cMaterialRef(new cMaterial(*this));
}

void cMaterial::SetBlendMode(int kind)
{
    // Other numbers fall back to alpha blending, so the cast below is made just for the two values
    // tested here.
    const bool known = kind == MATERIAL_BLEND_OFF || kind == MATERIAL_BLEND_ADDITIVE;
    m_blend = MaterialBlend(known ? eMaterialBlend(kind) : MATERIAL_BLEND_ALPHA);
}

void cMaterial::SetTextureOffset(float u, float v)
{
    // Replaces the shift rather than adding to it, and keeps the matrix's scale and rotation: two
    // calls with 0.25 leave 0.25.
    for (cMaterialLayer& layer : m_layers) {
        cMatrix4& matrix = layer.TextureMatrix();
        matrix.m[3][0] = u;
        matrix.m[3][1] = v;
        matrix.m[3][2] = 0.0f;
    }
}

void cMaterial::SetFilter(uint32_t kind)
{
    for (cMaterialLayer& layer : m_layers)
        layer.SetFilter(kind);
}

void cMaterial::SetLayerTexture(size_t index, cDirectXTexture* texture)
{
    if (index < m_layers.size())
        m_layers[index].SetTexture(texture);
}

void cMaterial::SetLayerTextureResource(size_t index, cTextureResource* resource)
{
    if (index < m_layers.size())
        m_layers[index].SetTextureResource(resource);
}

void cMaterial::SetEffect(cResource* effectResource)
{
    // Skips the search of the resource's bases when it is held already.
    if (effectResource && effectResource == m_effectResource.Get())
        return;
    // A cast across bases: a class such as cShaderEffectResource derives from both cResource and
    // cMaterialEffect. Null clears the effect, and so does a resource of another kind, after the
    // warning.
    cMaterialEffect* effect = dynamic_cast<cMaterialEffect*>(effectResource);
    if (effectResource && !effect)
        LOG_WARNING("resource %s is not an effect", effectResource->Name().c_str());
    TakeEffect(effect ? effectResource : nullptr, effect);
}

void cMaterial::TakeEffect(cResource* effectResource, cMaterialEffect* effect)
{
    // Both members refer to one object, seen as a resource and as an effect, so they have to
    // change together.
    m_effectResource.Set(effectResource);
    m_effect = effect;
}

bool cMaterial::UsesEffect() const
{
    const cGraphicsBase* graphics = GetGraphics();
    return m_effect && graphics && graphics->AreShadersAvailable();
}

void cMaterial::Apply() const
{
    cGraphicsBase* graphics = GetGraphics();
    if (!graphics)
        return;
    const cBlendDesc* blend = m_blend;
    // The comparison is exact: alpha 1.0 turns blending off for this draw, 0.99 keeps m_blend. The
    // choice stays in a local, so the material itself is unchanged.
    if ((m_flags & FLAG_OPAQUE_SKIPS_BLEND) && graphics->GetCurrentColor().a == 1.0f)
        blend = graphics->GetMaterialBlend(MATERIAL_BLEND_OFF);
    if (UsesEffect())
        ApplyEffectPath(blend);
    else
        ApplyFixedFunctionPath(blend);
}

void cMaterial::ApplyEffectPath(const cBlendDesc* blend) const
{
    cGraphicsBase& states = *GetGraphics();
    states.SetBlendState(blend);
    const size_t count = std::min<size_t>(m_layers.size(), GRAPHICS_STAGE_COUNT);
    for (uint32_t stage = 0; stage < count; ++stage) {
        const cMaterialLayer& layer = m_layers[stage];
        cDirectXTexture* texture = layer.GetTexture();
        // Has to be set before the effect is applied below, because cDirectXShaderEffect::Apply
        // copies the stage transforms into the effect's offset parameters.
        if (texture)
            states.SetTextureTransform(stage, AdjustedTextureMatrix(layer.TextureMatrix(), *texture));
        states.ApplySamplerState(stage, layer.GetSampler());
        // Stages of untextured layers keep what they had.
        if (texture)
            m_effect->SetTexture(stage, texture);
    }
    m_effect->Apply();
}

void cMaterial::ApplyFixedFunctionPath(const cBlendDesc* blend) const
{
    cGraphicsBase& states = *GetGraphics();
    states.EndShaderUse();
    states.SetBlendState(blend);
    const uint32_t count = uint32_t(std::min<size_t>(m_layers.size(), GRAPHICS_STAGE_COUNT));
    for (uint32_t stage = 0; stage < count; ++stage) {
        const cMaterialLayer& layer = m_layers[stage];
        cDirectXTexture* texture = layer.GetTexture();
        // A layer without a texture draws untextured rather than with the previous draw's texture.
        states.SetTexture(stage, texture ? texture->GetD3DTexture() : nullptr);
        if (texture)
            states.SetTextureTransform(stage, AdjustedTextureMatrix(layer.TextureMatrix(), *texture));
        states.ApplySamplerState(stage, layer.GetSampler());
        if (stage < m_stages.size())
            states.ApplyTextureStage(stage, m_stages[stage]);
    }
    // Clears stages an earlier draw may have filled: after a two-layer material, a one-layer
    // material sets stage 1 to null.
    for (uint32_t stage = count; stage < GRAPHICS_STAGE_COUNT; ++stage)
        states.SetTexture(stage, nullptr);
}

void cMaterial::Unapply() const
{
    // The fixed-function path opens no effect, so there is nothing to end for it.
    if (UsesEffect())
        m_effect->Unapply();
}
