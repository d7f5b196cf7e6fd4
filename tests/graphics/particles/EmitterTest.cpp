/*
 * Exercises emitters at three levels: a single cEmitterState stepped by hand, emitter files
 * written and read back or damaged on purpose, and a cEmitterInstance that runs the states of a
 * whole data set. Descriptions are built in memory with Desc and List and mostly pass through
 * RoundTrip, since a state relies on values the reader derives. A state pays its spawn debt at the
 * start of an update and adds the new debt afterwards, so particles appear one frame after they
 * are earned, and many of the expected numbers follow from that.
 */
#include "graphics/ScopedGraphics.h"
#include "core/Random.h"
#include "graphics/camera/Camera.h"
#include "graphics/particles/EmitterData.h"
#include "graphics/particles/EmitterDesc.h"
#include "graphics/particles/EmitterInstance.h"
#include "graphics/particles/EmitterResource.h"
#include "graphics/particles/EmitterState.h"
#include "graphics/particles/EmitterWriter.h"
#include "io/FileStream.h"
#include "io/MemoryStream.h"
#include "platform/Win32File.h"
#include "resource/ResourceSource.h"
#include "support/ByteStreams.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Right is +x and up is +y, so a quad's corners are its centre plus or minus half its edge in x
// and y, with z unchanged.
const cBillboardBasis kFacingZ({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0});
const cColor kWhite{1, 1, 1, 1};

std::unique_ptr<cEmitterDesc> Desc(ModifierList emitter, ModifierList particle = {})
{
    auto desc = std::make_unique<cEmitterDesc>();
    desc->emitterModifiers = std::move(emitter);
    desc->particleModifiers = std::move(particle);
    return desc;
}

template <class... Modifiers>
ModifierList List(Modifiers... modifiers)
{
    // The modifiers are moved in one by one because a braced list would copy them. Argument order
    // is kept, and the reader's offsets and tags depend on it.
    ModifierList list;
    (list.push_back(std::move(modifiers)), ...);
    return list;
}

// Written and read back, so the reader sets the mask, duration, offsets and tags.
std::unique_ptr<cEmitterDesc> RoundTrip(const cEmitterDesc& written)
{
    cMemoryStream stream;
    EXPECT_TRUE(WriteEmitterDesc(stream, written));
    stream.Seek(0, STREAM_SEEK_BEGIN);
    auto read = std::make_unique<cEmitterDesc>();
    EXPECT_TRUE(read->Read(stream));
    EXPECT_EQ(stream.Remaining(), 0u);
    return read;
}

// A small effect: 4 particles a second for 2 s moving along x at 8 units/s; over their
// life of 1 s they grow from 10 to 30 and fade from white to black.
std::unique_ptr<cEmitterDesc> SmallEffect()
{
    // The second rate key repeats the value 4; it stretches the cycle to 2 s. A scalar key gives
    // its time first, a colour key its value first.
    auto written = Desc(List(MakeModifier(0, PARTICLE_RATE, std::vector<ScalarKey>{{0, 4}, {2, 4}}),
                             MakeModifier(0, PARTICLE_VELOCITY, std::vector<VectorKey>{{0, {8, 0, 0}}})),
                        List(MakeModifier(6, PARTICLE_SIZE, std::vector<ScalarKey>{{0, 10}, {1, 30}}),
                             MakeModifier(6, PARTICLE_COLOUR, std::vector<ColourKey>{{kWhite, 0}, {{0, 0, 0, 0}, 1}})));
    return RoundTrip(*written);
}

