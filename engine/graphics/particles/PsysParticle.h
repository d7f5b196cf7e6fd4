// One particle of a particle system: launched with random variances from the
// description, flown in its launch frame under a constant pull, and coloured
// from the description's ramp over its life.
#pragma once

#include "graphics/particles/Particle.h"
#include "graphics/particles/ParticleVertex.h"
#include "math/Matrix4.h"
#include "math/Vector3.h"

#include <cstddef>
#include <cstdint>

struct cParticleDesc;

class cPsysParticle
{
public:
    // Draws its random numbers in a fixed order: lifetime, spread, angle, spin, the
    // direction-mode draws, polar angle, azimuth, size, speed.
    cPsysParticle(const cParticleDesc& desc, const cMatrix4& world, const cVector3& travel);

    // Ages by dt; without a basis (no camera yet) the quad keeps its corners. False
    // once the age has reached the lifetime.
    bool Step(float dt, const cBillboardBasis* basis);

    const cParticleDesc* desc;
    cMatrix4 orientation;
    cVector3 launchPosition;
    cVector3 displacement;
    cVector3 velocity;
    sQuadVertex vertices[4];
    uint32_t colour = 0xFFFFFFFFu;
    size_t previousKey = 0;
    size_t nextKey = 0;
    float angle = 0;
    float spin = 0;
    float speed = 0;
    float size = 0;
    float age = 0;
    float lifetime = 0;

private:
    float FadeFactor() const;
    void UpdateColour();
};
