// A five-tap Gaussian blur (sigma 0.8) along one axis, at a quarter of the
// game viewport in each direction.
#pragma once

#include "graphics/posteffect/PostEffect.h"
#include "math/Vector4.h"

#include <utility>
#include <vector>

constexpr int GAUSS_BLUR_TAPS = 5;

class cGaussBlurEffect : public cPostEffect
{
public:
    explicit cGaussBlurEffect(bool horizontal);

    cDirectXTexture* CreateTarget() override;

    // The taps for a source of that size, as the last Apply computed them.
    void ComputeTaps(float width, float height);
    const std::vector<std::pair<float, float>>& GetOffsets() const { return m_offsets; }
    const std::vector<cVector4>& GetWeights() const { return m_weights; }

protected:
    void SetParameters(cDirectXTexture* source, cDirectXTexture* target) override;

private:
    bool m_horizontal;
    cShaderParameter m_verticesOffset;
    cShaderParameter m_sampleOffsets;
    cShaderParameter m_sampleWeights;
    std::vector<std::pair<float, float>> m_offsets;
    std::vector<cVector4> m_weights;
};
