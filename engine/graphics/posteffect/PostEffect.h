// A full-screen pass: one texture drawn through a shader effect on the unit
// screen quad into a target texture (or the current render target).
#pragma once

#include "graphics/effect/ShaderEffectResource.h"
#include "graphics/effect/ShaderParameter.h"

#include <utility>

class cDirectXTexture;

class cPostEffect
{
public:
    // Holds the "fx" resource of that name for its whole life.
    explicit cPostEffect(const char* effectName);
    virtual ~cPostEffect() = default;
    cPostEffect(const cPostEffect&) = delete;
    cPostEffect& operator=(const cPostEffect&) = delete;

    // The unit quad through the effect's next pass; without an effect, the quad alone.
    virtual void Render();
    // A new render-target texture of the size this effect writes; the caller owns it.
    virtual cDirectXTexture* CreateTarget() = 0;
    // Draws the source into the target (none: the current render target) and
    // leaves the game viewport set.
    virtual void Apply(cDirectXTexture* source, cDirectXTexture* target);

    // The texture's size in pixels; none stands for the design rectangle.
    static std::pair<float, float> GetPassSize(const cDirectXTexture* texture);

protected:
    // After the target is selected (nothing by default).
    virtual void OnTargetSelected() {}
    // The effect's own values and textures, before the source is bound to stage 0.
    virtual void SetParameters(cDirectXTexture* source, cDirectXTexture* target) {}
    // Sampler stages read with clamped linear filtering.
    virtual uint32_t SamplerStages() const { return 1; }

    // No handle when the effect file was not found or lacks the parameter.
    cShaderParameter Parameter(const char* name) const;
    // Viewport over the whole target; with none, the game viewport.
    static void SetPassViewport(const cDirectXTexture* target);
    // A render target of that size, in the true-colour format.
    static cDirectXTexture* NewTarget(uint32_t width, uint32_t height);

private:
    cDirectXShaderEffect* Effect() const;

    cEffectHandle m_effect;
};
