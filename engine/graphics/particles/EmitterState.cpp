#include "graphics/particles/EmitterState.h"

#include "core/Random.h"
#include "graphics/particles/EmitterDesc.h"

#include <cmath>

namespace {

// More particles than this in one frame would only be a broken rate; the cap keeps the
// float-to-count conversion defined.
constexpr float kMostSpawnsPerFrame = 16777216.0f;

}  // namespace

cEmitterState::cEmitterState(const cEmitterDesc* description)
{
    record.lifetime = 3.0f;
    ResetQuadVertices(record.vertices);
    // Table-blended emitter modifiers read the record's seed.
    record.seed = 0;
    ParticleSeedCounter = 0;
    // No room is set aside for particles: a level holds hundreds of effects, most of them
    // idle, and one that plays grows its list to what it needs once and keeps it.
    SetDesc(description);
}

void cEmitterState::SetDesc(const cEmitterDesc* description)
{
    desc = description;
    desc->ApplyDefaults(record);
    duration = desc->duration > 0.0f ? desc->duration : 0.0f;
    spawnMode = SPAWN_POINT;
}

void cEmitterState::Update(const cVector3& position, const cBillboardBasis& basis, float dt, int32_t& aliveCount,
                           bool loop, const cColor& colour)
{
    const bool fromCycleStart = time == 0.0f;
    stepTime = dt;
    time += dt;
    bool wrapped = false;
    if (loop && time >= duration) {
        if (std::fabs(duration) < 0.00001f || time - duration >= duration)
            time = dt;
        else
            time -= duration;
        stepTime = time;
        wrapped = true;
    }
    // An empty window leaves the start to the next one, so that its keys fire once.
    windowOpensCycle = stepTime > 0.0f && (fromCycleStart || wrapped);

    // New particles take the lifetime the record had before this frame's modifiers;
    // what they set is put back afterwards, so it never reaches a later spawn.
    const float spawnLifetime = record.lifetime;
    if (duration > time || wrapped)
        Spawn(position);
    else
        spawnAccumulator = 0.0f;

    desc->BeginFrame(record, spawnAccumulator, stepTime, colour);
    for (cParticle& particle : particles)
        particle.ResetFrameValues();
    for (const auto& modifier : desc->emitterModifiers)
        modifier->Apply(*this);
    for (const auto& modifier : desc->particleModifiers)
        modifier->Apply(*this);

    for (size_t i = 0; i < particles.size();) {
        if (particles[i].Step(record, basis, dt)) {
            ++i;
            continue;
        }
        particles[i] = particles.back();
        particles.pop_back();
    }
    record.lifetime = spawnLifetime;
    aliveCount += int32_t(particles.size());
}

void cEmitterState::Spawn(const cVector3& position)
{
    if (!(spawnAccumulator >= 1.0f))
        return;
    const float whole = std::trunc(spawnAccumulator < kMostSpawnsPerFrame ? spawnAccumulator : kMostSpawnsPerFrame);
    spawnAccumulator -= whole;
    const size_t first = particles.size();
    particles.resize(first + size_t(whole));

    const cVector3 lo = position - spawnBox, hi = position + spawnBox;
    const auto inBox = [](float low, float high) { return high > low ? low + RandomUnit() * (high - low) : low; };
    for (size_t i = first; i < particles.size(); ++i) {
        cParticle& particle = particles[i];
        cVector3 point = position;
        if (spawnMode == SPAWN_BOX) {
            point.z = inBox(lo.z, hi.z);
            point.y = inBox(lo.y, hi.y);
            point.x = inBox(lo.x, hi.x);
        }
        particle.Spawn(point, record.lifetime);
        for (int32_t p = 0; p < kParticlePropertyCount; ++p) {
            const size_t k = desc->alternatives[p].size();
            particle.choice[p] = k >= 1 ? uint8_t(size_t(Random()) % k) : uint8_t(255);
        }
    }
}
