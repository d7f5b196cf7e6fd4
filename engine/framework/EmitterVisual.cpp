/*
 * Runs one particle emitter for its owner and maps the general animation calls onto the runtime.
 * SetEmitter replaces the runtime, Update places and advances it, and Render draws it while it is
 * active. Animation calls that carry a name take effect only when it is the loaded resource's
 * name. When simulating over a parent, Update and Render must use the same ReferenceObject, as one
 * takes its transform out and the other puts it back.
 */
#include "framework/EmitterVisual.h"

#include "framework/GameObject.h"
#include "graphics/GraphicsBase.h"

cEmitterVisual::cEmitterVisual(cGameObject& owner) : m_owner(owner) {}

cEmitterVisual::~cEmitterVisual() = default;

void cEmitterVisual::SetEmitter(const std::string& name)
{
    // The runtime reads the resource's data: it goes before the resource may unload.
    m_runtime.reset();
    m_resource.SetByName(name);
    const cEmitterData* data = m_resource ? m_resource->GetData() : nullptr;
    if (!data)
        return;
    m_runtime = std::make_unique<cEmitterInstance>(data);
    // The data's loop flag replaces what SetAnimationOption set on an earlier runtime, while the
    // shader name carries over.
    m_runtime->looping = data->loop;
    m_runtime->SetShader(m_shader);
}

void cEmitterVisual::SetShader(const std::string& name)
{
    m_shader = name;
    if (m_runtime)
        m_runtime->SetShader(name);
}

void cEmitterVisual::SetSimOverParent(int32_t levels)
{
    m_simOverParent = true;
    m_levels = levels;
}

bool cEmitterVisual::IsEmitterName(const std::string& name) const
{
    // A runtime is made only from a resource's data, so testing it first makes the use of
    // m_resource valid.
    return m_runtime && name == m_resource->Name();
}

cGameObject& cEmitterVisual::ReferenceObject() const
{
    cGameObject* reference = &m_owner;
    for (int32_t level = 0; level < m_levels && reference->GetParent(); ++level)
        reference = reference->GetParent();
    return *reference;
}

float cEmitterVisual::GetAnimationLength() const
{
    return m_runtime ? m_runtime->timeScale * m_runtime->maxDuration : 0.0f;
}

float cEmitterVisual::GetAnimationTime() const
{
    return m_runtime ? m_runtime->elapsed : 0.0f;
}

void cEmitterVisual::PlayAnimation(const std::string& name)
{
    if (!IsEmitterName(name))
        return;
    m_runtime->active = true;
    // Otherwise a later ResumeAnimation could act on a pause from before this restart.
    m_pausedActive = false;
    for (auto& state : m_runtime->states)
        state->time = 0;
}

void cEmitterVisual::SetAnimationOption(const std::string& name, int32_t value)
{
    if (IsEmitterName(name))
        m_runtime->looping = value != 0;
}

void cEmitterVisual::PauseAnimation()
{
    if (!m_runtime)
        return;
    // A second pause finds the runtime already inactive; keeping the earlier value lets one resume
    // still start it.
    m_pausedActive = m_pausedActive || m_runtime->active;
    m_runtime->active = false;
}

void cEmitterVisual::ResumeAnimation()
{
    if (m_runtime && m_pausedActive)
        m_runtime->active = true;
    m_pausedActive = false;
}

bool cEmitterVisual::IsPlaying() const
{
    return m_runtime && m_runtime->active;
}

bool cEmitterVisual::IsAnimationPlaying(const std::string& name) const
{
    return IsPlaying() && IsEmitterName(name);
}

bool cEmitterVisual::IsCurrentAnimation(const std::string& name) const
{
    return IsEmitterName(name);
}

const std::string& cEmitterVisual::GetAnimationName() const
{
    return m_runtime ? m_resource->Name() : cVisual::GetAnimationName();
}

bool cEmitterVisual::IsLooping() const
{
    return m_runtime && m_runtime->looping;
}

void cEmitterVisual::SetAnimSpeed(const std::string& name, float length)
{
    // An emitter without duration has nothing to stretch.
    if (IsEmitterName(name) && m_runtime->maxDuration > 0.0f)
        m_runtime->timeScale = length / m_runtime->maxDuration;
}

void cEmitterVisual::Update(float dt)
{
    if (!m_skipUpdate && m_runtime) {
        const cMatrix4& world = m_owner.Transform().GetWorldMatrix();
        if (m_simOverParent) {
            cMatrix4 relative;
            // Leaves the owner's place as seen from the ancestor: with the ancestor at x = 100 and
            // the owner at x = 130, both unrotated and unscaled, x becomes 30. With 0 levels the
            // reference is the owner itself, and the position is the origin.
            world.MultiplyTo(relative, ReferenceObject().Transform().GetInverseWorldMatrix());
            m_runtime->position = relative.GetTranslation();
        } else
            m_runtime->position = world.GetTranslation();
        m_runtime->Update(dt, m_owner.Transform().GetWorldColor());
    }
    m_skipUpdate = false;
}

void cEmitterVisual::Render()
{
    cGraphicsBase* graphics = GetGraphics();
    if (!m_runtime || !m_runtime->active || !graphics)
        return;
    // Outside parent mode the positions are already in world space, so the identity matrix is
    // used.
    graphics->SetWorldTransform(m_simOverParent ? ReferenceObject().Transform().GetWorldMatrix() : m_drawMatrix);
    m_runtime->Draw();
}
