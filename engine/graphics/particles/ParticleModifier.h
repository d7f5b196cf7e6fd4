// A particle modifier drives one property of emitter particles (or of their
// emitter state) from one key track, in one of nine kinds: kind = 3 x mode +
// variant. Modes: 0 over the state's time, 1 on key events in the last step,
// 2 over each particle's normalised age. Variants: 0 a single track, 1 a pair of
// curves blended by the fixed random table, 2 a pair blended by a fresh random
// number. The factory makes one class per (property, kind).
#pragma once

#include <cstdint>

class cEmitterState;
class cStream;

class cParticleModifier
{
public:
    cParticleModifier(int32_t property, int32_t modifierKind, bool isAlternative)
        : propertyId(property), kind(modifierKind), alternative(isAlternative)
    {
    }
    virtual ~cParticleModifier() = default;
    cParticleModifier(const cParticleModifier&) = delete;
    cParticleModifier& operator=(const cParticleModifier&) = delete;

    // Allocates nothing; does nothing with a track it cannot evaluate.
    virtual void Apply(cEmitterState& state) const = 0;
    // The key block of emitter files; false (track unchanged) when it is refused.
    virtual bool ReadKeys(cStream& stream) = 0;
    virtual bool WriteKeys(cStream& stream) const = 0;
    // The authoring block, which replaces the track.
    virtual bool ImportKeys(cStream& stream) = 0;
    // The largest key time.
    virtual float GetDuration() const = 0;
    virtual uint32_t KeyCount() const = 0;

    int32_t Mode() const { return kind / 3; }
    int32_t Variant() const { return kind % 3; }

    // Set by the emitter description once its lists are read.
    int32_t randomOffset = 0;
    int32_t tag = 255;
    const int32_t propertyId;
    const int32_t kind;
    const bool alternative;
};
