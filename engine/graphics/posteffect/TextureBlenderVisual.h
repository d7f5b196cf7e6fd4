// Post-processing of a scene subtree: the subtree is drawn into a captured
// screen-sized target, which is run through a chain of post effects and
// blended back over the capture by the owner's opacity.
#pragma once

#include "graphics/Visual.h"
#include "graphics/posteffect/TextureBlendEffect.h"

#include <memory>
#include <string>
#include <vector>

class cTextureBlenderVisual : public cVisual
{
public:
    cTextureBlenderVisual();
    ~cTextureBlenderVisual() override;

    // Keeps the owner; its "effect" property sets the effect list.
    void SetOwner(cVisualOwner* owner) override;
    void Render() override { Draw(); }

    // Comma-separated post-effect names; unknown names are skipped and an empty
    // entry ends the list. Replaces the effects and their targets.
    void SetEffects(const std::string& text);
    // Before the subtree is drawn: redirects drawing into a pooled screen-sized
    // target; false (and nothing pushed) while disabled.
    bool BeginCapture();
    // Takes back the capture this visual pushed (and only that one), runs the chain
    // and blends the result over the capture into the current target. Without
    // effects the capture is shown unchanged.
    void Draw();

    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    size_t GetEffectCount() const { return m_effects.size(); }
    const cTextureBlendEffect& GetBlend() const { return m_blend; }

private:
    std::vector<std::unique_ptr<cPostEffect>> m_effects;
    std::vector<std::unique_ptr<cDirectXTexture>> m_targets;
    cTextureBlendEffect m_blend;
    bool m_enabled = true;
    bool m_captured = false;
};
