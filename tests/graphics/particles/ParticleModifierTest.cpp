/*
 * Builds a modifier for each pair of kind and property and applies it to a one-particle emitter
 * state, comparing the touched fields before and after. A kind splits in two: kind / 3 is the mode
 * (0 over time, 1 key event, both writing the state; 2 over the particle's age, writing the
 * particles), and kind % 3 is the weight (0 single keys, 1 a table weight, 2 a fresh random draw).
 * The later tests pin down the factory's limits, the choice of particles, the use of random
 * numbers and tracks that can't be evaluated.
 */
#include "core/Random.h"
#include "graphics/particles/EmitterDesc.h"
#include "graphics/particles/EmitterState.h"
#include "graphics/particles/EmitterWriter.h"
#include "graphics/particles/ParticleModifierFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <vector>

namespace {

// The fields a modifier may touch, as one row of numbers.
enum eSlot
{
    // Vectors and the colour take one slot per component, so the unnumbered names continue from
    // there: VELOCITY covers 3 to 5, COLOUR 14 to 17 and LIFETIME is 18. The first nine slots must
    // stay in the order of the component properties, because ExpectedChange computes the slot from
    // the property id.
    OFFSET = 0,
    VELOCITY = 3,
    ACCELERATION = 6,
    ANGLE = 9,
    ANGULAR_VELOCITY,
    ANGULAR_ACCELERATION,
    ACCELERATION_FACTOR,
    SIZE,
    COLOUR,
    LIFETIME = COLOUR + 4,
    ACCUMULATOR,
    SPAWN_MODE,
    SPAWN_BOX,
    SLOT_COUNT = SPAWN_BOX + 3
};

using Snapshot = std::array<float, SLOT_COUNT>;

// Flattens a record into one comparable row. Without a state the last five slots stay zero, so two
// rows taken from a particle differ only in particle fields.
Snapshot Take(const cParticle& p, const cEmitterState* state)
{
    // The initialisers fill slots 0 to 18 by position, so their order has to follow eSlot; the
    // remaining slots are zero-initialised.
    Snapshot s{p.offset.x, p.offset.y, p.offset.z, p.velocity.x, p.velocity.y, p.velocity.z,
               p.acceleration.x, p.acceleration.y, p.acceleration.z, p.angle, p.angularVelocity,
               p.angularAcceleration, p.accelerationFactor, p.size, p.colour.r, p.colour.g, p.colour.b, p.colour.a,
               p.lifetime};
    if (state) {
        s[ACCUMULATOR] = state->spawnAccumulator;
        s[SPAWN_MODE] = float(state->spawnMode);
        s[SPAWN_BOX] = state->spawnBox.x;
        s[SPAWN_BOX + 1] = state->spawnBox.y;
        s[SPAWN_BOX + 2] = state->spawnBox.z;
    }
    return s;
}

// Every key of a track holds this value, so that any weight gives it back.
constexpr float kScalar = 3;
// The negative component tells a copied vector from a spawn box, which is expected to hold
// magnitudes.
const cVector3 kVector{1, -2, 3};
const cColor kColour{1, 0, 1, 0};

// Builds a track whose result is known whatever weight is used. Kinds with remainder 0 take single
// keys, the others a low and a high key, here equal.
std::unique_ptr<cParticleModifier> MakeConstant(int32_t kind, int32_t property)
{
    // One key (single) or one pair at time 1: inside the window (0.5, 1] of the test state.
    const int entries = kind % 3 == 0 ? 1 : 2;
    // The key type has to fit the property. A colour key lists its value before its time, the
    // other two their time first.
    switch (KeyTypeOf(property)) {
    case eKeyType::Vector:
        return MakeModifier(kind, property, std::vector<VectorKey>(entries, {1, kVector}));
    case eKeyType::Colour:
        return MakeModifier(kind, property, std::vector<ColourKey>(entries, {kColour, 1}));
    default:
        return MakeModifier(kind, property, std::vector<ScalarKey>(entries, {1, kScalar}));
    }
}

// What one application changes, by property: (slot, new value).
std::vector<std::pair<int, float>> ExpectedChange(int32_t property, int32_t mode)
{
    switch (property) {
    case PARTICLE_OFFSET:
        return {{OFFSET, 1}, {OFFSET + 1, -2}, {OFFSET + 2, 3}};
    case PARTICLE_VELOCITY:
        return {{VELOCITY, 1}, {VELOCITY + 1, -2}, {VELOCITY + 2, 3}};
    case PARTICLE_ACCELERATION:
        return {{ACCELERATION, 1}, {ACCELERATION + 1, -2}, {ACCELERATION + 2, 3}};
    case PARTICLE_COLOUR:
        return {{COLOUR, 1}, {COLOUR + 1, 0}, {COLOUR + 2, 1}, {COLOUR + 3, 0}};
    case PARTICLE_RATE:
        // Over time the rate is per second of the step (0.5 s); a key event adds its value.
        return {{ACCUMULATOR, mode == 0 ? 1.5f : 3.0f}};
    case PARTICLE_LIFETIME:
        return {{LIFETIME, 3}};
    // A box also switches the spawn mode to 1, and its sizes lose their sign: -2 becomes 2.
    case PARTICLE_SPAWN_BOX:
        return {{SPAWN_MODE, 1}, {SPAWN_BOX, 1}, {SPAWN_BOX + 1, 2}, {SPAWN_BOX + 2, 3}};
    default:
        break;
    }
    // These properties have ids that don't run parallel to the slots, so they need a lookup; what
    // is left after it is handled by subtraction. Property 12, for example, gives slot 12 - 11 =
    // 1, the y of the offset.
    const std::map<int32_t, int> scalars = {
        {PARTICLE_ANGLE, ANGLE}, {PARTICLE_ANGULAR_VELOCITY, ANGULAR_VELOCITY},
        {PARTICLE_ANGULAR_ACCELERATION, ANGULAR_ACCELERATION}, {PARTICLE_ACCELERATION_FACTOR, ACCELERATION_FACTOR},
        {PARTICLE_SIZE, SIZE}};
    if (scalars.count(property))
        return {{scalars.at(property), kScalar}};
    // Offset, velocity and acceleration components 11-19.
    return {{property - PARTICLE_OFFSET_X, kScalar}};
}

class ParticleModifierTest : public ::testing::Test
{
protected:
    // Time 1 after a step of 0.5; one particle of lifetime 2 and age 1 (normalised age 0.5).
    void SetUp() override
    {
        // The state is replaced as a whole, so a test may call SetUp again to drop what an earlier
        // modifier wrote.
        m_state = std::make_unique<cEmitterState>(&m_desc);
        m_state->record.ResetFrameValues();
        // ResetFrameValues leaves the lifetime alone, so it is cleared separately to give the
        // snapshots a known start.
        m_state->record.lifetime = 0;
        m_state->time = 1;
        m_state->stepTime = 0.5f;
        m_state->particles.resize(1);
        cParticle& particle = m_state->particles[0];
        particle.Spawn({0, 0, 0}, 2);
        // 255 is the tag a modifier has by default, so an untagged modifier matches this particle
        // for every property.
        std::fill(std::begin(particle.choice), std::end(particle.choice), uint8_t(255));
        // Set after Spawn, which puts the age back to 0.
        particle.age = 1;
    }

