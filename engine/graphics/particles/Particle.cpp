/*
 * Turns particle records into camera-facing quads. Modifiers fill the additive fields after
 * ResetFrameValues, then Step adds the state record's fields to the particle's own, works out
 * position and angle from the age, and writes four vertices using corners prepared once in the
 * billboard basis. Nothing but the age is accumulated from step to step.
 */
#include "graphics/particles/Particle.h"

#include "math/Matrix4.h"

#include <algorithm>
#include <cmath>

float ParticleRandomTable[kParticleRandomCount] = {};
uint32_t ParticleSeedCounter = 0;

namespace {

// The byte of a channel limited to 0..1 (NaN counts as 0).
uint32_t SaturatedByte(float c)
{
    // The negated test sends NaN to 0 before the integer conversion, which is undefined for NaN. 1
    // gives 255 and 0.5 gives 127.
    const float limited = !(c > 0.0f) ? 0.0f : c > 1.0f ? 1.0f : c;
    return uint32_t(int32_t(limited * 255.0f));
}

}  // namespace

uint32_t PackClampedArgb(float a, float r, float g, float b)
{
    return SaturatedByte(a) << 24 | SaturatedByte(r) << 16 | SaturatedByte(g) << 8 | SaturatedByte(b);
}

cBillboardBasis::cBillboardBasis(const cVector3& r, const cVector3& u, const cVector3& f, const cVector3& o)
    : right(r), up(u), forward(f), origin(o), forwardUnit(cMatrix4::UnitAxis(f))
{
    // The corners run round the edge of the quad, and Step writes its vertices in this same order.
    corner[0] = -r - u;
    corner[1] = u - r;
    corner[2] = r + u;
    corner[3] = r - u;
}

cBillboardBasis cBillboardBasis::FromView(const cMatrix4& view)
{
    cMatrix4 transposed = view;
    transposed.Transpose();
    const auto row = [&](int i) { return cVector3{transposed.m[i][0], transposed.m[i][1], transposed.m[i][2]}; };
    return cBillboardBasis(row(0), row(1), row(2), row(3));
}

void cParticle::Spawn(const cVector3& position, float life)
{
    offset = velocity = acceleration = cVector3{};
    spawnPosition = position;
    angle = angularVelocity = size = accelerationFactor = 0;
    lifetime = life;
    age = 0;
    ResetQuadVertices(vertices);
    depth = 0;
}

void cParticle::ResetFrameValues()
{
    offset = velocity = acceleration = cVector3{};
    angle = angularVelocity = angularAcceleration = size = accelerationFactor = 0;
    colour = {1, 1, 1, 1};
}

float cParticle::GetRandom(int32_t randomOffset) const
{
    // Both are non-negative in practice; the wider sum keeps the index in range anyway.
    int64_t index = (int64_t(randomOffset) + int64_t(seed)) % kParticleRandomCount;
    // The remainder keeps the sign of the sum in C++: -1 stays -1 and becomes entry 99, while 70 +
    // 45 gives entry 15.
    if (index < 0)
        index += kParticleRandomCount;
    return ParticleRandomTable[index];
}

bool cParticle::Step(const cParticle& state, const cBillboardBasis& basis, float dt)
{
    // The age moves first, so the quad shows the particle at the end of the step.
    age += dt;

    // The smaller value of each channel wins, so a white record leaves the other's colour
    // unchanged.
    const uint32_t packed = PackClampedArgb(std::min(colour.a, state.colour.a), std::min(colour.r, state.colour.r),
                                            std::min(colour.g, state.colour.g), std::min(colour.b, state.colour.b));

    const float half = (state.size + size) * 0.5f;
    // Position is spawn + offset + age x velocity + age²/2 x acceleration x factor. At age 2, h is
    // 2, so an acceleration of 3 with factor 1 adds 6. The two factors are summed first, and a sum
    // of 0 switches acceleration off.
    const float h = age * age * 0.5f;
    const cVector3 position = spawnPosition + (state.offset + offset) + age * (state.velocity + velocity) +
                              h * (state.acceleration + acceleration) * (state.accelerationFactor + accelerationFactor);
    depth = Dot(position - basis.origin, basis.forward);

    const float theta = (state.angle + angle) + age * (state.angularVelocity + angularVelocity) +
                        h * (state.angularAcceleration + angularAcceleration);
    // Most effects never turn their quads: no trigonometry for them.
    const float cosine = theta == 0.0f ? 1.0f : std::cos(theta);
    const float sine = theta == 0.0f ? 0.0f : std::sin(theta);
    for (int k = 0; k < 4; ++k) {
        const cVector3 v = basis.corner[k] * half;
        sQuadVertex& vertex = vertices[k];
        vertex.x = position.x + (v.x * cosine - v.y * sine);
        vertex.y = position.y + (v.x * sine + v.y * cosine);
        vertex.z = position.z + v.z;
        vertex.colour = packed;
    }
    // The quad is rebuilt even in the step that ends the particle; an age equal to the lifetime
    // already counts as ended.
    return lifetime > age;
}