TEST(EmitterTest, SeededRunReproducesTheParticlesFrameByFrame)
{
    const auto desc = SmallEffect();
    EXPECT_EQ(desc->duration, 2.0f);
    cEmitterState state(desc.get());
    struct sRow
    {
        int frame;
        size_t index;
        uint32_t seed;
        float age, x, half;
        uint32_t colour;
    };
    // Frames of 0.25 s. The first owes one particle; the second spawns it. A particle is
    // sized and coloured at its age before the step, and the one reaching 1 s at frame 5 is
    // replaced by the newest.
    const sRow golden[] = {
        {2, 0, 0, 0.25f, 12, 5, 0xFFFFFFFF},
        {3, 0, 0, 0.5f, 14, 7.5f, 0xBFBFBFBF},
        {3, 1, 1, 0.25f, 12, 5, 0xFFFFFFFF},
        {4, 2, 2, 0.25f, 12, 5, 0xFFFFFFFF},
        {4, 0, 0, 0.75f, 16, 10, 0x7F7F7F7F},
        {5, 0, 3, 0.25f, 12, 5, 0xFFFFFFFF},
        {5, 1, 1, 0.75f, 16, 10, 0x7F7F7F7F},
        {5, 2, 2, 0.5f, 14, 7.5f, 0xBFBFBFBF},
    };
    // Indexed by the frame number after the update. Frame 5 stays at 3 because one particle dies
    // as another is born.
    const size_t alive[] = {0, 0, 1, 2, 3, 3};
    int frame = 0;
    for (const sRow& row : golden) {
        // Rows are ordered by frame and may share one, so the state advances just when a row asks
        // for a later frame.
        while (frame < row.frame) {
            int32_t count = 0;
            state.Update({10, 20, 30}, kFacingZ, 0.25f, count, false, kWhite);
            ++frame;
            EXPECT_EQ(size_t(count), alive[frame]) << frame;
        }
        ASSERT_LT(row.index, state.particles.size()) << frame;
        // Frame 3, first particle: x = 10 + 8 * 0.5 = 14, and the size at age 0.25 is 15, so the
        // half edge is 7.5.
        const cParticle& p = state.particles[row.index];
        EXPECT_EQ(p.seed, row.seed) << frame;
        EXPECT_EQ(p.age, row.age) << frame;
        EXPECT_EQ(p.depth, 30.0f) << frame;
        // Vertex 2 is the corner R + U.
        EXPECT_EQ(p.vertices[2].x, row.x + row.half) << frame;
        EXPECT_EQ(p.vertices[2].y, 20 + row.half) << frame;
        EXPECT_EQ(p.vertices[0].x, row.x - row.half) << frame;
        EXPECT_EQ(p.vertices[2].z, 30.0f) << frame;
        // Colour comes from the age before the step: at 0.25 s white has faded to 0.75, and 0.75 *
        // 255 = 191.25 is cut to 0xBF.
        EXPECT_EQ(p.vertices[1].colour, row.colour) << frame;
    }
}

TEST(EmitterTest, WithoutModifiersParticlesAreStillWhiteQuadsOfEdge100)
{
    const auto desc = RoundTrip(*Desc({}));
    EXPECT_EQ(desc->duration, 0.0f);
    cEmitterState state(desc.get());
    EXPECT_EQ(state.record.size, 100.0f);
    EXPECT_EQ(state.record.lifetime, 1.0f);
    EXPECT_EQ(state.record.accelerationFactor, 1.0f);
    int32_t count = 0;
    // Looping with duration 0 wraps every frame and owes 100 particles a second.
    state.Update({0, 0, 0}, kFacingZ, 0.05f, count, true, {1, 0.5f, 1, 1});
    EXPECT_EQ(count, 0);
    EXPECT_FLOAT_EQ(state.spawnAccumulator, 5.0f);
    state.Update({0, 0, 0}, kFacingZ, 0.05f, count, true, {1, 0.5f, 1, 1});
    ASSERT_EQ(state.particles.size(), 5u);
    const cParticle& p = state.particles[0];
    EXPECT_EQ(p.vertices[2].x, 50.0f);
    EXPECT_EQ(p.vertices[2].y, 50.0f);
    EXPECT_EQ(p.vertices[0].x, -50.0f);
    // The colour passed to Update tints the white particle: green 0.5 * 255 = 127.5 is cut to
    // 0x7F.
    EXPECT_EQ(p.vertices[0].colour, 0xFFFF7FFFu);
    EXPECT_EQ(p.lifetime, 1.0f);
    // 255 marks a property for which the description holds no alternatives to choose from.
    for (const cParticle& particle : state.particles)
        EXPECT_EQ(particle.choice[PARTICLE_SIZE], 255);
}

