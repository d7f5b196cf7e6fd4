// Parameters of a lens-flare shader, made by name through cLensFlareFactory
// ("lens_ipad"). Its user supplies the elements.
#pragma once

#include "core/Singleton.h"
#include "graphics/effect/ShaderEffectResource.h"
#include "math/Vector4.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class cLensFlare
{
public:
    explicit cLensFlare(cShaderEffectResource* effect);
    virtual ~cLensFlare() = default;
    cLensFlare(const cLensFlare&) = delete;
    cLensFlare& operator=(const cLensFlare&) = delete;

    // Sends the first element and the totals to the effect (parameters it lacks are skipped).
    virtual void SetParameters();
    // Positions (mirrored: 1 - x, 1 - y) and radii from the elements.
    virtual void Rebuild();

    // Elements as (x, y, z, radius).
    void SetElements(std::vector<cVector4> elements) { m_elements = std::move(elements); }
    const std::vector<std::pair<float, float>>& GetPositions() const { return m_positions; }
    const std::vector<float>& GetRadii() const { return m_radii; }

private:
    cEffectHandle m_effect;
    std::vector<cVector4> m_elements;
    float m_maxRadius = 0.1f;
    std::vector<std::pair<float, float>> m_positions;
    std::vector<float> m_radii;
};

class cLensFlareFactory : public SingletoneBase, public cSingleton<cLensFlareFactory>
{
public:
    using Creator = cLensFlare* (*)(cShaderEffectResource* effect);

    cLensFlareFactory();
    // Null for a name that is not a key.
    Creator Find(const std::string& name) const;

private:
    std::map<std::string, Creator> m_creators;
};
