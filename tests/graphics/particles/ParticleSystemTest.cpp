/*
 * Tests a particle system from its stored description to its moving quads. Descriptions are
 * written to memory and read back, whole and damaged. Systems are then played in fixed time steps,
 * with their public timers and particle lists showing when batches launch, end and clear. Single
 * particles are built directly where exact random numbers, fading or colours matter. Tests that
 * play a system or step a particle use a fixture that sets up graphics and applies a camera first.
 */
#include "graphics/ScopedGraphics.h"
#include "core/Random.h"
#include "graphics/camera/Camera.h"
#include "graphics/particles/ParticleDesc.h"
#include "graphics/particles/ParticleLaunchShape.h"
#include "graphics/particles/ParticleResource.h"
#include "graphics/particles/ParticleSystem.h"
#include "io/FileStream.h"
#include "io/MemoryStream.h"
#include "platform/Win32File.h"
#include "support/ByteStreams.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The numbers are chosen for easy counting: 3 particles every 0.5 s that live 2 s. The sequences
// cover a loop, a single run longer than a particle's life, and a length of zero.
cParticleDesc BaseDesc()
{
    cParticleDesc d;
    d.count = 3;
    d.interval = 0.5f;
    d.windowStart = 0;
    d.windowLength = 10;
    d.lifetime = 2;
    d.speed = 1;
    d.size = 10;
    d.textureName = "spark";
    d.sequences = {{"loop", 20, true}, {"once", 5, false}, {"still", 0, true}};
    return d;
}

// Also serves to compare two descriptions: equal bytes mean that every stored field is equal.
Bytes FileOf(const cParticleDesc& desc)
{
    cMemoryStream stream;
    EXPECT_TRUE(WriteParticleDesc(stream, desc));
    return BytesOf(stream);
}

bool Read(const Bytes& bytes, cParticleDesc& desc)
{
    cMemoryStream stream = StreamOf(bytes);
    return ReadParticleDesc(stream, desc);
}

TEST(ParticleSystemTest, FileRoundTripsAndDamagedFilesAreRefused)
{
    cParticleDesc desc = BaseDesc();
    desc.pull = {0, -1, 0.5f};
    // A field with no visible use still has to survive the round trip, which the comparison of the
    // bytes below checks.
    desc.unused68[5] = 7;
    desc.colourKeys = {{0, 1, 0, 0, 1}, {1, 0, 0, 1, 0.5f}};
    const std::vector<uint8_t> bytes = FileOf(desc);
    // Fixed fields, the name, 2 colour keys and sequences of 13, 13 and 14 bytes.
    ASSERT_EQ(bytes.size(), 144u + 4 + 5 + 4 + 40 + 4 + 40);
    cParticleDesc read;
    ASSERT_TRUE(Read(bytes, read));
    EXPECT_EQ(FileOf(read), bytes);
    EXPECT_EQ(read.pull, desc.pull);
    EXPECT_EQ(read.sequences[1].name, "once");
    EXPECT_FALSE(read.sequences[1].loop);

    // Changes one byte of a copy. The patched offsets are the high bytes of little-endian 32-bit
    // lengths: the name length is at 144 to 147, the colour key count at 153 to 156 and the
    // sequence count at 197 to 200. Any change to the file layout moves them.
    auto patched = [&](size_t at, uint8_t byte) {
        std::vector<uint8_t> copy = bytes;
        copy[at] = byte;
        return copy;
    };
    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"cut in the fixed fields", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 100)},
        {"texture name longer than the file", patched(147, 0x7F)},
        {"colour key count beyond the file", patched(156, 0x40)},
        {"sequence count beyond the file", patched(200, 0x40)},
        {"cut in the last sequence", std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)},
    };
    for (const auto& c : cases) {
        // Starts from a filled description, so a read that fails halfway and leaves some fields
        // overwritten is noticed.
        cParticleDesc kept = BaseDesc();
        EXPECT_FALSE(Read(c.bytes, kept)) << c.what;
        EXPECT_EQ(FileOf(kept), FileOf(BaseDesc())) << c.what;
    }

    // The same damage seen through a resource: loading reports it once in the log and leaves a
    // description that launches nothing, with count 0.
    cCountedRef<cStream> source(new cMemoryStream());
    source->Write(cases[3].bytes.data(), uint32_t(cases[3].bytes.size()));
    cParticleResource resource("sparks", cResourceSource(source, "", "", false));
    cLogCapture log;
    resource.Load();
    EXPECT_EQ(log.Count("Particle system \"sparks\" is damaged"), 1);
    EXPECT_EQ(resource.GetDesc().count, 0);
}

class ParticleSystemUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override { m_camera.Apply(); }

    // The order of these members matters: m_scoped is given the address of m_base, which has to be
    // built before it and destroyed after it.
    cGraphicsBase m_base;
    cScopedGraphics m_scoped{&m_base};
    cCamera m_camera;
};

// Steps of 0.2 s bring the timer to 0.6 on the third update, past the interval of 0.5, and again
// on the sixth. Carrying the overshoot of 0.1 over would launch the second batch on the fifth. No
// particle reaches its 2 s of life here, so the sizes only grow.
TEST_F(ParticleSystemUpdateTest, BatchesLaunchEveryIntervalInsideTheWindow)
{
    const cParticleDesc desc = BaseDesc();
    cParticleSystem system(&desc);
    system.Play("loop");
    std::vector<size_t> counts;
    for (int frame = 0; frame < 6; ++frame) {
        system.Update(0.2f);
        counts.push_back(system.particles.size());
    }
    // The timer restarts from 0 at each batch, not from the overshoot.
    EXPECT_EQ(counts, (std::vector<size_t>{0, 0, 3, 3, 3, 6}));

    // Window start 2, length 1: the span [1.5, 2.1] of the last step holds 2.
    cParticleDesc late = BaseDesc();
    late.windowStart = 2;
    late.windowLength = 1;
    cParticleSystem windowed(&late);
    windowed.Play("loop");
    // Time and timer are set by hand to place the span since the last batch. The first update
    // reaches time 1.9 with the timer at 0.4, too early for a batch. The second reaches 2.1 with
    // the timer at 0.6, and 2.1 - 0.6 gives the span's start, 1.5.
    windowed.sequenceTime = 1.5f;
    windowed.spawnTimer = 0.0f;
    windowed.Update(0.4f);
    EXPECT_EQ(windowed.particles.size(), 0u);
    windowed.spawnTimer = 0.4f;
    windowed.Update(0.2f);
    EXPECT_EQ(windowed.particles.size(), 3u);
}

// A sequence that doesn't loop launches only while more time remains than the 2 s a particle
// lives, so the last ones can die before it ends. Thirty steps of 0.25 s make 7.5 s, enough for
// the 5 s sequence to finish.
TEST_F(ParticleSystemUpdateTest, OneShotSequenceStopsLaunchingBeforeItsEndAndThenClears)
{
    const cParticleDesc desc = BaseDesc();
    cParticleSystem system(&desc);
    system.Play("once");
    size_t launched = 0, previous = 0;
    for (int frame = 0; frame < 30 && system.playing; ++frame) {
        system.Update(0.25f);
        if (system.particles.size() > previous) {
            EXPECT_GT(system.remaining, 2.0f) << frame;
        }
        // Counts the net growth only, so a batch that launches while another dies may go unseen;
        // the test needs no more than a total above zero.
        launched += system.particles.size() > previous ? system.particles.size() - previous : 0;
        previous = system.particles.size();
    }
    EXPECT_GT(launched, 0u);
    EXPECT_FALSE(system.playing);
    EXPECT_TRUE(system.particles.empty());

    system.StopLooping();
    EXPECT_FALSE(system.looping);
}

