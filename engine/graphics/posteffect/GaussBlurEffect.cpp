/*
 * Blurs along one axis per effect object, so a full blur takes a horizontal and a vertical one.
 * Before a pass, SetParameters rebuilds the taps from the source size and hands offsets and
 * weights to the shader in the same order.
 */
#include "graphics/posteffect/GaussBlurEffect.h"

#include "graphics/DirectXGraphics.h"

#include <cmath>

cGaussBlurEffect::cGaussBlurEffect(bool horizontal)
    : cPostEffect("gaussblur"), m_horizontal(horizontal), m_verticesOffset(Parameter("g_VerticesOffset")),
      m_sampleOffsets(Parameter("g_SampleOffsets")), m_sampleWeights(Parameter("g_SampleWeights"))
{
}

cDirectXTexture* cGaussBlurEffect::CreateTarget()
{
    const sGfxViewport& game = cDirectXGraphics::Instance()->GetGameViewport();
    return NewTarget(game.Width / 4, game.Height / 4);
}

void cGaussBlurEffect::ComputeTaps(float width, float height)
{
    m_offsets.clear();
    m_weights.clear();
    float sum = 0.0f;
    // This gives exactly GAUSS_BLUR_TAPS entries only for an odd count, which the fixed-size copy
    // in SetParameters relies on.
    for (int x = -GAUSS_BLUR_TAPS / 2; x <= GAUSS_BLUR_TAPS / 2; ++x) {
        // 2 sigma^2 = 1.28 and 2 pi sigma^2 = 4.0212388 for sigma 0.8.
        const float weight = std::exp(-float(x * x) / 1.28f) / std::sqrt(4.0212388f);
        const float u = m_horizontal ? float(x) / width : 0.0f;
        const float v = m_horizontal ? 0.0f : float(x) / height;
        m_offsets.emplace_back(u, v);
        m_weights.push_back({weight, weight, weight, weight});
        sum += weight;
    }
    // Cutting off the curve's tails changes its sum; dividing by it makes the weights add up to 1,
    // so the blur keeps the brightness.
    for (cVector4& weight : m_weights)
        weight = {weight.x / sum, weight.y / sum, weight.z / sum, weight.w / sum};
}

void cGaussBlurEffect::SetParameters(cDirectXTexture* source, cDirectXTexture* target)
{
    const auto [sourceWidth, sourceHeight] = GetPassSize(source);
    ComputeTaps(sourceWidth, sourceHeight);
    const auto [targetWidth, targetHeight] = GetPassSize(target);
    // Half a target pixel each way, with opposite signs: 200 by 150 gives -0.0025 and about
    // 0.0033.
    const float verticesOffset[2] = {-0.5f / targetWidth, 0.5f / targetHeight};
    m_verticesOffset.SetFloatArray(verticesOffset, 2);
    float offsets[GAUSS_BLUR_TAPS * 2];
    for (int i = 0; i < GAUSS_BLUR_TAPS; ++i) {
        offsets[i * 2] = m_offsets[i].first;
        offsets[i * 2 + 1] = m_offsets[i].second;
    }
    m_sampleOffsets.SetFloatArray(offsets, GAUSS_BLUR_TAPS * 2);
    m_sampleWeights.SetVectorArray(m_weights.data(), GAUSS_BLUR_TAPS);
}
