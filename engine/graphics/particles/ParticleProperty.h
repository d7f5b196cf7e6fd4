// The property ids that name the fields of an emitter particle (and of an emitter
// state's record) for the emitter files and the particle modifiers, and the mask
// bits an emitter description keeps per id.
#pragma once

#include <cstdint>

enum eParticleProperty : int32_t
{
    PARTICLE_OFFSET = 0,
    PARTICLE_VELOCITY = 1,
    PARTICLE_ACCELERATION = 2,
    PARTICLE_ANGLE = 3,
    PARTICLE_ANGULAR_VELOCITY = 4,
    PARTICLE_ANGULAR_ACCELERATION = 5,
    PARTICLE_ACCELERATION_FACTOR = 6,
    PARTICLE_SIZE = 7,
    PARTICLE_COLOUR = 8,
    PARTICLE_RATE = 9,
    PARTICLE_LIFETIME = 10,
    PARTICLE_OFFSET_X = 11,
    PARTICLE_OFFSET_Y = 12,
    PARTICLE_OFFSET_Z = 13,
    PARTICLE_VELOCITY_X = 14,
    PARTICLE_VELOCITY_Y = 15,
    PARTICLE_VELOCITY_Z = 16,
    PARTICLE_ACCELERATION_X = 17,
    PARTICLE_ACCELERATION_Y = 18,
    PARTICLE_ACCELERATION_Z = 19,
    PARTICLE_SPAWN_BOX = 20,
};

constexpr int32_t kParticlePropertyCount = 21;
constexpr int32_t kParticleKindCount = 9;

constexpr uint32_t PropertyBit(int32_t property)
{
    return 1u << property;
}

// The key type a property's track holds.
enum class eKeyType
{
    Scalar,
    Vector,
    Colour,
};

constexpr eKeyType KeyTypeOf(int32_t property)
{
    if (property == PARTICLE_OFFSET || property == PARTICLE_VELOCITY || property == PARTICLE_ACCELERATION ||
        property == PARTICLE_SPAWN_BOX)
        return eKeyType::Vector;
    return property == PARTICLE_COLOUR ? eKeyType::Colour : eKeyType::Scalar;
}
