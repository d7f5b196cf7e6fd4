/*
 * Creates modifiers from a kind and a property id known only at run time. Each pair has its own
 * cPropertyModifier class, so a table built at compile time holds one creator function per pair
 * and Create merely indexes it. The constructor also fills the random table that
 * cParticle::GetRandom reads.
 */
#include "graphics/particles/ParticleModifierFactory.h"

#include "core/Random.h"
#include "graphics/particles/Particle.h"
#include "graphics/particles/PropertyModifier.h"

#include <array>
#include <utility>

namespace {

using ModifierCreator = cParticleModifier* (*)(bool alternative);

template <int32_t Property, int32_t Kind>
cParticleModifier* CreateModifier(bool alternative)
{
    return new cPropertyModifier<Property, Kind>(alternative);
}

// Indexed by kind x 21 + property id.
template <int32_t... Index>
constexpr std::array<ModifierCreator, sizeof...(Index)> MakeCreators(std::integer_sequence<int32_t, Index...>)
{
    // The property varies fastest: with 21 properties, index 25 is property 4 of kind 1. Create
    // must compute its index the same way.
    return {&CreateModifier<Index % kParticlePropertyCount, Index / kParticlePropertyCount>...};
}

constexpr auto kCreators =
    MakeCreators(std::make_integer_sequence<int32_t, kParticleKindCount * kParticlePropertyCount>());

}  // namespace

cParticleModifierFactory::cParticleModifierFactory()
{
    // The table depends on the generator's state at the first emitter load, and never changes after.
    for (float& entry : ParticleRandomTable)
        entry = RandomUnit();
}

std::unique_ptr<cParticleModifier> cParticleModifierFactory::Create(int32_t kind, int32_t propertyId,
                                                                    bool alternative) const
{
    // Both ids are checked separately, as a property id that is too large would otherwise land on
    // an entry of the next kind. Callers get null for an unknown pair.
    if (kind < 0 || kind >= kParticleKindCount || propertyId < 0 || propertyId >= kParticlePropertyCount)
        return nullptr;
    return std::unique_ptr<cParticleModifier>(kCreators[size_t(kind * kParticlePropertyCount + propertyId)](alternative));
}
