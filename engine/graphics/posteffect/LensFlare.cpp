/*
 * Turns a list of flare elements into shader parameters. Rebuild derives positions and radii from
 * the elements, and SetParameters sends the first of each with the element count. SetElements
 * leaves the derived lists alone, so Rebuild has to run between it and SetParameters. The factory
 * maps a name to a function that returns a raw new flare.
 */
#include "graphics/posteffect/LensFlare.h"

#include "graphics/effect/DirectXShaderEffect.h"

cLensFlare::cLensFlare(cShaderEffectResource* effect)
{
    m_effect.Set(effect);
}

void cLensFlare::Rebuild()
{
    m_positions.clear();
    m_radii.clear();
    for (const cVector4& element : m_elements) {
        m_radii.push_back(element.w);
        // An element at (0.25, 0.4) lands at (0.75, 0.6), its reflection through the centre (0.5,
        // 0.5).
        m_positions.emplace_back(1.0f - element.x, 1.0f - element.y);
    }
}

void cLensFlare::SetParameters()
{
    cDirectXShaderEffect* effect = m_effect ? m_effect->GetEffect() : nullptr;
    if (!effect)
        return;
    effect->GetParameter("g_maxlensradius").SetFloat(m_maxRadius);
    const float colour[3] = {1.0f, 1.0f, 1.0f};
    effect->GetParameter("g_lenscolor").SetFloatArray(colour, 3);
    effect->GetParameter("g_lenscount").SetFloat(float(m_elements.size()));
    float position[2] = {0.0f, 0.0f};
    float radius = 0.0f;
    if (!m_elements.empty() && !m_positions.empty()) {
        position[0] = m_positions.front().first;
        position[1] = m_positions.front().second;
        radius = m_radii.front();
    }
    effect->GetParameter("g_lenspos").SetFloatArray(position, 2);
    effect->GetParameter("g_lensradius").SetFloat(radius);
}

cLensFlareFactory::cLensFlareFactory()
{
    m_creators["lens_ipad"] = [](cShaderEffectResource* effect) { return new cLensFlare(effect); };
}

cLensFlareFactory::Creator cLensFlareFactory::Find(const std::string& name) const
{
    auto found = m_creators.find(name);
    return found == m_creators.end() ? nullptr : found->second;
}