// Covers two values that could end up as divisors. Wrapping the time by a length of 0 would give
// NaN, and an interval of 0 is expected to mean one batch per update.
TEST_F(ParticleSystemUpdateTest, SequenceWithoutLengthAndZeroIntervalStayDefined)
{
    const cParticleDesc desc = BaseDesc();
    cParticleSystem still(&desc);
    still.Play("still");
    for (int frame = 0; frame < 5; ++frame)
        still.Update(0.5f);
    EXPECT_TRUE(still.particles.empty());
    EXPECT_FALSE(std::isnan(still.sequenceTime));

    cParticleDesc everyUpdate = BaseDesc();
    everyUpdate.interval = 0;
    cParticleSystem system(&everyUpdate);
    // Room for one batch: 3 particles with 4 corners each. The two updates below bring 6
    // particles, more than this first capacity holds.
    EXPECT_EQ(system.vertexBuffer.GetCapacity(), 12u);
    system.Play("loop");
    system.Update(0.1f);
    system.Update(0.1f);
    EXPECT_EQ(system.particles.size(), 6u);
}

// The expected values are computed from the same seed, so a draw added, dropped or moved in the
// constructor shifts the ones after it and fails here. A variance scales a draw to both sides of
// the base value: for the speed, a draw of 0.75 gives 10 * (1 + 0.5 * 0.5) = 12.5.
TEST_F(ParticleSystemUpdateTest, LaunchDrawsItsNumbersInTheStatedOrder)
{
    cParticleDesc desc = BaseDesc();
    desc.lifetimeVariance = 0.5f;
    desc.angle = 1;
    desc.angleVariance = 0.5f;
    desc.speedVariance = 0.5f;
    desc.directionMode = 2;
    desc.coneAngle = 10;
    RandomSeedWith(77);
    std::vector<float> draws;
    for (int i = 0; i < 12; ++i)
        draws.push_back(RandomUnit());
    RandomSeedWith(77);
    cMatrix4 world = cMatrix4::Identity;
    cPsysParticle particle(desc, world, {});
    // lifetime, spread, angle, rotation, four cone draws, polar, azimuth, size, speed.
    EXPECT_FLOAT_EQ(particle.lifetime, (1 + 0.5f * (2 * draws[0] - 1)) * 2);
    EXPECT_FLOAT_EQ(particle.angle, 1 + 0.5f * (2 * draws[2] - 1));
    EXPECT_FLOAT_EQ(particle.speed, 10 * (1 + 0.5f * (2 * draws[11] - 1)));
    // The rotation takes its draw even though the spin comes out as 0, which keeps the later
    // indices fixed.
    EXPECT_EQ(particle.spin, 0.0f);
    // Without travel, straight up at polar angle 0.
    EXPECT_NEAR(particle.velocity.y, particle.speed, 1e-4f);
}

// Corner 2 lies at half the size, 5 when fully faded in. The second step starts at age 0.5 of a 1
// s fade, so it lands at 2.5. The colour uses the age after the step: 1 s of 2 s mixes red and
// blue in halves, and 0.5 * 255 is cut to 0x7F.
TEST_F(ParticleSystemUpdateTest, FadeAndColourRampFollowTheLife)
{
    cParticleDesc desc = BaseDesc();
    desc.fadeIn = 1;
    desc.speed = 0;
    desc.colourKeys = {{0, 1, 0, 0, 1}, {1, 0, 0, 1, 1}};
    cPsysParticle particle(desc, cMatrix4::Identity, {});
    const cBillboardBasis basis({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0});
    ASSERT_TRUE(particle.Step(0.5f, &basis));
    // The size is faded at the age before the step: 0 at launch.
    EXPECT_EQ(particle.vertices[2].x, 0.0f);
    ASSERT_TRUE(particle.Step(0.5f, &basis));
    EXPECT_FLOAT_EQ(particle.vertices[2].x, 2.5f);
    // Half of the 2 s life: halfway from red to blue.
    EXPECT_EQ(particle.colour, 0xFF7F007Fu);
    // No camera: the corners stay, the colour goes on.
    const float corner = particle.vertices[2].x;
    ASSERT_FALSE(particle.Step(1.0f, nullptr));
    EXPECT_EQ(particle.vertices[2].x, corner);
    EXPECT_EQ(particle.colour, 0xFF0000FFu);
}

