/*
 * Checks a single particle: what construction, Spawn and ResetFrameValues set or keep, how its
 * seed picks table entries, and how Step turns it into a quad. Step combines the particle with a
 * second record that holds the emitter's values, so the tests pass both. It returns whether the
 * particle is still alive.
 */
#include "graphics/particles/Particle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

const cBillboardBasis kParticleFacingZ({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0});

// Step adds this factor to the particle's own, so with 1 here the acceleration counts once for a
// particle whose factor is 0.
cParticle StateRecord()
{
    cParticle state;
    state.accelerationFactor = 1;
    return state;
}

// The counter is shared by all particles, so it is set first to make the seeds predictable. Spawn
// starts a new life by clearing age, velocity and angle, but colour, angular acceleration, seed
// and choices carry over.
TEST(ParticleTest, ConstructionCountsSeedsAndSpawnKeepsColourSpinAndSeed)
{
    ParticleSeedCounter = 40;
    cParticle first, second;
    EXPECT_EQ(first.seed, 40u);
    EXPECT_EQ(second.seed, 41u);
    EXPECT_EQ(ParticleSeedCounter, 42u);
    EXPECT_EQ(first.colour, (cColor{1, 1, 1, 1}));
    EXPECT_EQ(first.size, 0.0f);

    second.colour = {0.5f, 0.5f, 0.5f, 0.5f};
    second.angularAcceleration = 2;
    second.velocity = {1, 2, 3};
    second.angle = 1;
    second.age = 9;
    second.choice[3] = 7;
    second.Spawn({4, 5, 6}, 1.5f);
    EXPECT_EQ(second.spawnPosition, (cVector3{4, 5, 6}));
    EXPECT_EQ(second.lifetime, 1.5f);
    EXPECT_EQ(second.age, 0.0f);
    EXPECT_EQ(second.velocity, (cVector3{}));
    EXPECT_EQ(second.angle, 0.0f);
    EXPECT_EQ(second.colour.r, 0.5f);
    EXPECT_EQ(second.angularAcceleration, 2.0f);
    EXPECT_EQ(second.seed, 41u);
    EXPECT_EQ(second.choice[3], 7);
    const float uv[4][2] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
        // The corners start out white although the particle's colour is 0.5; that colour reaches
        // them only in Step.
        EXPECT_EQ(second.vertices[k].colour, 0xFFFFFFFFu);
        EXPECT_EQ(second.vertices[k].u, uv[k][0]);
        EXPECT_EQ(second.vertices[k].v, uv[k][1]);
    }

    second.ResetFrameValues();
    EXPECT_EQ(second.angularAcceleration, 0.0f);
    EXPECT_EQ(second.colour, (cColor{1, 1, 1, 1}));
    EXPECT_EQ(second.lifetime, 1.5f);
}

// Seeds 99 and 199 plus 1 both wrap to entry 0 of 100. The largest int plus 199 is 2147483846,
// entry 46; the sum has to be unsigned, since it doesn't fit a signed 32-bit int.
TEST(ParticleTest, RandomLookupWrapsTheSeedIntoTheTable)
{
    cParticle a, b;
    a.seed = 99;
    b.seed = 199;
    EXPECT_EQ(a.GetRandom(1), ParticleRandomTable[0]);
    EXPECT_EQ(b.GetRandom(1), ParticleRandomTable[0]);
    EXPECT_EQ(a.GetRandom(3), ParticleRandomTable[2]);
    EXPECT_EQ(b.GetRandom(2147483647), ParticleRandomTable[46]);
}

// Both velocities add up to (1, 0, 2). At age 2 that moves the particle by (2, 0, 4), and the
// acceleration by 2 * (0, -2, 0) * 2 = (0, -8, 0), from (10, 0, 5) to (12, -8, 9).
TEST(ParticleTest, StepPlacesTheQuadInClosedForm)
{
    cParticle state = StateRecord();
    state.velocity = {1, 0, 0};
    state.acceleration = {0, -2, 0};
    cParticle p;
    p.Spawn({10, 0, 5}, 4);
    p.velocity = {0, 0, 2};
    p.accelerationFactor = 1;  // with the state's 1: twice the acceleration
    p.size = 4;
    p.angle = float(std::numbers::pi / 2);
    ASSERT_TRUE(p.Step(state, kParticleFacingZ, 2));
    // P = spawn + age x velocity + age^2 / 2 x acceleration x factor.
    const cVector3 position{12, -8, 9};
    EXPECT_EQ(p.depth, 9.0f);
    // A quarter turn about z takes corner R + U (half 2) to (-2, 2).
    EXPECT_NEAR(p.vertices[2].x, position.x - 2, 1e-5f);
    EXPECT_NEAR(p.vertices[2].y, position.y + 2, 1e-5f);
    EXPECT_EQ(p.vertices[2].z, position.z);
    // The age now equals the lifetime of 4, which already counts as dead.
    EXPECT_FALSE(p.Step(state, kParticleFacingZ, 2));
}

// Each channel takes the smaller value first and is clamped afterwards. The first case gives (1,
// 0.5, 0.2, 1), packed with alpha on top and fractions cut off: FF, FF, 7F, 33.
TEST(ParticleTest, ColourIsTheMinimumOfBothSidesClampedWhenPacked)
{
    const struct
    {
        cColor particle, state;
        uint32_t packed;
    } cases[] = {
        {{2, 0.5f, 1, 1}, {1, 1, 0.2f, 3}, 0xFFFF7F33},
        {{1.5f, 1, 1, 1}, {2, 1, 1, 1}, 0xFFFFFFFF},  // above 1 on both sides saturates
        {{-0.5f, 1, 1, 0}, {1, 1, 1, 1}, 0x0000FFFF},
        {{1, 1, 1, 1}, {1, 1, 1, 1}, 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        cParticle state = StateRecord();
        state.colour = c.state;
        cParticle p;
        p.Spawn({}, 1);
        p.colour = c.particle;
        p.Step(state, kParticleFacingZ, 0.1f);
        for (const sQuadVertex& vertex : p.vertices)
            EXPECT_EQ(vertex.colour, c.packed) << std::hex << c.packed;
    }
}

TEST(ParticleTest, ZeroLifetimeDiesInItsFirstStep)
{
    cParticle p;
    p.Spawn({}, 0);
    EXPECT_FALSE(p.Step(StateRecord(), kParticleFacingZ, 0.01f));
}

}  // namespace
