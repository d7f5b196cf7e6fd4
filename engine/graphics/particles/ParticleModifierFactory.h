// Makes particle modifiers by kind and property id. Its creation fills the
// particle random table, once for the process.
#pragma once

#include "core/Singleton.h"

#include <memory>

class cParticleModifier;

class cParticleModifierFactory : public SingletoneBase, public cSingleton<cParticleModifierFactory>
{
public:
    cParticleModifierFactory();

    // None for a kind outside 0-8 or a property id outside 0-20.
    std::unique_ptr<cParticleModifier> Create(int32_t kind, int32_t propertyId, bool alternative) const;
};
