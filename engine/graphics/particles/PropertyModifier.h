// The modifier of one (property, kind) pair as a template: the key type follows
// the property, the evaluation the kind, and the effect on the state or on a
// particle the property. The factory instantiates all 189 pairs.
#pragma once

#include "core/Random.h"
#include "graphics/particles/EmitterState.h"
#include "graphics/particles/ModifierKeyBlocks.h"
#include "graphics/particles/ModifierKeys.h"
#include "graphics/particles/ParticleModifier.h"
#include "graphics/particles/ParticleProperty.h"

#include <cmath>
#include <span>
#include <type_traits>
#include <vector>

// The two nested choices turn the property's key type into a struct: velocity gets VectorKey,
// colour ColourKey, and the rest, including single components such as PARTICLE_OFFSET_X,
// ScalarKey.
template <int32_t Property>
using PropertyKey = std::conditional_t<KeyTypeOf(Property) == eKeyType::Vector, VectorKey,
                                       std::conditional_t<KeyTypeOf(Property) == eKeyType::Colour, ColourKey, ScalarKey>>;

template <class Key>
using KeyValue = decltype(Key::value);

// The track and the operations that depend only on the key type.
template <class Key>
class cKeyedModifier : public cParticleModifier
{
public:
    using cParticleModifier::cParticleModifier;

    bool ReadKeys(cStream& stream) override { return ReadKeyBlock(stream, keys); }
    bool WriteKeys(cStream& stream) const override { return WriteKeyBlock(stream, std::span<const Key>(keys)); }
    float GetDuration() const override { return TrackDuration(std::span<const Key>(keys)); }
    uint32_t KeyCount() const override { return uint32_t(keys.size()); }

    // In the paired variants neighbouring keys belong together as the two ends of a random range,
    // so edits must keep the pairs whole.
    std::vector<Key> keys;
};

// What a value does to a record: the additive properties add, colour and lifetime are set.
template <int32_t Property, class Value>
void ApplyToRecord(cParticle& record, const Value& v)
{
    if constexpr (Property == PARTICLE_OFFSET)
        record.offset += v;
    else if constexpr (Property == PARTICLE_VELOCITY)
        record.velocity += v;
    else if constexpr (Property == PARTICLE_ACCELERATION)
        record.acceleration += v;
    else if constexpr (Property == PARTICLE_ANGLE)
        record.angle += v;
    else if constexpr (Property == PARTICLE_ANGULAR_VELOCITY)
        record.angularVelocity += v;
    else if constexpr (Property == PARTICLE_ANGULAR_ACCELERATION)
        record.angularAcceleration += v;
    else if constexpr (Property == PARTICLE_ACCELERATION_FACTOR)
        record.accelerationFactor += v;
    else if constexpr (Property == PARTICLE_SIZE)
        record.size += v;
    else if constexpr (Property == PARTICLE_COLOUR)
        record.colour = v;
    else if constexpr (Property == PARTICLE_LIFETIME)
        record.lifetime = v;
    else if constexpr (Property >= PARTICLE_OFFSET_X && Property <= PARTICLE_ACCELERATION_Z) {
        // The nine component ids run x, y, z through offset, velocity and acceleration.
        // PARTICLE_VELOCITY_Z is 16: 16 - 11 = 5, so component 5 % 3 = 2 and vector 5 / 3 = 1,
        // which is velocity.z. Reordering the ids in the enum would break this.
        constexpr int32_t component = (Property - PARTICLE_OFFSET_X) % 3;
        constexpr int32_t vector = (Property - PARTICLE_OFFSET_X) / 3;
        cVector3& target = vector == 0 ? record.offset : vector == 1 ? record.velocity : record.acceleration;
        (component == 0 ? target.x : component == 1 ? target.y : target.z) += v;
    }
}

template <int32_t Property, int32_t Kind>
class cPropertyModifier final : public cKeyedModifier<PropertyKey<Property>>
{
    using Key = PropertyKey<Property>;
    using Value = KeyValue<Key>;
    // Mode 0 evaluates the track at the state's time, mode 1 fires a key as the time passes it,
    // and mode 2 evaluates over each particle's own life. Kind 5 is mode 1 with variant 2: a fired
    // key pair blended by a fresh random number.
    static constexpr int32_t kMode = Kind / 3;
    static constexpr int32_t kVariant = Kind % 3;
    // Rate, lifetime and spawn box exist on the state only.
    static constexpr bool kStateOnly =
        Property == PARTICLE_RATE || Property == PARTICLE_LIFETIME || Property == PARTICLE_SPAWN_BOX;

public:
    explicit cPropertyModifier(bool alternative) : cKeyedModifier<Key>(Property, Kind, alternative) {}

