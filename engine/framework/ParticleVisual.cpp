/*
 * Drives one particle runtime for an owner object: SetModel builds it from a resource,
 * PlayAnimation starts a sequence, Update places and advances it, and Render draws it. Without a
 * runtime the playback calls do nothing and the queries answer zero or false. Pause and resume
 * share the stored sequence name and a flag.
 */
#include "framework/ParticleVisual.h"

#include "framework/GameObject.h"
#include "graphics/GraphicsBase.h"
#include "graphics/GraphicsSwitchScope.h"

cParticleVisual::cParticleVisual(cGameObject& owner) : m_owner(owner) {}

cParticleVisual::~cParticleVisual() = default;

void cParticleVisual::SetModel(const std::string& name)
{
    // The runtime reads the resource's description: it goes before the resource may unload.
    m_runtime.reset();
    m_resource.SetByName(name);
    if (m_resource)
        m_runtime = std::make_unique<cParticleSystem>(&m_resource->GetDesc());
}

float cParticleVisual::GetAnimationLength() const
{
    return m_runtime ? m_runtime->duration : 0.0f;
}

float cParticleVisual::GetAnimationTime() const
{
    return m_runtime ? m_runtime->remaining : 0.0f;
}

void cParticleVisual::PlayAnimation(const std::string& name)
{
    if (!m_runtime)
        return;
    cVisual* parentVisual = m_parentMode && m_owner.GetParent() ? m_owner.GetParent()->GetVisual() : nullptr;
    cMeshInstance* mesh = parentVisual ? parentVisual->GetMeshInstance() : nullptr;
    if (mesh)
        m_launchShape.SetFromMeshInstance(mesh);
    else
        m_launchShape.Clear();
    // The runtime gets a pointer to this object's own shape, refilled at each play, or null unless
    // parent mode finds a mesh.
    m_runtime->shape = mesh ? &m_launchShape : nullptr;
    m_runtime->Play(name);
    m_sequence = name;
    m_pausedLooping = false;
}

void cParticleVisual::SetAnimationOption(const std::string&, int32_t value)
{
    if (m_runtime)
        m_runtime->looping = value != 0;
}

void cParticleVisual::PauseAnimation()
{
    if (!m_runtime)
        return;
    // Taken before looping is stopped, and joined with the old value so that a second pause does
    // not forget the effect was looping.
    m_pausedLooping = m_pausedLooping || (m_runtime->playing && m_runtime->looping);
    m_runtime->StopLooping();
}

void cParticleVisual::ResumeAnimation()
{
    if (!m_runtime || !m_pausedLooping)
        return;
    m_pausedLooping = false;
    // A cycle still running only needs its loop flag back; one that has run out is started again
    // by name.
    if (m_runtime->playing)
        m_runtime->looping = true;
    else
        PlayAnimation(m_sequence);
}

bool cParticleVisual::IsPlaying() const
{
    return m_runtime && m_runtime->playing;
}

bool cParticleVisual::IsLooping() const
{
    return m_runtime && m_runtime->looping;
}

void cParticleVisual::SetAnimSpeed(const std::string&, float duration)
{
    if (m_runtime)
        m_runtime->duration = m_runtime->remaining = duration;
}

void cParticleVisual::Update(float dt)
{
    if (!m_skipUpdate && m_runtime) {
        m_runtime->SetTransform(m_owner.Transform().GetWorldMatrix());
        m_runtime->Update(dt);
    }
    // Cleared even without a runtime, so only the very first call is skipped, whether or not a
    // model was set by then.
    m_skipUpdate = false;
}

void cParticleVisual::Render()
{
    cGraphicsBase* graphics = GetGraphics();
    if (!m_runtime || !graphics)
        return;
    const cDepthTestScope noDepthTest(*graphics, false);
    // The particles carry their own colours, which the fixed-function lighting would replace.
    const cLightingScope noLighting(*graphics, false);
    m_runtime->Draw();
}
