// Writes emitter files: the authoring side of the emitter reader, used by the
// effects generator and the tests. Each modifier writes its own key block.
#pragma once

#include "graphics/particles/EmitterDesc.h"
#include "graphics/particles/ModifierKeys.h"

#include <memory>
#include <string>
#include <vector>

class cStream;

struct sEmitterFile
{
    std::vector<std::unique_ptr<cEmitterDesc>> descriptions;
    std::string textureName;
    std::string sequenceName;
    bool loop = false;
};

// A modifier of the pair holding the keys; null when the factory has no such pair
// or the keys are not of the property's key type.
std::unique_ptr<cParticleModifier> MakeModifier(int32_t kind, int32_t propertyId, std::vector<ScalarKey> keys,
                                                bool alternative = false);
std::unique_ptr<cParticleModifier> MakeModifier(int32_t kind, int32_t propertyId, std::vector<VectorKey> keys,
                                                bool alternative = false);
std::unique_ptr<cParticleModifier> MakeModifier(int32_t kind, int32_t propertyId, std::vector<ColourKey> keys,
                                                bool alternative = false);

// False when the stream took less than all of it.
bool WriteEmitterDesc(cStream& stream, const cEmitterDesc& desc);
bool WriteEmitterFile(cStream& stream, const sEmitterFile& file);
