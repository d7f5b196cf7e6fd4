// The flat record of an emitter particle. Every emitter state keeps a vector of
// them and one more as its state record (the emitter-level values); modifiers
// rebuild their fields each frame, and the step turns a record into a prebuilt
// camera-facing quad, so that drawing is a block copy.
#pragma once

#include "graphics/particles/ParticleProperty.h"
#include "graphics/particles/ParticleVertex.h"
#include "math/Color.h"
#include "math/Vector3.h"

#include <cstdint>

struct cMatrix4;

// Camera-facing corners of the frame: right, up, forward and origin from the
// transposed view, and the corners -R-U, U-R, R+U, R-U.
struct cBillboardBasis
{
    cVector3 right, up, forward, origin;
    cVector3 corner[4];
    // forward divided by its length, for the particles' turns about it.
    cVector3 forwardUnit;

    cBillboardBasis() = default;
    cBillboardBasis(const cVector3& r, const cVector3& u, const cVector3& f, const cVector3& o);
    // Rows 0-3 of the transposed view matrix.
    static cBillboardBasis FromView(const cMatrix4& view);
};

constexpr int kParticleRandomCount = 100;
// Filled once, when the modifier factory is made; values in 0..1.
extern float ParticleRandomTable[kParticleRandomCount];
// Seeds of new records; set to 0 by every emitter state made.
extern uint32_t ParticleSeedCounter;

struct cParticle
{
    cVector3 offset;
    cVector3 velocity;
    cVector3 acceleration;
    cVector3 spawnPosition;
    float angle = 0;
    float angularVelocity = 0;
    float angularAcceleration = 0;
    float size = 0;
    float accelerationFactor = 0;
    float lifetime = 0;
    float age = 0;
    cColor colour{1, 1, 1, 1};
    uint8_t choice[kParticlePropertyCount] = {};
    sQuadVertex vertices[4] = {};
    float depth = 0;
    uint32_t seed;

    // White, seed from the counter (which then counts on), everything else zero.
    cParticle() : seed(ParticleSeedCounter++) {}

    // Born at the position: motion, angle, size and age cleared, white quad;
    // colour, angular acceleration, seed and choice are kept.
    void Spawn(const cVector3& position, float life);
    // Clears what the modifiers build each frame (additive fields, colour to white).
    void ResetFrameValues();
    // The table entry (offset + seed) mod 100.
    float GetRandom(int32_t offset) const;
    // Ages by dt and rebuilds the quad from the closed-form motion, summing each
    // field with the state record's; false once the age has reached the lifetime.
    bool Step(const cParticle& state, const cBillboardBasis& basis, float dt);
};
