// Writes the particle effects: smoke, dust, sparkles and a firework burst of rays (emitters),
// and with --test-fixtures the fountain (a particle system) only the tests' demo island
// shows; all show the "particle_soft" texture.
// The files are made by the engine's own writers, so every run writes the same bytes.
#include "common/GeneratedFiles.h"
#include "graphics/particles/EmitterWriter.h"
#include "graphics/particles/ParticleDesc.h"
#include "io/MemoryStream.h"

#include <cmath>
#include <vector>

namespace {

constexpr char kTexture[] = "particle_soft";

std::vector<uint8_t> Bytes(cMemoryStream& stream)
{
    return std::vector<uint8_t>(stream.Data(), stream.Data() + stream.Size());
}

std::vector<uint8_t> Fountain()
{
    cParticleDesc d;
    d.count = 4;
    d.interval = 0.04f;
    d.windowLength = 1000;
    // In the yard's units (one cell 40 across): jets that rise half a cell and fall back
    // onto the basin within a second. A particle starts at ten times the speed and the pull
    // grows with that speed, so it rises for 1 / (10 x pull) seconds, to speed / (2 x pull)
    // units, and is back where it started after twice that.
    d.lifetime = 0.8f;
    d.lifetimeVariance = 0.1f;
    d.speed = 10.0f;
    d.speedVariance = 0.15f;
    d.size = 12.0f;
    d.sizeVariance = 0.3f;
    d.polarVariance = 0.2f;
    d.azimuthVariance = 3.14159f;
    d.pull = {0, -0.25f, 0};
    d.fadeOut = 0.3f;
    d.textureName = kTexture;
    // White spray turning pale blue as it falls, so that it shows over the blue basin.
    d.colourKeys = {{0, 0.95f, 0.98f, 1, 0.95f}, {0.7f, 0.75f, 0.88f, 1, 0.8f}, {1, 0.6f, 0.8f, 1, 0}};
    // "working" runs it for as long as the sight that shows it stands.
    d.sequences = {{"play", 10, true}, {"working", 10, true}};
    cMemoryStream stream;
    WriteParticleDesc(stream, d);
    return Bytes(stream);
}

std::vector<uint8_t> Emitter(std::unique_ptr<cEmitterDesc> desc, bool loop)
{
    sEmitterFile file;
    file.descriptions.push_back(std::move(desc));
    file.textureName = kTexture;
    file.sequenceName = "play";
    file.loop = loop;
    cMemoryStream stream;
    WriteEmitterFile(stream, file);
    return Bytes(stream);
}

// Slow grey puffs rising from a small area, growing and fading out. A cycle of one second,
// so that a stop (looping turned off) lets the last puffs fade soon.
std::vector<uint8_t> Smoke()
{
    auto desc = std::make_unique<cEmitterDesc>();
    desc->emitterModifiers.push_back(MakeModifier(0, PARTICLE_RATE, std::vector<ScalarKey>{{0, 12}, {1, 12}}));
    desc->emitterModifiers.push_back(MakeModifier(0, PARTICLE_SPAWN_BOX, std::vector<VectorKey>{{0, {12, 0, 4}}}));
    desc->emitterModifiers.push_back(MakeModifier(0, PARTICLE_VELOCITY_Y, std::vector<ScalarKey>{{0, 40}}));
    desc->emitterModifiers.push_back(MakeModifier(0, PARTICLE_LIFETIME, std::vector<ScalarKey>{{0, 2}}));
    desc->particleModifiers.push_back(
        MakeModifier(7, PARTICLE_VELOCITY_X, std::vector<ScalarKey>{{0, -10}, {0, 10}, {1, -20}, {1, 20}}));
    desc->particleModifiers.push_back(MakeModifier(6, PARTICLE_SIZE, std::vector<ScalarKey>{{0, 20}, {1, 120}}));
    desc->particleModifiers.push_back(MakeModifier(
        6, PARTICLE_COLOUR,
        std::vector<ColourKey>{{{0.9f, 0.9f, 0.9f, 0}, 0}, {{0.85f, 0.85f, 0.85f, 0.9f}, 0.15f}, {{0.7f, 0.7f, 0.7f, 0}, 1}}));
    desc->particleModifiers.push_back(
        MakeModifier(7, PARTICLE_ANGULAR_VELOCITY, std::vector<ScalarKey>{{0, -0.35f}, {0, 0.35f}}));
    return Emitter(std::move(desc), true);
}

// Low sandy clouds rolling out sideways from a wide base, as of walls coming down.
std::vector<uint8_t> Dust()
{
    auto desc = std::make_unique<cEmitterDesc>();
    desc->emitterModifiers.push_back(MakeModifier(0, PARTICLE_RATE, std::vector<ScalarKey>{{0, 30}, {1, 30}}));
    desc->emitterModifiers.push_back(MakeModifier(0, PARTICLE_SPAWN_BOX, std::vector<VectorKey>{{0, {70, 40, 0}}}));
    desc->particleModifiers.push_back(
        MakeModifier(7, PARTICLE_VELOCITY_X, std::vector<ScalarKey>{{0, -45}, {0, 45}, {1, -15}, {1, 15}}));
    desc->particleModifiers.push_back(
        MakeModifier(7, PARTICLE_VELOCITY_Y, std::vector<ScalarKey>{{0, -5}, {0, 20}, {1, 0}, {1, 5}}));
    desc->particleModifiers.push_back(MakeModifier(6, PARTICLE_SIZE, std::vector<ScalarKey>{{0, 24}, {1, 90}}));
    desc->particleModifiers.push_back(MakeModifier(
        6, PARTICLE_COLOUR,
        std::vector<ColourKey>{{{0.7f, 0.55f, 0.35f, 0}, 0}, {{0.65f, 0.5f, 0.3f, 1}, 0.15f}, {{0.6f, 0.5f, 0.35f, 0}, 1}}));
    desc->particleModifiers.push_back(
        MakeModifier(7, PARTICLE_ANGULAR_VELOCITY, std::vector<ScalarKey>{{0, -0.7f}, {0, 0.7f}}));
    return Emitter(std::move(desc), true);
}

// Twinkling points scattered over a wide box, for two seconds: played once where
// something has just been finished.
std::vector<uint8_t> Sparkles()
{
    auto desc = std::make_unique<cEmitterDesc>();
    desc->emitterModifiers.push_back(MakeModifier(0, PARTICLE_RATE, std::vector<ScalarKey>{{0, 60}, {2, 60}}));
    desc->emitterModifiers.push_back(MakeModifier(0, PARTICLE_SPAWN_BOX, std::vector<VectorKey>{{0, {120, 80, 0}}}));
    desc->particleModifiers.push_back(
        MakeModifier(8, PARTICLE_SIZE, std::vector<ScalarKey>{{0, 16}, {0, 28}, {1, 4}, {1, 10}}));
    desc->particleModifiers.push_back(MakeModifier(
        6, PARTICLE_COLOUR, std::vector<ColourKey>{{{1, 1, 0.8f, 0}, 0}, {{1, 1, 0.95f, 1}, 0.2f}, {{1, 0.9f, 0.5f, 0}, 1}}));
    return Emitter(std::move(desc), false);
}

// A burst of 150 particles thrown out in all directions every 2 s, falling and burning
// out in one of three colours within 1.8 s.
std::vector<uint8_t> Firework()
{
    auto desc = std::make_unique<cEmitterDesc>();
    desc->emitterModifiers.push_back(MakeModifier(3, PARTICLE_RATE, std::vector<ScalarKey>{{0.05f, 150}}));
    // Its last key sets the cycle: long enough for the burst to burn out before the next.
    desc->emitterModifiers.push_back(
        MakeModifier(0, PARTICLE_ACCELERATION_Y, std::vector<ScalarKey>{{0, -60}, {2, -60}}));
    desc->emitterModifiers.push_back(MakeModifier(0, PARTICLE_LIFETIME, std::vector<ScalarKey>{{0, 1.8f}}));
    // Each spark flies along one of sixteen rays at a speed of its own: a round star, not a square.
    constexpr int kRays = 16;
    for (int ray = 0; ray < kRays; ++ray) {
        const float angle = float(ray) * 6.2831853f / float(kRays);
        const cVector3 direction{std::cos(angle), std::sin(angle), 0.0f};
        desc->particleModifiers.push_back(MakeModifier(
            7, PARTICLE_VELOCITY,
            std::vector<VectorKey>{{0, direction * 60.0f}, {0, direction * 170.0f}, {1, direction * 30.0f},
                                   {1, direction * 90.0f}},
            true));
    }
    desc->particleModifiers.push_back(MakeModifier(6, PARTICLE_SIZE, std::vector<ScalarKey>{{0, 30}, {1, 8}}));
    for (const cColor& colour : {cColor{1, 0.3f, 0.2f, 1}, cColor{0.3f, 1, 0.4f, 1}, cColor{1, 0.9f, 0.3f, 1}}) {
        cColor burnt = colour;
        burnt.a = 0;
        desc->particleModifiers.push_back(
            MakeModifier(6, PARTICLE_COLOUR, std::vector<ColourKey>{{colour, 0}, {colour, 0.6f}, {burnt, 1}}, true));
    }
    return Emitter(std::move(desc), true);
}

}  // namespace

int main(int argc, char** argv)
{
    const sGeneratedFile effects[] = {
        {"fountain.psys", Fountain, true},
        {"smoke.emitter", Smoke},
        {"dust.emitter", Dust},
        {"sparkles.emitter", Sparkles},
        {"firework.emitter", Firework},
    };
    return RunGenerator(argc, argv, effects);
}