    // Declared before the state, which is given its address: the description is built first and
    // destroyed last.
    cEmitterDesc m_desc;
    std::unique_ptr<cEmitterState> m_state;
};

// Both rows are compared in full, so a write to a wrong field or to the wrong side fails as well
// as a missing one.
TEST_F(ParticleModifierTest, EveryPairIsCreatedAndAppliedOnce)
{
    for (int32_t property = 0; property < kParticlePropertyCount; ++property) {
        for (int32_t kind = 0; kind < kParticleKindCount; ++kind) {
            SetUp();
            const auto modifier = MakeConstant(kind, property);
            ASSERT_NE(modifier, nullptr) << property << "," << kind;
            EXPECT_EQ(modifier->propertyId, property);
            EXPECT_EQ(modifier->kind, kind);
            Snapshot expectedState = Take(m_state->record, m_state.get());
            Snapshot expectedParticle = Take(m_state->particles[0], nullptr);
            const int32_t mode = kind / 3;
            const bool stateOnly =
                property == PARTICLE_RATE || property == PARTICLE_LIFETIME || property == PARTICLE_SPAWN_BOX;
            // Rate, lifetime and spawn box belong to the emitter. In mode 2, which writes
            // particles, they are expected to change nothing on either side.
            if (mode < 2 || !stateOnly) {
                for (const auto& [slot, value] : ExpectedChange(property, mode))
                    (mode < 2 ? expectedState : expectedParticle)[slot] = value;
            }
            modifier->Apply(*m_state);
            EXPECT_EQ(Take(m_state->record, m_state.get()), expectedState) << "state, pair " << property << "," << kind;
            EXPECT_EQ(Take(m_state->particles[0], nullptr), expectedParticle)
                << "particle, pair " << property << "," << kind;
        }
    }
}

// Checks the first and last valid ids and one step beyond each end. The random table is copied
// after the factory is fetched, so the later comparison shows that creating modifiers leaves it as
// it was.
TEST_F(ParticleModifierTest, FactoryKnowsExactlyTheNineKindsOfTwentyOneProperties)
{
    cParticleModifierFactory* factory = cParticleModifierFactory::Instance();
    float table[kParticleRandomCount];
    std::memcpy(table, ParticleRandomTable, sizeof(table));
    const auto colour = factory->Create(0, 8, false);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->tag, 255);
    EXPECT_EQ(colour->randomOffset, 0);
    EXPECT_FALSE(colour->alternative);
    const auto box = factory->Create(8, 20, true);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->kind, 8);
    EXPECT_TRUE(box->alternative);
    for (const auto& [kind, property] : {std::pair{9, 0}, {0, 21}, {-1, 0}, {0, -1}})
        EXPECT_EQ(factory->Create(kind, property, false), nullptr) << kind << "," << property;
    EXPECT_EQ(std::memcmp(table, ParticleRandomTable, sizeof(table)), 0);
    for (float entry : ParticleRandomTable) {
        EXPECT_GE(entry, 0.0f);
        EXPECT_LE(entry, 1.0f);
    }
}

