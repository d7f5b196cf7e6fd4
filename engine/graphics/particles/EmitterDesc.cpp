/*
 * Loads the modifiers of one emitter description and prepares the state record they work on. Read
 * fills both lists through ReadList, which also gathers the mask, and Finish then derives the
 * values the file does not store. cEmitterState calls ApplyDefaults when it takes a description
 * and BeginFrame in each update, before the modifiers are applied; both go by the mask, so it has
 * to match the lists.
 */
#include "graphics/particles/EmitterDesc.h"

#include "core/Logger.h"
#include "graphics/particles/Particle.h"
#include "graphics/particles/ParticleModifierFactory.h"
#include "io/Stream.h"
#include "io/StreamHelpers.h"

#include <algorithm>
#include <utility>

namespace {

// Property id, kind, alternative byte and at least a key count.
constexpr uint64_t kSmallestEntry = 4 + 4 + 1 + 4;

bool AnyBit(uint32_t mask, std::initializer_list<int32_t> properties)
{
    return std::any_of(properties.begin(), properties.end(), [&](int32_t p) { return (mask & PropertyBit(p)) != 0; });
}

}  // namespace

bool cEmitterDesc::Read(cStream& stream)
{
    emitterModifiers.clear();
    particleModifiers.clear();
    // These are plain pointers to modifiers that clearing particleModifiers has just destroyed, so
    // they go as well.
    for (auto& list : alternatives)
        list.clear();
    mask = 0;
    duration = 0;
    if (!ReadList(stream, emitterModifiers) || !ReadList(stream, particleModifiers))
        return false;
    Finish();
    return true;
}

bool cEmitterDesc::ReadList(cStream& stream, ModifierList& list)
{
    uint32_t count = 0;
    if (!StreamReadUInt32(stream, count) || count * kSmallestEntry > stream.Remaining()) {
        LOG_ERROR("Emitter modifier list: the count does not fit the file\n");
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t property = 0, kind = 0;
        uint8_t alternative = 0;
        if (!StreamReadUInt32(stream, property) || !StreamReadUInt32(stream, kind) ||
            stream.Read(&alternative, 1) != 1) {
            LOG_ERROR("Emitter modifier %u: the file ends early\n", i);
            return false;
        }
        std::unique_ptr<cParticleModifier> modifier;
        // The range is checked while the values are unsigned; 0xFFFFFFFF would become -1 in the
        // casts and pass an upper bound.
        if (property < uint32_t(kParticlePropertyCount) && kind < uint32_t(kParticleKindCount))
            modifier = cParticleModifierFactory::Instance()->Create(int32_t(kind), int32_t(property), alternative != 0);
        if (!modifier) {
            LOG_ERROR("Emitter modifier %u: no modifier of kind %u for property %u\n", i, kind, property);
            return false;
        }
        if (!modifier->ReadKeys(stream)) {
            LOG_ERROR("Emitter modifier %u: its keys do not fit the file\n", i);
            return false;
        }
        mask |= PropertyBit(int32_t(property));
        list.push_back(std::move(modifier));
    }
    return true;
}

// Only emitter modifiers lengthen the cycle, and each list counts its random offsets from 0:
// emitter modifiers of kinds 1, 2 and 4 give the first offset 0 and the last offset 1, with the
// middle one left alone.
void cEmitterDesc::Finish()
{
    int32_t counter = 0;
    for (auto& modifier : emitterModifiers) {
        duration = std::max(duration, modifier->GetDuration());
        if (modifier->kind == 1 || modifier->kind == 4)
            modifier->randomOffset = counter++;
    }
    counter = 0;
    for (auto& modifier : particleModifiers) {
        if (modifier->alternative) {
            // The tag is the modifier's place among the alternatives of its property, 0, 1, 2 for
            // three of them, the same range from which cEmitterState::Spawn draws each particle's
            // choice. The pointers stay valid as the list grows because particleModifiers holds
            // the modifiers by unique_ptr.
            auto& list = alternatives[modifier->propertyId];
            modifier->tag = int32_t(list.size());
            list.push_back(modifier.get());
        }
        if (modifier->kind == 7)
            modifier->randomOffset = counter++;
    }
    duration = std::max(duration, 0.0f);
}