TEST(EmitterTest, CycleWrapsAndSpawnsInTheWrappingFrame)
{
    // Duration 2 from a size track; no rate modifiers, so 100 particles a second are owed.
    const auto desc = RoundTrip(*Desc(List(MakeModifier(0, PARTICLE_SIZE, std::vector<ScalarKey>{{2, 1}}))));
    const struct
    {
        float time, dt;
        bool loop;
        float time2, stepTime;
        bool spawns;
        size_t alive;
    } cases[] = {
        {1.9f, 0.4f, true, 0.3f, 0.3f, true, 2},   // into the next cycle
        {1.9f, 2.6f, true, 2.6f, 2.6f, true, 0},   // more than a cycle: the frame time itself (and 1 s lives end)
        {1.0f, 0.5f, true, 1.5f, 0.5f, true, 2},
        {1.9f, 0.4f, false, 2.3f, 0.4f, false, 0},  // finished: nothing spawns, nothing stays owed
    };
    for (const auto& c : cases) {
        cEmitterState state(desc.get());
        // Time and debt are set directly to place the state just before the frame under test. Of
        // the 2.7 owed, 2 are spawned and 0.7 carries over; in the first case 1.9 + 0.4 passes the
        // cycle's end by 0.3, so 100 * 0.3 is added and 30.7 stays owed.
        state.time = c.time;
        state.spawnAccumulator = 2.7f;
        int32_t count = 0;
        state.Update({0, 0, 0}, kFacingZ, c.dt, count, c.loop, kWhite);
        EXPECT_NEAR(state.time, c.time2, 1e-5f) << c.time << "+" << c.dt;
        EXPECT_NEAR(state.stepTime, c.stepTime, 1e-5f) << c.time << "+" << c.dt;
        EXPECT_EQ(state.particles.size(), c.alive) << c.time << "+" << c.dt;
        // What is left of 2.7 plus the default rate over the step.
        EXPECT_NEAR(state.spawnAccumulator, (c.spawns ? 0.7f : 0.0f) + 100 * c.stepTime, 1e-3f);
    }
}

// A burst of 5 keyed at 0 in a 1 s cycle, played in quarter seconds for 2.5 s: it fires at
// the start of every cycle (a wrap lands exactly on 0), once each, and spawns the next frame.
// The particles born are counted frame by frame, as the early ones die meanwhile.
TEST(EmitterTest, BurstsKeyedAtZeroFireOncePerCycle)
{
    // The size key at 1 s has no bearing on the count; it sets the length of the cycle.
    const auto desc = RoundTrip(*Desc(List(MakeModifier(3, PARTICLE_RATE, std::vector<ScalarKey>{{0, 5}}),
                                           MakeModifier(0, PARTICLE_SIZE, std::vector<ScalarKey>{{1, 1}}))));
    for (const bool loop : {false, true}) {
        cEmitterState state(desc.get());
        int32_t count = 0;
        state.Update({0, 0, 0}, kFacingZ, 0.0f, count, loop, kWhite);
        EXPECT_EQ(state.spawnAccumulator, 0.0f) << "an empty window fires nothing";
        size_t born = 0;
        for (int frame = 0; frame < 10; ++frame) {
            const size_t before = state.particles.size();
            state.Update({0, 0, 0}, kFacingZ, 0.25f, count, loop, kWhite);
            // Particles live 1 s, so the old burst is gone before the next one appears and growth
            // equals births. The condition keeps the unsigned difference from wrapping in frames
            // where particles die.
            born += state.particles.size() > before ? state.particles.size() - before : 0;
        }
        // In 2.5 s a looping state starts cycles at 0, 1 and 2 s, giving 3 * 5 particles.
        EXPECT_EQ(born, loop ? 15u : 5u) << (loop ? "looping" : "once");
    }
}

