// One description of an emitter file: its emitter-level and particle-level
// modifier lists, the mask of the properties they drive (which decides the
// state record's defaults and what is cleared each frame), the tagged
// alternatives per property, and the cycle length.
#pragma once

#include "graphics/particles/ParticleModifier.h"
#include "graphics/particles/ParticleProperty.h"
#include "math/Color.h"

#include <memory>
#include <vector>

class cStream;
struct cParticle;

using ModifierList = std::vector<std::unique_ptr<cParticleModifier>>;

class cEmitterDesc
{
public:
    // Reads both lists and sets the duration, random offsets and tags. False, with a
    // log line, for a modifier the factory cannot make or a block cut short.
    bool Read(cStream& stream);

    // The defaults of every property that no modifier drives.
    void ApplyDefaults(cParticle& record) const;
    // Clears the record's fields that modifiers build, owes the default rate when
    // no rate modifier exists, and takes the owner's colour.
    void BeginFrame(cParticle& record, float& spawnAccumulator, float dt, const cColor& colour) const;

    bool Drives(int32_t property) const { return (mask & PropertyBit(property)) != 0; }

    float duration = 0;
    ModifierList emitterModifiers;
    ModifierList particleModifiers;
    uint32_t mask = 0;
    std::vector<cParticleModifier*> alternatives[kParticlePropertyCount];

private:
    bool ReadList(cStream& stream, ModifierList& list);
    void Finish();
};