// Driven fields are left as they are. The record of a new state starts with lifetime 3, which
// therefore stays when a modifier drives the lifetime and becomes 1 when none does.
void cEmitterDesc::ApplyDefaults(cParticle& record) const
{
    if (!Drives(PARTICLE_ACCELERATION_FACTOR))
        record.accelerationFactor = 1.0f;
    if (!Drives(PARTICLE_SIZE))
        record.size = 100.0f;
    if (!Drives(PARTICLE_LIFETIME))
        record.lifetime = 1.0f;
    // A vector's components fall back to 0 unless the vector or that component is driven.
    const auto defaultVector = [&](cVector3& v, int32_t whole, int32_t firstComponent) {
        if (Drives(whole))
            return;
        float* components[3] = {&v.x, &v.y, &v.z};
        for (int32_t c = 0; c < 3; ++c) {
            if (!Drives(firstComponent + c))
                *components[c] = 0.0f;
        }
    };
    defaultVector(record.offset, PARTICLE_OFFSET, PARTICLE_OFFSET_X);
    defaultVector(record.velocity, PARTICLE_VELOCITY, PARTICLE_VELOCITY_X);
    defaultVector(record.acceleration, PARTICLE_ACCELERATION, PARTICLE_ACCELERATION_X);
    if (!Drives(PARTICLE_ANGLE))
        record.angle = 0.0f;
    if (!Drives(PARTICLE_ANGULAR_VELOCITY))
        record.angularVelocity = 0.0f;
    if (!Drives(PARTICLE_ANGULAR_ACCELERATION))
        record.angularAcceleration = 0.0f;
    if (!Drives(PARTICLE_COLOUR))
        record.colour = {1, 1, 1, 1};
}

// Runs after Spawn in cEmitterState::Update, so the rate added here is spent a frame later: from
// an empty accumulator, a step of 0.016 s adds 1.6, from which the next Spawn makes one particle
// and keeps 0.6. Driven fields restart from zero, so last frame's result does not carry over.
void cEmitterDesc::BeginFrame(cParticle& record, float& spawnAccumulator, float dt, const cColor& colour) const
{
    // One driven component clears the whole vector; the undriven ones are 0 by default anyway.
    if (AnyBit(mask, {PARTICLE_OFFSET, PARTICLE_OFFSET_X, PARTICLE_OFFSET_Y, PARTICLE_OFFSET_Z}))
        record.offset = {};
    if (AnyBit(mask, {PARTICLE_VELOCITY, PARTICLE_VELOCITY_X, PARTICLE_VELOCITY_Y, PARTICLE_VELOCITY_Z}))
        record.velocity = {};
    if (AnyBit(mask, {PARTICLE_ACCELERATION, PARTICLE_ACCELERATION_X, PARTICLE_ACCELERATION_Y,
                      PARTICLE_ACCELERATION_Z}))
        record.acceleration = {};
    const std::pair<int32_t, float*> scalars[] = {
        {PARTICLE_ANGLE, &record.angle},
        {PARTICLE_ANGULAR_VELOCITY, &record.angularVelocity},
        {PARTICLE_ANGULAR_ACCELERATION, &record.angularAcceleration},
        {PARTICLE_ACCELERATION_FACTOR, &record.accelerationFactor},
        {PARTICLE_SIZE, &record.size},
        {PARTICLE_LIFETIME, &record.lifetime},
    };
    for (const auto& [property, field] : scalars) {
        if (Drives(property))
            *field = 0.0f;
    }
    // Without rate modifiers the state owes the default rate of 100 particles per second.
    if (!Drives(PARTICLE_RATE))
        spawnAccumulator += dt * 100.0f;
    record.colour = colour;
}