TEST(EmitterTest, BoxSpawnDrawsZYXAndChoicesComeFromTheAlternatives)
{
    const auto desc = RoundTrip(*Desc(List(MakeModifier(0, PARTICLE_RATE, std::vector<ScalarKey>{{5, 0}})),
                                      List(MakeModifier(6, PARTICLE_SIZE, std::vector<ScalarKey>{{0, 1}}, true),
                                           MakeModifier(6, PARTICLE_SIZE, std::vector<ScalarKey>{{0, 2}}, true),
                                           MakeModifier(6, PARTICLE_SIZE, std::vector<ScalarKey>{{0, 3}}, true))));
    ASSERT_EQ(desc->alternatives[PARTICLE_SIZE].size(), 3u);
    // Tags number the alternatives of one property in list order, from 0.
    EXPECT_EQ(desc->particleModifiers[2]->tag, 2);
    cEmitterState state(desc.get());
    state.spawnMode = cEmitterState::SPAWN_BOX;
    // The box holds half extents: around z = 10 the value 2 spans 8 to 12, and around x = 10 the
    // value 1 spans 9 to 11.
    state.spawnBox = {1, 0, 2};
    state.spawnAccumulator = 1;
    RandomSeedWith(5);
    // Takes the draws in the order Spawn must take them: z, then x, then the choice among 3.
    // Reseeding with the same value replays the sequence, so an extra or reordered draw in Spawn
    // would shift the later results.
    const float z = RandomUnit(), x = RandomUnit();
    const int choice = Random() % 3;
    RandomSeedWith(5);
    state.Spawn({10, 10, 10});
    ASSERT_EQ(state.particles.size(), 1u);
    const cParticle& p = state.particles[0];
    // y has no extent, so it takes no draw.
    EXPECT_FLOAT_EQ(p.spawnPosition.z, 8 + z * 4);
    EXPECT_EQ(p.spawnPosition.y, 10.0f);
    EXPECT_FLOAT_EQ(p.spawnPosition.x, 9 + x * 2);
    EXPECT_EQ(p.choice[PARTICLE_SIZE], choice);
    EXPECT_EQ(p.choice[PARTICLE_COLOUR], 255);
}

TEST(EmitterTest, NewParticlesLiveThreeSecondsWhileLifetimeModifiersExist)
{
    // A single key holds its value at all times, so if the track were applied to the record, 0.5
    // would show from the first update.
    const auto desc = RoundTrip(*Desc(List(MakeModifier(0, PARTICLE_LIFETIME, std::vector<ScalarKey>{{4, 0.5f}}))));
    cEmitterState state(desc.get());
    EXPECT_EQ(state.record.lifetime, 3.0f);
    for (int frame = 0; frame < 3; ++frame) {
        int32_t count = 0;
        state.Update({0, 0, 0}, kFacingZ, 0.05f, count, false, kWhite);
        EXPECT_EQ(state.record.lifetime, 3.0f);
    }
    ASSERT_FALSE(state.particles.empty());
    for (const cParticle& p : state.particles)
        EXPECT_EQ(p.lifetime, 3.0f);
}

