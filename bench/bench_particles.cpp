// 10,000 live emitter particles driven by six modifiers (emitter time, key events and
// particle age) stepped and written, sorted by depth, into vertex memory once per frame,
// against a memcpy of the same vertex bytes (the floor). Both sides produce the same
// bytes, frame by frame; the ratio and the nanoseconds per particle are printed.
#include "BenchTiming.h"
#include "core/Random.h"
#include "graphics/particles/EmitterDesc.h"
#include "graphics/particles/EmitterInstance.h"
#include "graphics/particles/EmitterState.h"
#include "graphics/particles/EmitterWriter.h"
#include "io/MemoryStream.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 75;  // beyond the 1 s life of the first particles
constexpr int kFrames = 30;
const int kRounds = BenchRounds(11);
const cBillboardBasis kBasis({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0});

std::unique_ptr<cEmitterDesc> MakeEffect()
{
    auto desc = std::make_unique<cEmitterDesc>();
    desc->emitterModifiers.push_back(MakeModifier(0, PARTICLE_RATE, std::vector<ScalarKey>{{0, 10000}, {10, 10000}}));
    desc->emitterModifiers.push_back(MakeModifier(0, PARTICLE_SIZE, std::vector<ScalarKey>{{0, 4}, {10, 8}}));
    std::vector<VectorKey> bursts;
    for (int i = 0; i < 40; ++i)
        bursts.push_back({0.25f * float(i), {float(i % 3), 5, 0}});
    desc->emitterModifiers.push_back(MakeModifier(3, PARTICLE_VELOCITY, bursts));
    desc->particleModifiers.push_back(MakeModifier(
        6, PARTICLE_COLOUR, std::vector<ColourKey>{{{1, 1, 1, 1}, 0}, {{1, 0.5f, 0, 0.8f}, 0.5f}, {{0, 0, 0, 0}, 1}}));
    desc->particleModifiers.push_back(MakeModifier(7, PARTICLE_SIZE, std::vector<ScalarKey>{{0, 2}, {0, 6}, {1, 10}, {1, 20}}));
    desc->particleModifiers.push_back(
        MakeModifier(8, PARTICLE_VELOCITY_Y, std::vector<ScalarKey>{{0, 20}, {0, 40}, {1, -10}, {1, 0}}));
    // Through the file form, so that the reader sets the mask, cycle, offsets and tags.
    cMemoryStream file;
    WriteEmitterDesc(file, *desc);
    file.Seek(0, STREAM_SEEK_BEGIN);
    auto read = std::make_unique<cEmitterDesc>();
    return read->Read(file) ? std::move(read) : nullptr;
}

// A state in its steady population, the same in every round.
std::unique_ptr<cEmitterState> WarmState(const cEmitterDesc& desc)
{
    RandomSeedWith(20240);
    auto state = std::make_unique<cEmitterState>(&desc);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        int32_t alive = 0;
        state->Update({0, 0, 0}, kBasis, kFrameTime, alive, true, {1, 1, 1, 1});
    }
    return state;
}

// One frame's vertex bytes, sampled, mixed into the round's digest: every frame is held to
// the recorded one, not only the last, where a side that skipped frames could still end.
uint64_t DigestFrame(uint64_t digest, const std::vector<uint8_t>& bytes, size_t size)
{
    digest = BenchDigest(digest, size);
    for (size_t at = 0; at < size; at += 997)
        digest = BenchDigest(digest, bytes[at]);
    return digest;
}

}  // namespace

int main()
{
    const std::unique_ptr<cEmitterDesc> desc = MakeEffect();
    if (!desc)
        return 1;
    std::vector<uint8_t> out(20000 * sizeof(cParticle::vertices));

    // The floor copies the bytes our side wrote, frame by frame.
    std::vector<std::vector<uint8_t>> recorded;
    uint64_t particlesStepped = 0;
    {
        auto state = WarmState(*desc);
        for (int frame = 0; frame < kFrames; ++frame) {
            int32_t alive = 0;
            state->Update({0, 0, 0}, kBasis, kFrameTime, alive, true, {1, 1, 1, 1});
            uint8_t* end = WriteSortedQuads(*state, out.data());
            recorded.emplace_back(out.data(), end);
            particlesStepped += uint64_t(alive);
        }
    }

    cBenchComparison comparison("particles_step");
    std::vector<double> oursTimes;
    for (int round = 0; comparison.WantsRound(kRounds); ++round) {
        auto state = WarmState(*desc);
        BenchResult ours, floor;
        const auto runOurs = [&] {
            return Seconds([&] {
                uint64_t digest = kBenchDigestStart;
                for (int frame = 0; frame < kFrames; ++frame) {
                    int32_t alive = 0;
                    state->Update({0, 0, 0}, kBasis, kFrameTime, alive, true, {1, 1, 1, 1});
                    digest = DigestFrame(digest, out, size_t(WriteSortedQuads(*state, out.data()) - out.data()));
                }
                ours = digest;
            });
        };
        std::vector<uint8_t> copy(out.size());
        const auto runFloor = [&] {
            return Seconds([&] {
                uint64_t digest = kBenchDigestStart;
                for (const auto& frame : recorded) {
                    std::memcpy(copy.data(), frame.data(), frame.size());
                    digest = DigestFrame(digest, copy, frame.size());
                }
                floor = digest;
            });
        };
        double oursTime = 0, floorTime = 0;
        if (round % 2 == 0) {
            oursTime = runOurs();
            floorTime = runFloor();
        } else {
            floorTime = runFloor();
            oursTime = runOurs();
        }
        comparison.AddRound(oursTime, ours, floorTime, floor);
        oursTimes.push_back(oursTime);
    }
    std::printf("particles_step: %.0f live particles per frame, %.1f ns per particle (median)\n",
                double(particlesStepped) / double(kFrames), Median(oursTimes) * 1e9 / double(particlesStepped));
    return comparison.Report() ? 0 : 1;
}
