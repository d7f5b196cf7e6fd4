// A shader effect as the engine draws with it: made from an effect file's
// bytes, it feeds the standard parameters from the state layer and the enabled
// lights when a draw begins, picks the lighting technique from the number of
// lights, and begins one pass per Apply.
#pragma once

#include "graphics/DeviceResource.h"
#include "graphics/effect/ShaderParameter.h"

#include <string>
#include <vector>

class cDirectXTexture;
class cMemoryStream;

constexpr uint32_t SHADER_LIGHT_TECHNIQUES = 5;

class cDirectXShaderEffect : public cDeviceResource
{
public:
    // Reads the effect from the stream's bytes; errors are logged under the name.
    // Without a device or with a faulty file it holds no effect.
    cDirectXShaderEffect(cMemoryStream& stream, const std::string& name);
    ~cDirectXShaderEffect() override;

    bool HasEffect() const { return m_effect != nullptr; }
    // Render thread: whether a draw now would run it, its passes compiling; drawers that
    // have another way (skinning on the processor) take it when not.
    bool CanDraw() const;
    cGfxEffect* GetEffect() const { return m_effect; }
    // The named top-level parameter (no handle when the effect lacks it).
    cShaderParameter GetParameter(const char* name) const;
    // Binds the texture to the sampler stage, where the effect reads it; none does nothing.
    void SetTexture(uint32_t stage, cDirectXTexture* texture);
    // Begins the next pass (the first one begins the technique); false when it cannot.
    bool Apply();
    // Ends the technique, and the open pass with it.
    void Unapply();

    void OnLostDevice() override;

private:
    void UpdateParameters();
    // The technique a draw now runs: a lighting one by the enabled lights (their count
    // given back) unless another was requested.
    GfxHandle TechniqueForDraw(uint32_t& lights) const;

    cGfxEffect* m_effect = nullptr;
    uint32_t m_passCount = 0;
    uint32_t m_nextPass = 0;
    GfxHandle m_requestedTechnique = nullptr;
    GfxHandle m_defaultTechnique = nullptr;
    GfxHandle m_currentTechnique = nullptr;
    GfxHandle m_lightTechniques[SHADER_LIGHT_TECHNIQUES] = {};
    std::vector<cShaderParameter> m_textureParameters;
    std::vector<cShaderParameter> m_textureOffsetParameters;
    cShaderParameter m_colour;
    cShaderParameter m_world;
    cShaderParameter m_view;
    cShaderParameter m_projection;
    cShaderParameter m_worldViewProjection;
    cShaderParameter m_viewProjection;
    cShaderParameter m_lightPositions;
    cShaderParameter m_lightColours;
};