TEST(EmitterTest, ReaderSetsDurationRandomOffsetsAndTags)
{
    // The emitter tracks end at -5, 1.5 and 0.5, so the angle track sets the duration.
    const auto desc = RoundTrip(*Desc(
        List(MakeModifier(1, PARTICLE_SIZE, std::vector<ScalarKey>{{-5, 0}, {-5, 0}}),
             MakeModifier(0, PARTICLE_ANGLE, std::vector<ScalarKey>{{1.5f, 0}}),
             MakeModifier(4, PARTICLE_RATE, std::vector<ScalarKey>{{0.5f, 0}, {0.5f, 1}})),
        List(MakeModifier(7, PARTICLE_SIZE, std::vector<ScalarKey>{{9, 0}, {9, 0}}, true),
             MakeModifier(6, PARTICLE_SIZE, std::vector<ScalarKey>{{0, 0}}),
             MakeModifier(7, PARTICLE_COLOUR, std::vector<ColourKey>{{kWhite, 0}, {kWhite, 0}}, true),
             MakeModifier(7, PARTICLE_SIZE, std::vector<ScalarKey>{{0, 0}, {0, 0}}, true))));
    // Particle tracks do not count towards the cycle.
    EXPECT_EQ(desc->duration, 1.5f);
    EXPECT_EQ(desc->mask, PropertyBit(PARTICLE_SIZE) | PropertyBit(PARTICLE_ANGLE) | PropertyBit(PARTICLE_RATE) |
                              PropertyBit(PARTICLE_COLOUR));
    // Tracks with paired keys, here kinds 1, 4 and 7, take consecutive offsets, and the count
    // restarts for the particle list. The other kinds stay at 0 and do not advance it.
    const int32_t emitterOffsets[] = {0, 0, 1};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(desc->emitterModifiers[i]->randomOffset, emitterOffsets[i]) << i;
    // Tags are counted per property: the two marked size tracks get 0 and 1 although a colour
    // track lies between them, the colour track starts at 0 again, and the unmarked one gets 255.
    const int32_t particleOffsets[] = {0, 0, 1, 2}, tags[] = {0, 255, 0, 1};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(desc->particleModifiers[i]->randomOffset, particleOffsets[i]) << i;
        EXPECT_EQ(desc->particleModifiers[i]->tag, tags[i]) << i;
    }
}

TEST(EmitterTest, QuadsAreWrittenSmallestDepthFirst)
{
    const auto desc = RoundTrip(*Desc({}));
    cEmitterState state(desc.get());
    for (const float depth : {3.0f, 1.0f, 2.0f, 1.5f}) {
        state.particles.emplace_back();
        state.particles.back().depth = depth;
        state.particles.back().vertices[0].x = depth;
    }
    std::vector<sQuadVertex> out(16);
    // Returns the position just past the last byte written: 4 quads of 4 vertices fill all 16.
    const uint8_t* end = WriteSortedQuads(state, reinterpret_cast<uint8_t*>(out.data()));
    EXPECT_EQ(end, reinterpret_cast<uint8_t*>(out.data() + 16));
    const float expected[] = {1.0f, 1.5f, 2.0f, 3.0f};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(out[i * 4].x, expected[i]) << i;
}

std::vector<uint8_t> EmitterFileBytes()
{
    sEmitterFile file;
    // The small effect must stay first, because the damage tests patch bytes inside its first
    // modifier. The empty description covers lists without entries.
    file.descriptions.push_back(SmallEffect());
    file.descriptions.push_back(Desc({}));
    file.textureName = "no_such_texture";
    file.sequenceName = "burst";
    file.loop = true;
    cMemoryStream stream;
    EXPECT_TRUE(WriteEmitterFile(stream, file));
    return BytesOf(stream);
}

bool ReadData(const Bytes& bytes, cEmitterData& data)
{
    cMemoryStream stream = StreamOf(bytes);
    return data.Read(stream);
}

TEST(EmitterTest, FileRoundTripsThroughWriterAndReader)
{
    cEmitterData data;
    ASSERT_TRUE(ReadData(EmitterFileBytes(), data));
    ASSERT_EQ(data.descriptions.size(), 2u);
    EXPECT_EQ(data.descriptions[0]->emitterModifiers.size(), 2u);
    EXPECT_EQ(data.descriptions[0]->particleModifiers.size(), 2u);
    EXPECT_EQ(data.descriptions[1]->mask, 0u);
    EXPECT_EQ(data.sequenceName, "burst");
    EXPECT_TRUE(data.loop);
    // A texture that cannot be found leaves a null pointer and does not make the read fail.
    EXPECT_EQ(data.GetTexture(), nullptr);
    // Written again, the same bytes.
    sEmitterFile again;
    // Moving the descriptions out leaves null pointers in data, so they may not be used after this
    // loop.
    for (auto& desc : data.descriptions)
        again.descriptions.push_back(std::move(desc));
    again.textureName = "no_such_texture";
    again.sequenceName = data.sequenceName;
    again.loop = data.loop;
    cMemoryStream stream;
    ASSERT_TRUE(WriteEmitterFile(stream, again));
    EXPECT_EQ(BytesOf(stream), EmitterFileBytes());
}

