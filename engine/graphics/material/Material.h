// How one draw looks: a blend setting, texture layers (layer i on sampler stage
// i), texture-stage set-ups for the fixed-function path and an optional shader
// effect. The effect is used only while shaders are available; a material
// without one always draws through the fixed-function stages.
#pragma once

#include "core/InlineVector.h"
#include "graphics/TextureStageDesc.h"
#include "graphics/material/MaterialEffect.h"
#include "graphics/material/MaterialLayer.h"
#include "graphics/material/MaterialRef.h"
#include "resource/Resource.h"
#include "resource/ResourceHandle.h"

#include <concepts>
#include <cstdint>

class cBlendDesc;
class cTextureResource;

class cMaterial
{
public:
    // Kept inside the material: a mesh's material has one or two layers, and one is made
    // for every mesh bound.
    using cLayers = cInlineVector<cMaterialLayer, 2>;
    using cStages = cInlineVector<cTextureStageDesc, 2>;

    enum eFlags : uint32_t
    {
        // No blending while the current colour is fully opaque.
        FLAG_OPAQUE_SKIPS_BLEND = 1,
    };

    // Default blend (source alpha over inverse source alpha), no layers.
    cMaterial();
    cMaterial(const cMaterial& other) = default;
    cMaterial& operator=(const cMaterial& other) = default;

    // One layer showing the texture, one stage of texture x current colour.
    void CreateFromTexture(cTextureResource* resource);
    cMaterialRef Clone() const;

    // 0 off, 1 source alpha / inverse source alpha, 2 additive, else the default.
    void SetBlendMode(int kind);
    void SetTextureOffset(float u, float v);
    void SetFilter(uint32_t kind);
    // Both ignore an index past the layers.
    void SetLayerTexture(size_t index, cDirectXTexture* texture);
    void SetLayerTextureResource(size_t index, cTextureResource* resource);
    // The effect resource must implement cMaterialEffect; anything else holds none.
    void SetEffect(cResource* effectResource);
    // A resource type known to implement the effect needs no search of its bases: models
    // are given a shader at every bind.
    template <class Effect>
        requires std::derived_from<Effect, cResource> && std::derived_from<Effect, cMaterialEffect>
    void SetEffect(Effect* effect)
    {
        TakeEffect(effect, effect);
    }
    bool HasEffect() const { return m_effect != nullptr; }
    // The effect resource held, or null.
    cResource* GetEffectResource() const { return m_effectResource.Get(); }

    void SetFlags(uint32_t flags) { m_flags = flags; }
    uint32_t GetFlags() const { return m_flags; }
    const cBlendDesc* GetBlend() const { return m_blend; }
    cLayers& Layers() { return m_layers; }
    const cLayers& Layers() const { return m_layers; }
    cStages& Stages() { return m_stages; }

    // Before a draw, and after it.
    void Apply() const;
    void Unapply() const;

private:
    void TakeEffect(cResource* effectResource, cMaterialEffect* effect);
    bool UsesEffect() const;
    void ApplyEffectPath(const cBlendDesc* blend) const;
    void ApplyFixedFunctionPath(const cBlendDesc* blend) const;

    const cBlendDesc* m_blend = nullptr;
    cLayers m_layers;
    cStages m_stages;
    cResourceHandle m_effectResource;
    cMaterialEffect* m_effect = nullptr;
    uint32_t m_flags = 0;
};
