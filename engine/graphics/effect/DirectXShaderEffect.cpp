/*
 * Builds a device effect from a stream's bytes and runs it pass by pass. Parameters and lighting
 * techniques are looked up once in the constructor. Each Apply then sends texture offsets and
 * colour, and the first one also sends matrices and lights, chooses the technique and opens it.
 * m_passCount is non-zero while a technique is open, so Unapply has to follow the last pass, or
 * the next draw would go on with this draw's technique and matrices.
 */
#include "graphics/effect/DirectXShaderEffect.h"

#include "core/Logger.h"
#include "graphics/DirectXTexture.h"
#include "graphics/GraphicsBase.h"
#include "graphics/GraphicsDevice.h"
#include "graphics/camera/Light.h"
#include "graphics/effect/EffectInclude.h"
#include "io/MemoryStream.h"

#include <algorithm>
#include <string>

namespace {

constexpr uint32_t kOffsetStages = 4;
// The index is the number of lights the technique handles, 0 to 4; TechniqueForDraw gives that
// index back as the light count, so the order must stay.
const char* const kLightTechniques[SHADER_LIGHT_TECHNIQUES] = {"RenderNoLight", "RenderLight1", "RenderLight2",
                                                               "RenderLight3", "RenderLight4"};

// A texture matrix as two-dimensional coordinates use it: translation in the third row.
cMatrix4 TwoDimensional(const cMatrix4& matrix)
{
    // Coordinates (u, v) take part as (u, v, 1), so a shift has to sit in row 2: a translation of
    // (0.25, 0.5) in row 3 is copied there.
    cMatrix4 result = matrix;
    result.m[2][0] = matrix.m[3][0];
    result.m[2][1] = matrix.m[3][1];
    return result;
}

}  // namespace

cDirectXShaderEffect::cDirectXShaderEffect(cMemoryStream& stream, const std::string& name)
{
    cGfxDevice* device = GetGraphicsDevice();
    std::string errors;
    cEffectInclude include;
    if (device)
        GfxCreateEffect(device, stream.Data(), stream.Size(), &include, name.c_str(), &m_effect, &errors);
    else
        errors = "effect " + name + ": no device";
    if (!errors.empty())
        LOG_ERROR("%s", errors.c_str());

    auto parameter = [this](const std::string& parameterName) { return GetParameter(parameterName.c_str()); };
    // The technique current after creation stands for no special request: m_defaultTechnique
    // copies it, and TechniqueForDraw picks by lights only while the two are equal.
    m_requestedTechnique = m_effect ? m_effect->GetCurrentTechnique() : nullptr;
    for (uint32_t stage = 0; stage < kOffsetStages; ++stage)
        m_textureParameters.push_back(parameter("g_Texture" + std::to_string(stage)));
    for (uint32_t stage = 0; stage < kOffsetStages; ++stage)
        m_textureOffsetParameters.push_back(parameter("g_TextureOffset" + std::to_string(stage)));
    m_colour = parameter("g_cColor");
    m_world = parameter("g_mWorld");
    m_view = parameter("g_mView");
    m_projection = parameter("g_mProj");
    m_worldViewProjection = parameter("g_mWorldViewProj");
    m_viewProjection = parameter("g_mViewProj");
    m_lightPositions = parameter("g_vLightPos");
    m_lightColours = parameter("g_vLightColor");
    m_defaultTechnique = m_requestedTechnique;
    for (uint32_t i = 0; i < SHADER_LIGHT_TECHNIQUES; ++i)
        m_lightTechniques[i] = m_effect ? m_effect->GetTechniqueByName(kLightTechniques[i]) : nullptr;
    DeviceResourceList::Add(this);
}

cDirectXShaderEffect::~cDirectXShaderEffect()
{
    if (m_effect)
        m_effect->Release();
}

// The returned parameter holds the raw effect pointer without a reference of its own, so it must
// not be used after this object is destroyed.
cShaderParameter cDirectXShaderEffect::GetParameter(const char* name) const
{
    return m_effect ? cShaderParameter(m_effect, m_effect->GetParameterByName(nullptr, name)) : cShaderParameter();
}