TEST(EmitterTest, DamagedFilesLeaveTheResourceWithoutData)
{
    // Byte offsets patched below: 0 is the description count, 4 the count of the first list, 8 the
    // property and 12 the kind of its first modifier, and 17 the key count, which follows a single
    // byte.
    const std::vector<uint8_t> good = EmitterFileBytes();
    // The first modifier entry starts after the description count and the list count.
    auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> copy = good;
        std::copy(bytes.begin(), bytes.end(), copy.begin() + long(at));
        return copy;
    };
    // The cut at 35 lands in that modifier's keys: they start at 21, after the 4-byte count, and
    // two keys of 8 bytes end at 37.
    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
        // A fragment that must appear in the log. Property 9 is the first modifier's own id, which
        // the kind patch leaves alone.
        const char* log;
    } cases[] = {
        {"empty", {}, "description count"},
        {"huge description count", patched(0, {0xFF, 0xFF, 0xFF, 0x7F}), "description count"},
        {"huge modifier count", patched(4, {0xFF, 0xFF, 0xFF, 0x0F}), "count does not fit"},
        {"property id above 20", patched(8, {21, 0, 0, 0}), "no modifier of kind 0 for property 21"},
        {"kind above 8", patched(12, {9, 0, 0, 0}), "no modifier of kind 9 for property 9"},
        {"key count beyond the file", patched(17, {0, 0, 0, 1}), "keys do not fit"},
        {"cut before the loop flag", std::vector<uint8_t>(good.begin(), good.end() - 1), "loop flag"},
        {"cut in a key block", std::vector<uint8_t>(good.begin(), good.begin() + 35), "keys do not fit"},
    };
    for (const auto& c : cases) {
        cLogCapture log;
        cEmitterData data;
        EXPECT_FALSE(ReadData(c.bytes, data)) << c.what;
        EXPECT_GE(log.Count(c.log), 1) << c.what;
    }

    // Through the resource: damaged bytes leave it without data, good ones give data.
    for (const bool damaged : {true, false}) {
        // Index 3 is the case with the bad property id, so its place in the table matters.
        const std::vector<uint8_t> bytes = damaged ? cases[3].bytes : good;
        cCountedRef<cStream> stream(new cMemoryStream());
        stream->Write(bytes.data(), uint32_t(bytes.size()));
        cEmitterResource resource("effect", cResourceSource(stream, "", "", false));
        cLogCapture log;
        resource.Load();
        EXPECT_EQ(resource.GetData() == nullptr, damaged);
        EXPECT_EQ(log.Count("Emitter \"effect\" is damaged"), damaged ? 1 : 0);
    }
}

class EmitterInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ReadData(EmitterFileBytes(), m_data));
        // Instances do not step their states without a current camera.
        m_camera.Apply();
    }

    // Declaration order matters: m_scoped is given a pointer to m_base, and members are destroyed
    // in reverse, so the scope ends before the object it refers to.
    cGraphicsBase m_base;
    cScopedGraphics m_scoped{&m_base};
    cCamera m_camera;
    cEmitterData m_data;
};

