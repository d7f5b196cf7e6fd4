/*
 * Captures drawing into an off-screen target, runs it through a chain of effects and blends the
 * result into the target that was current before. BeginCapture and Draw are a pair joined by
 * m_captured: one pushes the target, the other pops it. Effects and targets are parallel lists,
 * where effect i writes target i and effect i + 1 reads it.
 */
#include "graphics/posteffect/TextureBlenderVisual.h"

#include "core/TextConversion.h"
#include "graphics/DirectXGraphics.h"
#include "graphics/DirectXTexture.h"
#include "graphics/posteffect/LensFlare.h"
#include "graphics/posteffect/PostEffectFactory.h"

cTextureBlenderVisual::cTextureBlenderVisual() : m_blend("textureblender")
{
    cLensFlareFactory::Instance();
}

cTextureBlenderVisual::~cTextureBlenderVisual() = default;

void cTextureBlenderVisual::SetOwner(cVisualOwner* owner)
{
    cVisual::SetOwner(owner);
    if (owner)
        owner->BindProperty("effect", [this](const std::string& text) { SetEffects(text); });
}

void cTextureBlenderVisual::SetEffects(const std::string& text)
{
    m_effects.clear();
    m_targets.clear();
    std::string rest = text;
    for (;;) {
        const size_t comma = rest.find(',');
        std::string token = rest.substr(0, comma);
        // Without a comma the rest becomes empty, which ends the loop on the next turn. "pe_hblur,
        // pe_vblur" gives two effects, "pe_hblur,,pe_vblur" only the first.
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
        TrimString(token);
        if (token.empty())
            break;
        std::unique_ptr<cPostEffect> effect = cPostEffectFactory::Instance()->Create(token);
        if (!effect)
            continue;
        m_targets.emplace_back(effect->CreateTarget());
        m_effects.push_back(std::move(effect));
    }
}

bool cTextureBlenderVisual::BeginCapture()
{
    if (!m_enabled)
        return false;
    // A capture not yet drawn is still the place to draw into.
    if (!m_captured) {
        cDirectXGraphics::Instance()->PushRenderTarget(nullptr);
        m_captured = true;
    }
    return true;
}

void cTextureBlenderVisual::Draw()
{
    if (!m_captured)
        return;
    // Cleared before the pop, so that even a null capture leaves the visual ready for a new
    // BeginCapture.
    m_captured = false;
    cDirectXTexture* capture = cDirectXGraphics::Instance()->PopRenderTarget();
    if (!capture)
        return;
    cDirectXTexture* processed = capture;
    float opacity = 1.0f;
    if (!m_effects.empty()) {
        for (size_t i = 0; i + 1 < m_effects.size(); ++i) {
            m_effects[i]->Apply(processed, m_targets[i].get());
            processed = m_targets[i].get();
        }
        opacity = GetOwner() ? GetOwner()->GetWorldAlpha() : 1.0f;
        m_effects.back()->Apply(processed, m_targets.back().get());
        processed = m_targets.back().get();
    }
    // An opacity of 0.75 weighs the processed image by 0.75 and the capture by 0.25. Without
    // effects the factors are 1 and 0.
    const float factor2 = 1.0f - opacity;
    m_blend.SetFactors(1.0f - factor2, factor2);
    m_blend.SetSecondTexture(capture);
    m_blend.Apply(processed, nullptr);
    m_blend.SetSecondTexture(nullptr);
}