void cDirectXShaderEffect::SetTexture(uint32_t stage, cDirectXTexture* texture)
{
    if (texture)
        texture->Bind(stage);
}

bool cDirectXShaderEffect::Apply()
{
    cGraphicsBase* graphics = GetGraphics();
    if (!m_effect || !graphics)
        return false;
    graphics->BeginShaderUse();
    for (uint32_t stage = 0; stage < kOffsetStages; ++stage)
        if (graphics->GetTexture(stage))
            m_textureOffsetParameters[stage].SetMatrix(TwoDimensional(graphics->GetTextureTransform(stage)));
    const cColor& colour = graphics->GetCurrentColor();
    const float rgba[4] = {colour.r, colour.g, colour.b, colour.a};
    m_colour.SetFloatArray(rgba, 4);
    // Zero means no technique is open. With two passes, the first Apply begins pass 0 and leaves
    // m_nextPass at 1; the second skips this block and begins pass 1.
    if (m_passCount == 0) {
        // Must come before Begin, since it sets the technique that Begin opens.
        UpdateParameters();
        uint32_t passes = 0;
        if (!GfxSucceeded(m_effect->Begin(&passes, GFX_EFFECT_DONOTSAVESTATE)))
            return false;
        m_passCount = passes;
        m_nextPass = 0;
    }
    // Closing the technique on failure makes the next Apply start again from pass 0.
    if (!GfxSucceeded(m_effect->BeginPass(m_nextPass))) {
        m_effect->End();
        m_passCount = 0;
        m_nextPass = 0;
        return false;
    }
    ++m_nextPass;
    return true;
}

void cDirectXShaderEffect::Unapply()
{
    if (m_effect && m_passCount)
        m_effect->End();
    m_passCount = 0;
    m_nextPass = 0;
}

GfxHandle cDirectXShaderEffect::TechniqueForDraw(uint32_t& lights) const
{
    lights = 0;
    const cGraphicsBase* graphics = GetGraphics();
    if (m_requestedTechnique != m_defaultTechnique || !graphics || !graphics->GetLighting())
        return m_requestedTechnique;
    const int32_t enabled = std::clamp<int32_t>(cLight::GetEnabledCount(), 0, SHADER_LIGHT_TECHNIQUES - 1);
    // Steps down to the nearest technique the effect has: with three lights enabled but neither
    // RenderLight3 nor RenderLight2, RenderLight1 runs and lights is 1, so just the first entry of
    // the effect arrays is sent.
    for (int32_t i = enabled; i >= 0; --i) {
        if (m_lightTechniques[i]) {
            lights = uint32_t(i);
            return m_lightTechniques[i];
        }
    }
    return m_requestedTechnique;
}

// Validates the technique UpdateParameters would choose in the same state, so the answer holds
// only until the lighting or the number of enabled lights changes.
bool cDirectXShaderEffect::CanDraw() const
{
    uint32_t lights = 0;
    return m_effect && GfxSucceeded(m_effect->ValidateTechnique(TechniqueForDraw(lights)));
}

void cDirectXShaderEffect::UpdateParameters()
{
    m_world.SetMatrix(cGraphicsBase::GetWorld());
    m_view.SetMatrix(cGraphicsBase::GetView());
    m_projection.SetMatrix(cGraphicsBase::GetProjection());
    m_worldViewProjection.SetMatrix(cGraphicsBase::GetWorldViewProjection());
    m_viewProjection.SetMatrix(cGraphicsBase::GetViewProjection());

    uint32_t lights = 0;
    const GfxHandle technique = TechniqueForDraw(lights);
    if (lights > 0) {
        m_lightPositions.SetVectorArray(cLight::GetEffectPositions(), lights);
        m_lightColours.SetVectorArray(cLight::GetEffectColors(), lights);
    }
    if (technique != m_currentTechnique) {
        m_effect->SetTechnique(technique);
        m_currentTechnique = technique;
    }
}

void cDirectXShaderEffect::OnLostDevice()
{
    if (m_effect)
        m_effect->OnLostDevice();
}