TEST_F(EmitterInstanceTest, NonLoopingInstanceStopsWhenEveryStateIsDoneAndEmpty)
{
    cEmitterInstance instance(&m_data);
    ASSERT_EQ(instance.states.size(), 2u);
    EXPECT_EQ(instance.maxDuration, 2.0f);
    instance.active = true;
    // Scales the time passed to Update: 0.125 s becomes 0.25 s for the states.
    instance.timeScale = 2.0f;
    int frames = 0;
    bool sawParticles = false;
    while (instance.active && frames < 100) {
        instance.Update(0.125f, kWhite);
        sawParticles = sawParticles || instance.aliveCount > 0;
        ++frames;
    }
    EXPECT_TRUE(sawParticles);
    EXPECT_FALSE(instance.active);
    EXPECT_EQ(instance.elapsed, 0.0f);
    // Steps of 0.25 s: spawning ends when the cycle reaches 2 s (frame 8), and the last
    // particle, born at frame 7, reaches its 1 s at frame 10.
    EXPECT_EQ(frames, 10);
}

TEST_F(EmitterInstanceTest, WithoutACameraOnlyTheClockAdvances)
{
    m_base.SetCurrentCamera(nullptr);
    cEmitterInstance instance(&m_data);
    instance.active = true;
    instance.Update(0.5f, kWhite);
    EXPECT_EQ(instance.elapsed, 0.5f);
    EXPECT_EQ(instance.states[0]->time, 0.0f);
}

TEST_F(EmitterInstanceTest, SetDataKeepsParticlesOfStatesThatStay)
{
    cEmitterInstance instance(&m_data);
    instance.active = true;
    instance.looping = true;
    for (int frame = 0; frame < 4; ++frame)
        instance.Update(0.25f, kWhite);
    const size_t first = instance.states[0]->particles.size();
    ASSERT_GT(first, 0u);
    cEmitterData one;
    one.descriptions.push_back(SmallEffect());
    // One description replaces two: the second state is dropped, while the first keeps its
    // particles and is pointed at the new description.
    instance.SetData(&one);
    ASSERT_EQ(instance.states.size(), 1u);
    EXPECT_EQ(instance.states[0]->particles.size(), first);
    EXPECT_EQ(instance.states[0]->desc, one.descriptions[0].get());
}

}  // namespace

namespace {

std::vector<uint8_t> DemoFile(const std::string& name)
{
    cFileStream file(std::string(RESORT_SOURCE_DIR) + "/content/data/effects/" + name, FILE_OPEN_EXISTING,
                     FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
    cMemoryStream bytes;
    bytes.CopyFrom(file);
    return BytesOf(bytes);
}

// The shipped emitters read back and show particles; the sparkles of a finished building
// play once, the others loop.
TEST(EmitterTest, DemoEmittersPlayAndShowParticles)
{
    const std::pair<const char*, bool> emitters[] = {
        {"smoke.emitter", true}, {"dust.emitter", true}, {"sparkles.emitter", false}, {"firework.emitter", true}};
    for (const auto& [name, loops] : emitters) {
        const std::vector<uint8_t> bytes = DemoFile(name);
        ASSERT_FALSE(bytes.empty()) << name;
        cEmitterData data;
        ASSERT_TRUE(ReadData(bytes, data)) << name;
        EXPECT_EQ(data.sequenceName, "play") << name;
        EXPECT_EQ(data.loop, loops) << name;
        ASSERT_EQ(data.descriptions.size(), 1u) << name;
        cEmitterState state(data.descriptions[0].get());
        // The 120 frames of 1/60 s play 2 s. The peak is kept, since particles may be gone again
        // by the last frame.
        size_t most = 0;
        for (int frame = 0; frame < 120; ++frame) {
            int32_t alive = 0;
            state.Update({0, 0, 0}, kFacingZ, 1.0f / 60.0f, alive, data.loop, kWhite);
            most = std::max(most, state.particles.size());
            for (const cParticle& p : state.particles)
                ASSERT_GE(p.vertices[2].x, p.vertices[0].x) << name << ": a quad turned inside out";
        }
        EXPECT_GT(most, 10u) << name;
    }
}

}  // namespace
