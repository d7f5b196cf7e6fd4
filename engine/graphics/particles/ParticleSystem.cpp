/*
 * Runs one particle effect from its description. Play picks a sequence and resets the clocks; each
 * Update then advances them, launches a batch if one is due, steps the particles, drops the dead
 * and sorts the rest. Draw copies the corners that the last Update left in the particles, so it
 * shows nothing newer than that step. Update does nothing without a description or before Play has
 * found its sequence.
 */
#include "graphics/particles/ParticleSystem.h"

#include "core/Random.h"
#include "graphics/DirectXTexture.h"
#include "graphics/GraphicsBase.h"
#include "graphics/TextureStageDesc.h"
#include "graphics/camera/Camera.h"
#include "graphics/particles/ParticleDesc.h"
#include "graphics/particles/ParticleLaunchShape.h"
#include "graphics/particles/QuadDrawing.h"
#include "math/Color.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The steady population lifetime x count / interval, within what one buffer of quads holds.
// An interval of 0 (a batch every update) counts as one batch alive.
uint32_t EstimateCapacity(const cParticleDesc& d)
{
    // Lifetime 2 without variance, 10 particles and an interval of 0.25 give 2 x 10 / 0.25 = 80
    // quads, for which the constructor sets aside 320 vertices.
    const double count = std::max(0, d.count);
    const double estimate = d.interval > 0.0f ? (double(d.lifetime) + d.lifetimeVariance) * count / d.interval : count;
    // Written as a negation so that NaN also ends here, before the conversion to an unsigned
    // number.
    if (!(estimate > 0.0))
        return 0;
    return uint32_t(std::min(estimate, 30000.0));
}

// By insertion: from one frame to the next the order barely changes, and a particle is
// too large to shuffle about as a general sort would.
void SortByDepth(std::vector<cPsysParticle>& particles)
{
    for (size_t i = 1; i < particles.size(); ++i) {
        // The key is the z of corner 0 as Step wrote it, smallest first. The strict comparison
        // keeps particles of equal depth in their order, so they do not swap from frame to frame.
        const float depth = particles[i].vertices[0].z;
        if (!(depth < particles[i - 1].vertices[0].z))
            continue;
        cPsysParticle moving = std::move(particles[i]);
        size_t j = i;
        for (; j > 0 && depth < particles[j - 1].vertices[0].z; --j)
            particles[j] = std::move(particles[j - 1]);
        particles[j] = std::move(moving);
    }
}

}  // namespace

cParticleSystem::cParticleSystem(const cParticleDesc* description) : desc(description), vertexBuffer(kQuadVertexFvf)
{
    vertexBuffer.SetDynamic(true);
    if (!desc)
        return;
    const uint32_t estimate = EstimateCapacity(*desc);
    vertexBuffer.SetCapacity(estimate * 4);
    particles.reserve(estimate);
    // If two sequences share a name, the later one replaces the earlier.
    for (const sPsysSequence& sequence : desc->sequences)
        sequences[sequence.name] = {sequence.duration, sequence.loop};
    texture.Set(cTextureResource::TypeRegistry().Find(desc->textureName));
}

cParticleSystem::~cParticleSystem() = default;

void cParticleSystem::Play(const std::string& name)
{
    const auto found = sequences.find(name);
    if (found == sequences.end())
        return;
    playing = true;
    spawnTimer = 0;
    looping = found->second.loop;
    duration = remaining = found->second.duration;
    sequenceTime = 0;
}

void cParticleSystem::StopLooping()
{
    // Without this test, a call during the last cycle would refill the remaining time and lengthen
    // it.
    if (!looping)
        return;
    looping = false;
    remaining = duration;
}

bool cParticleSystem::SpawnEventDue() const
{
    // A sequence without length has no cycle to launch in.
    if (!(duration > 0.0f) || spawnTimer < desc->interval)
        return false;
    // Launching ends one nominal lifetime before the sequence does: with a duration of 3 and a
    // lifetime of 1, nothing starts once 2 seconds have passed.
    if (!looping && !(remaining - desc->lifetime > 0.0f))
        return false;
    // The time since the last launch may have stepped over the whole window, so both window edges
    // are tested against that span as well as the current time against the window. With a window
    // from 1 to 1.5, a time of 2 and a timer of 2, the span 0 to 2 contains the start and a batch
    // is due.
    const float spanStart = sequenceTime - spawnTimer;
    const float windowEnd = desc->windowStart + desc->windowLength;
    return IsBetween(desc->windowStart, spanStart, sequenceTime) || IsBetween(windowEnd, spanStart, sequenceTime) ||
           IsBetween(sequenceTime, desc->windowStart, windowEnd);
}