// Gives each of four particles a different reason to be reached or skipped. The first keeps choice
// 255 and takes the untagged track, the second has choice 1 and takes the tagged one. The third
// would match the untagged track but has no lifetime, and the fourth has choice 0, which neither
// tag matches.
TEST_F(ParticleModifierTest, AgeModifiersReachOnlyMatchingLivingParticles)
{
    m_state->particles.resize(4);
    for (size_t i = 1; i < 4; ++i)
        m_state->particles[i] = m_state->particles[0];
    // The choice is held per property, so only modifiers of the size look at this entry.
    m_state->particles[1].choice[PARTICLE_SIZE] = 1;
    m_state->particles[2].lifetime = 0;
    m_state->particles[3].choice[PARTICLE_SIZE] = 0;
    // Size over age from 10 to 30: a particle at half its life gets 20.
    auto untagged = MakeModifier(6, PARTICLE_SIZE, std::vector<ScalarKey>{{0, 10}, {1, 30}});
    auto tagged = MakeModifier(6, PARTICLE_SIZE, std::vector<ScalarKey>{{0, 1}}, true);
    tagged->tag = 1;
    untagged->Apply(*m_state);
    tagged->Apply(*m_state);
    const float expected[] = {20, 1, 0, 0};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(m_state->particles[i].size, expected[i]) << i;
}

