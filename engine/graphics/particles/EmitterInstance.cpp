/*
 * Plays one emitter: Update advances a cEmitterState per description and decides when playback
 * restarts or ends, and Draw gathers the quads of all their particles into the instance's own
 * vertex buffer for a single draw. SetData pairs states with descriptions by index. The states
 * keep plain pointers to the descriptions, so the data has to outlive its use here. The list for
 * depth sorting is shared by all instances and refilled for each state.
 */
#include "graphics/particles/EmitterInstance.h"

#include "graphics/GraphicsBase.h"
#include "graphics/TextureStageDesc.h"
#include "graphics/camera/Camera.h"
#include "graphics/effect/ShaderEffectResource.h"
#include "graphics/material/Material.h"
#include "graphics/particles/EmitterData.h"
#include "graphics/particles/QuadDrawing.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kReservedSortEntries = 1000;

}  // namespace

std::vector<sParticleSortEntry>& ParticleSortScratch()
{
    static std::vector<sParticleSortEntry> scratch;
    return scratch;
}

// The entries point into state.particles, so the state must not change before the copy is done.
// Depths 5, 2, 9 come out as 2, 5, 9. The room at out must hold one vertices array per particle.
uint8_t* WriteSortedQuads(const cEmitterState& state, uint8_t* out)
{
    std::vector<sParticleSortEntry>& scratch = ParticleSortScratch();
    scratch.clear();
    for (const cParticle& particle : state.particles)
        scratch.push_back({particle.depth, &particle});
    // The depth travels with the pointer, so sorting never reaches into the records; a
    // state whose particles are in order already (a flat effect facing the camera) is not
    // sorted at all.
    const auto nearer = [](const sParticleSortEntry& a, const sParticleSortEntry& b) { return a.depth < b.depth; };
    if (!std::is_sorted(scratch.begin(), scratch.end(), nearer))
        std::sort(scratch.begin(), scratch.end(), nearer);
    for (const sParticleSortEntry& entry : scratch) {
        std::memcpy(out, entry.particle->vertices, sizeof(entry.particle->vertices));
        out += sizeof(entry.particle->vertices);
    }
    return out;
}

cEmitterInstance::cEmitterInstance(const cEmitterData* emitterData)
    : cDirectXVertexBuffer(kQuadVertexFvf), material(new cMaterial())
{
    // Refilled with the live particles every frame it draws.
    SetDynamic(true);
    ParticleSortScratch().reserve(kReservedSortEntries);
    SetData(emitterData);
}

cEmitterInstance::~cEmitterInstance() = default;

void cEmitterInstance::SetData(const cEmitterData* emitterData)
{
    data = emitterData;
    SetTexture(data ? data->GetTexture() : nullptr);
    maxDuration = 0;
    // With three states and two new descriptions, the first two states are taken over and the
    // third is destroyed by the resize. Null data leaves no states.
    const size_t count = data ? data->descriptions.size() : 0;
    for (size_t i = 0; i < count; ++i) {
        const cEmitterDesc* description = data->descriptions[i].get();
        if (i < states.size())
            states[i]->SetDesc(description);
        else
            states.push_back(std::make_unique<cEmitterState>(description));
        maxDuration = std::max(maxDuration, description->duration);
    }
    states.resize(count);
}

void cEmitterInstance::SetTexture(cTextureResource* texture)
{
    material->Layers().assign(1, cMaterialLayer());
    material->Stages().assign(1, TextureTimes(D3DTA_DIFFUSE));
    material->Layers()[0].SetTextureResource(texture);
}

void cEmitterInstance::SetShader(const std::string& name)
{
    cEffectHandle effect;
    effect.SetByName(name);
    material->SetEffect(effect.Get());
}

void cEmitterInstance::Update(float dt, const cColor& colour)
{
    if (!active)
        return;
    const float scaled = dt * timeScale;
    // The instance clock moves before the camera test, while the states' own times stand still
    // without a camera.
    elapsed += scaled;
    const cGraphicsBase* graphics = GetGraphics();
    const cCamera* camera = graphics ? graphics->GetCurrentCamera() : nullptr;
    if (!camera)
        return;
    const cBillboardBasis basis = cBillboardBasis::FromView(camera->GetView());

    aliveCount = 0;
    bool busy = false, allFinished = true;
    for (auto& state : states) {
        state->Update(position, basis, scaled, aliveCount, looping, colour);
        allFinished = allFinished && state->duration <= state->time;
        busy = busy || !state->particles.empty();
    }
    busy = busy || !allFinished;

    // A looping emitter restarts once every state has reached its duration; a one-shot also waits
    // for its last particle to die, then goes inactive. Setting the times to 0 makes the next
    // update open a new cycle, which cEmitterState::Update recognises by time being 0.
    if (looping ? allFinished : allFinished && !busy) {
        for (auto& state : states)
            state->time = 0;
        elapsed = 0;
        if (!looping)
            active = false;
    }
}

void cEmitterInstance::Draw()
{
    cGraphicsBase* graphics = GetGraphics();
    // Counted from the states, so that states dropped since the update are never drawn.
    uint32_t quads = 0;
    for (const auto& state : states)
        quads += uint32_t(state->particles.size());
    SetCount(quads * 4);
    if (quads == 0 || !graphics)
        return;
    // Discarding drops the old contents, so every quad is written again; SetCount has already been
    // given four vertices per quad.
    auto* out = static_cast<uint8_t*>(Lock(0, 0, LOCK_DISCARD));
    if (!out)
        return;
    for (const auto& state : states)
        out = WriteSortedQuads(*state, out);
    Unlock();
    Bind();
    graphics->SetCurrentColor(1, 1, 1, 1);
    material->Apply();
    DrawBoundQuads(*graphics, quads);
    material->Unapply();
}