    void Apply(cEmitterState& state) const override
    {
        // The keys sit in a base class that depends on the template arguments, so they are found
        // only through this->.
        const std::span<const Key> track(this->keys);
        // Paired variants need a track that passes the pair check; an unusable track leaves state
        // and particles untouched.
        const bool usable = kVariant == 0 ? IsSingleTrackUsable(track) : IsPairedTrackUsable(track);
        if (!usable)
            return;
        // Rate, lifetime and spawn box in mode 2 compile to no effect, so the factory can still
        // instantiate every pair.
        if constexpr (kMode == 2) {
            if constexpr (!kStateOnly)
                ApplyToParticles(state, track);
        } else {
            // The weight is taken before it is known whether a key fires. Variant 2 therefore uses
            // up one random number per call even when nothing is applied, and moving this line
            // would shift the numbers drawn afterwards.
            const float weight = StateWeight(state);
            Value v{};
            if (kMode == 0 ? Evaluate(track, state.time, weight, v) : FireKey(track, state, weight, v))
                ApplyToState(state, v);
        }
    }

    bool ImportKeys(cStream& stream) override
    {
        // Only the vector import is told whether the keys come in pairs.
        if constexpr (KeyTypeOf(Property) == eKeyType::Vector)
            return ImportVectorBlocks(stream, kVariant != 0, this->keys);
        else if constexpr (KeyTypeOf(Property) == eKeyType::Colour)
            return ImportColourBlock(stream, this->keys);
        else {
            // Angles and their rates are converted from degrees on import, so 90 is stored as
            // about 1.571; other scalars pass with factor 1.
            const bool angle = Property == PARTICLE_ANGLE || Property == PARTICLE_ANGULAR_VELOCITY ||
                               Property == PARTICLE_ANGULAR_ACCELERATION;
            return ImportScalarBlock(stream, angle ? kDegreesToRadians : 1.0f, this->keys);
        }
    }

private:
    // Variant 1 takes the state record's table entry, variant 2 a fresh draw on every call.
    float StateWeight(const cEmitterState& state) const
    {
        if constexpr (kVariant == 1)
            return state.record.GetRandom(this->randomOffset);
        else if constexpr (kVariant == 2)
            return RandomUnit();
        else
            return 0.0f;
    }

    static bool Evaluate(std::span<const Key> track, float t, float weight, Value& v)
    {
        if constexpr (kVariant == 0)
            return EvaluateTrack(track, t, v);
        else
            return EvaluatePairs(track, t, weight, v);
    }

    static bool FireKey(std::span<const Key> track, const cEmitterState& state, float weight, Value& v)
    {
        // The search covers the time window of this step rather than one instant, so a key lying
        // between two steps is still found.
        const size_t index = FindKeyInWindow(track, state.time, state.stepTime, state.windowOpensCycle);
        if (index == kNoKey)
            return false;
        if constexpr (kVariant == 0)
            v = track[index].value;
        else
            v = BlendPair(track, index, weight);
        return true;
    }

    static void ApplyToState(cEmitterState& state, const Value& v)
    {
        if constexpr (Property == PARTICLE_RATE) {
            // A continuous rate is scaled by the step: 30 per second over 0.02 seconds adds 0.6,
            // and the fractions add up across steps. A fired key adds its whole value at once, as
            // a burst.
            if constexpr (kMode == 0)
                state.spawnAccumulator += float(double(v) * double(state.stepTime));
            else
                state.spawnAccumulator += v;
        } else if constexpr (Property == PARTICLE_SPAWN_BOX) {
            state.spawnMode = cEmitterState::SPAWN_BOX;
            // Signs are dropped so that the box never gets a negative size: (-2, 1, 3) becomes (2,
            // 1, 3).
            state.spawnBox = {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
        } else {
            ApplyToRecord<Property>(state.record, v);
        }
    }

    void ApplyToParticles(cEmitterState& state, std::span<const Key> track) const
    {
        for (cParticle& particle : state.particles) {
            // The lifetime test prevents a division by zero below and also rejects NaN. The tag
            // test limits the effect to particles whose recorded choice for this property is this
            // modifier, so alternatives for one property can share an emitter.
            if (!(particle.lifetime > 0.0f) || particle.choice[Property] != this->tag)
                continue;
            // Track time here is the fraction of life spent, not seconds: age 0.5 of lifetime 2
            // reads the track at 0.25.
            const float a = particle.age / particle.lifetime;
            Value v{};
            // Variant 1 looks up the particle's own table entry, so its blend can stay the same
            // over its life, while variant 2 draws anew for each particle on every call and
            // flickers.
            if constexpr (kVariant == 0)
                EvaluateTrack(track, a, v);
            else if constexpr (kVariant == 1)
                EvaluatePairs(track, a, particle.GetRandom(this->randomOffset), v);
            else
                EvaluatePairs(track, a, RandomUnit(), v);
            ApplyToRecord<Property>(particle, v);
        }
    }
};