// A table weight is found at (seed + randomOffset) modulo the table size of 100: seeds 7 and 107
// with offset 2 both read entry 9, seed 8 reads entry 10.
TEST_F(ParticleModifierTest, TableWeightsFollowTheSeedAndFreshWeightsDoNot)
{
    m_state->particles.resize(3);
    for (size_t i = 1; i < 3; ++i)
        m_state->particles[i] = m_state->particles[0];
    m_state->particles[0].seed = 7;
    m_state->particles[1].seed = 107;
    m_state->particles[2].seed = 8;
    // Low 0, high 1: the value is the weight itself.
    const std::vector<ScalarKey> weightTrack = {{0, 0}, {0, 1}};
    auto table = MakeModifier(7, PARTICLE_SIZE, weightTrack);
    table->randomOffset = 2;
    // The second pass shows that a particle keeps its table weight from frame to frame. The sizes
    // are cleared first so that an old result can't pass for a new one.
    for (int frame = 0; frame < 2; ++frame) {
        for (cParticle& p : m_state->particles)
            p.size = 0;
        table->Apply(*m_state);
        EXPECT_FLOAT_EQ(m_state->particles[0].size, ParticleRandomTable[9]);
        EXPECT_FLOAT_EQ(m_state->particles[1].size, ParticleRandomTable[9]);
        EXPECT_FLOAT_EQ(m_state->particles[2].size, ParticleRandomTable[10]);
    }

    // Fresh weights: one draw per matching particle, in particle order.
    auto fresh = MakeModifier(8, PARTICLE_SIZE, weightTrack);
    RandomSeedWith(1234);
    // Braced initialisers are evaluated from left to right, so the draws are stored in the order
    // they are made. Seeding again then replays them for the modifier.
    const float draws[] = {RandomUnit(), RandomUnit(), RandomUnit()};
    RandomSeedWith(1234);
    for (cParticle& p : m_state->particles)
        p.size = 0;
    fresh->Apply(*m_state);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(m_state->particles[i].size, draws[i]) << i;
}

// The keys lie at time 9, outside the window (0.5, 1], so nothing is written, yet one number is
// used up. Drawing only when a key fires would shift every later number of the sequence.
TEST_F(ParticleModifierTest, FreshKeyEventWeightIsDrawnAlsoWhenNoKeyFires)
{
    auto modifier = MakeModifier(5, PARTICLE_SIZE, std::vector<ScalarKey>{{9, 1}, {9, 2}});
    RandomSeedWith(99);
    Random();
    const int second = Random();
    RandomSeedWith(99);
    modifier->Apply(*m_state);
    EXPECT_EQ(m_state->record.size, 0.0f);
    EXPECT_EQ(Random(), second);
}

// A paired track needs an even, non-zero number of keys, so 0, 1 and 3 entries are tried; for
// single kinds only the empty track is unusable. The state is not reset between the kinds, so one
// comparison at the end covers them all.
TEST_F(ParticleModifierTest, UnusableTracksLeaveTheirTargetUnchanged)
{
    const Snapshot before = Take(m_state->record, m_state.get());
    const Snapshot particleBefore = Take(m_state->particles[0], nullptr);
    for (int32_t kind = 0; kind < kParticleKindCount; ++kind) {
        const bool paired = kind % 3 != 0;
        for (size_t entries : {size_t(0), size_t(paired ? 1 : 0), size_t(paired ? 3 : 0)}) {
            auto modifier = MakeModifier(kind, PARTICLE_SIZE, std::vector<ScalarKey>(entries, {1, 5}));
            modifier->Apply(*m_state);
        }
    }
    EXPECT_EQ(Take(m_state->record, m_state.get()), before);
    EXPECT_EQ(Take(m_state->particles[0], nullptr), particleBefore);
}

}  // namespace