void cParticleSystem::Launch()
{
    if (!shape) {
        // The first launch has no earlier position, so its travel is zero; later ones measure from
        // the previous launch, not from the previous frame.
        if (!previousMatrixValid) {
            previousWorld = world;
            previousMatrixValid = true;
        }
        const cVector3 travel = world.GetTranslation() - previousWorld.GetTranslation();
        for (int32_t i = 0; i < desc->count; ++i)
            particles.emplace_back(*desc, world, travel);
        previousWorld = world;
        return;
    }
    const cBoundingBox bounds = shape->GetBounds();
    const float dx = bounds.max.x - bounds.min.x, dy = bounds.max.y - bounds.min.y;
    // Half the diagonal of the bounds in the xy plane: 6 by 8 gives 5.
    const float reach = std::sqrt(dx * dx + dy * dy) * 0.5f;
    for (int32_t i = 0; i < desc->count; ++i) {
        const float r1 = RandomUnit();
        const float r2 = RandomUnit();
        cVector3 u{2.0f * r2 - 1.0f, 2.0f * r1 - 1.0f, 0.0f};
        u.Normalize();
        const cVector3 from = u * reach, to = -u * reach;
        cVector3 hit, offset;
        // The ray runs from the rim through the shape's origin to the opposite side. The particle
        // starts at a random distance along u, no farther out than the hit.
        if (shape->Intersect(from, to - from, hit))
            offset = u * RandomRange(0.0f, hit.Length());
        cMatrix4 launch = cMatrix4::Identity;
        launch.SetTranslation(world.GetTranslation() + offset);
        particles.emplace_back(*desc, launch, cVector3{});
    }
}

void cParticleSystem::Update(float dt)
{
    if (!desc || !playing)
        return;
    sequenceTime += dt;
    if (!looping) {
        remaining -= dt;
        if (remaining < 0.0f) {
            Clear();
            playing = false;
        }
    }
    // The test on the duration keeps fmod from dividing by zero, which would turn the time into
    // NaN.
    if (duration > 0.0f && duration < sequenceTime)
        sequenceTime = std::fmod(sequenceTime, duration);
    spawnTimer += dt;
    if (SpawnEventDue()) {
        spawnTimer = 0;
        Launch();
    }

    const cGraphicsBase* graphics = GetGraphics();
    const cCamera* camera = graphics ? graphics->GetCurrentCamera() : nullptr;
    cBillboardBasis basis;
    if (camera)
        basis = cBillboardBasis::FromView(camera->GetView());
    // New particles are stepped in the update that launched them, which gives them corners before
    // the sort reads their depth.
    std::erase_if(particles, [&](cPsysParticle& particle) { return !particle.Step(dt, camera ? &basis : nullptr); });
    SortByDepth(particles);
}

void cParticleSystem::Draw()
{
    cGraphicsBase* graphics = GetGraphics();
    if (!graphics)
        return;
    cDirectXTexture* stageTexture = texture ? texture->GetTexture() : nullptr;
    if (stageTexture)
        stageTexture->Bind(0);
    else
        cDirectXTexture::UnbindStage(0);
    graphics->ApplyTextureStage(0, TextureTimes(D3DTA_DIFFUSE));
    for (uint32_t stage = 1; stage < GRAPHICS_STAGE_COUNT; ++stage) {
        cDirectXTexture::UnbindStage(stage);
        graphics->ApplyTextureStage(stage, cTextureStageDesc());
    }
    // The corners are already in world space, so any other world matrix would move them twice.
    graphics->SetWorldTransform(cMatrix4::Identity);

    const uint32_t quads = uint32_t(particles.size());
    vertexBuffer.SetCount(quads * 4);
    if (quads == 0)
        return;
    auto* out = static_cast<uint8_t*>(vertexBuffer.Lock(0, 0, cDeviceBuffer::LOCK_DISCARD));
    if (!out)
        return;
    for (const cPsysParticle& particle : particles) {
        std::memcpy(out, particle.vertices, sizeof(particle.vertices));
        out += sizeof(particle.vertices);
    }
    vertexBuffer.Unlock();
    vertexBuffer.Bind();
    DrawBoundQuads(*graphics, quads);
}