// A shape that is hit by every ray, halfway between the ray's start and the centre, and records
// what it was asked. The lists are mutable because Intersect is const.
class cFakeShape : public cParticleLaunchShape
{
public:
    // Half the diagonal in x and y is the root of 3 * 3 + 4 * 4, which is 5; the depth in z does
    // not count towards it.
    cBoundingBox GetBounds() const override { return {{-3, -4, 0}, {3, 4, 1}}; }
    bool Intersect(const cVector3& origin, const cVector3& direction, cVector3& point) const override
    {
        origins.push_back(origin);
        directions.push_back(direction);
        point = origin * 0.5f;
        return true;
    }

    mutable std::vector<cVector3> origins, directions;
};

TEST_F(ParticleSystemUpdateTest, ShapeLaunchesFromInsideTheShape)
{
    cParticleDesc desc = BaseDesc();
    desc.speed = 0;
    cFakeShape shape;
    cParticleSystem system(&desc);
    // The system keeps working with this address while it updates, so the shape is declared first
    // and outlives it.
    system.shape = &shape;
    cMatrix4 world = cMatrix4::Identity;
    world.SetTranslation({100, 0, 0});
    system.SetTransform(world);
    system.Play("loop");
    system.Update(0.5f);
    ASSERT_EQ(system.particles.size(), 3u);
    ASSERT_EQ(shape.origins.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Rays start on the circle of half the box's diagonal (5) and cross to the other side.
        EXPECT_NEAR(shape.origins[i].Length(), 5.0f, 1e-4f);
        EXPECT_EQ(shape.origins[i].z, 0.0f);
        // A direction of -2 times the origin ends at the opposite point of the circle.
        EXPECT_NEAR((shape.directions[i] + shape.origins[i] * 2).Length(), 0.0f, 1e-4f);
    }
    for (const auto& particle : system.particles) {
        // The rays are cast in the shape's own space around 0, while launch positions include the
        // system's translation, which is taken off again here. The hit lies at 2.5, the farthest a
        // launch may be from the centre.
        const cVector3 offset = particle.launchPosition - cVector3{100, 0, 0};
        EXPECT_LE(offset.Length(), 2.5f + 1e-4f);
        EXPECT_EQ(particle.orientation.m[0][0], 1.0f);
    }
}

}  // namespace

namespace {

TEST_F(ParticleSystemUpdateTest, DemoFountainPlays)
{
    cFileStream file(std::string(RESORT_SOURCE_DIR) + "/tests/game/data/demo_scenes/effects/fountain.psys", FILE_OPEN_EXISTING,
                     FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
    cMemoryStream stream;
    stream.CopyFrom(file);
    // Reading has to begin at the first byte, and the copy has moved the stream's position.
    stream.Seek(0, STREAM_SEEK_BEGIN);
    cParticleDesc desc;
    ASSERT_TRUE(ReadParticleDesc(stream, desc));
    // "play" in a scene of its own, "working" in a sight that stands.
    for (const char* sequence : {"play", "working"}) {
        cParticleSystem system(&desc);
        system.Play(sequence);
        EXPECT_TRUE(system.looping) << sequence;
        for (int frame = 0; frame < 60; ++frame)
            system.Update(1.0f / 60.0f);
        EXPECT_GT(system.particles.size(), 50u) << sequence;
        // Sorted by the depth of their first corner.
        for (size_t i = 1; i < system.particles.size(); ++i)
            EXPECT_LE(system.particles[i - 1].vertices[0].z, system.particles[i].vertices[0].z);
    }
}

}  // namespace
