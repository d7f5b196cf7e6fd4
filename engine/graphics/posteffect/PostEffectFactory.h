// Post effects by name: "pe_downfilter4", "pe_hblur", "pe_vblur" and
// "pe_motionblur" (names match exactly).
#pragma once

#include "core/Singleton.h"

#include <map>
#include <memory>
#include <string>

class cPostEffect;

class cPostEffectFactory : public SingletoneBase, public cSingleton<cPostEffectFactory>
{
public:
    using Creator = cPostEffect* (*)();

    cPostEffectFactory();

    // Null for a name that is not a key.
    Creator Find(const std::string& name) const;
    // A new effect of that name, or null.
    std::unique_ptr<cPostEffect> Create(const std::string& name) const;

private:
    std::map<std::string, Creator> m_creators;
};
