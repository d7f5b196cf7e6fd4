/*
 * Ties one mesh part to a game object. Properties reach the mesh through SetProperty, animation
 * calls go to the part's controller, and Render draws with the object's world matrix and colour.
 * SetModel binds the part first, because blend mode, shader and filter are written to the slots of
 * the bound mesh. The part, its controller and the owning object may each be absent: animation
 * calls without a controller do nothing and the getters fall back to fixed answers.
 */
#include "framework/ModelVisual.h"

#include "framework/GameObject.h"
#include "framework/ObjectIds.h"
#include "framework/SceneManager.h"
#include "graphics/GraphicsBase.h"
#include "graphics/effect/ShaderEffectResource.h"
#include "graphics/material/Material.h"

namespace {

// Lives as long as the program, so that GetAnimationName can return a reference even when there is
// no controller.
const std::string& EmptyName()
{
    static const std::string empty;
    return empty;
}

// The scene manager's answer wins when there is one; the graphics object is asked only without it,
// and with neither the answer is false.
bool ShadersAvailable()
{
    if (const cSceneManager* manager = cSceneManager::Get())
        return manager->AreShadersAvailable();
    const cGraphicsBase* graphics = GetGraphics();
    return graphics && graphics->AreShadersAvailable();
}

} // namespace

cModelVisual::cModelVisual(bool loadMaterialsOnBind) : m_loadMaterialsOnBind(loadMaterialsOnBind) {}

cModelVisual::~cModelVisual()
{
    // The collision shape points at m_mesh, which dies with this visual. It is cleared only while
    // it still follows this mesh, so a shape set from something else since then stays.
    if (m_object && m_object->Transform().CollisionShape().IsFollowing(&m_mesh))
        m_object->Transform().CollisionShape().Clear();
}

bool cModelVisual::SetProperty(int32_t id, const std::string& text)
{
    switch (id) {
    case ID_SHADER:
        SetShader(text);
        return true;
    case ID_FILTER:
        SetFilter(text);
        return true;
    case ID_MODEL:
        SetModel(text);
        return true;
    case ID_INTENSIVE:
        m_intensive = ParseBool(text);
        UpdateBlend();
        return true;
    case ID_ALPHA_BLEND:
        m_alphaBlend = ParseBool(text);
        UpdateBlend();
        return true;
    default:
        return false;
    }
}

void cModelVisual::SetOwner(cVisualOwner* owner)
{
    cVisual::SetOwner(owner);
    // Null when the owner is not a cGameObject; bounds are then not passed on, and drawing uses
    // the identity matrix and white.
    m_object = dynamic_cast<cGameObject*>(owner);
    if (m_object)
        m_object->Transform().CollisionShape().SetFromMeshInstance(&m_mesh);
}

// ---- Animation, through the part's controller ----

float cModelVisual::GetAnimationLength() const
{
    const cAnimationController* c = Controller();
    return c ? c->GetLength(c->GetCurrentName(), c->GetCurrentClip().duration) : 0.0f;
}

float cModelVisual::GetAnimationTime() const
{
    return Controller() ? Controller()->GetTime() : 0.0f;
}

void cModelVisual::PlayAnimation(const std::string& name)
{
    cAnimationController* c = Controller();
    if (!c)
        return;
    // Read before Play, since the looping state that goes in as the second argument is that of the
    // animation being left. The result is set after Play, for the new one.
    const bool loop = c->GetLoopOption(name, c->IsLooping());
    cAnimationPlayParams request;
    request.weight = 1.0f;
    request.name = name;
    request.fadeIn = 0.3f;
    request.fadeOut = 0.3f;
    request.flag = 0;
    c->Play(0, request);
    c->SetLooping(loop);
}

void cModelVisual::ResumeAnimation()
{
    if (cAnimationController* c = Controller(); c && !c->GetCurrentName().empty())
        c->Resume(0);
}

void cModelVisual::SetAnimationOption(const std::string& name, int32_t value)
{
    cAnimationController* c = Controller();
    if (!c)
        return;
    // The option is kept for later plays of that name; the animation that is current now also has
    // to be switched directly.
    c->SetLoopOption(name, value != 0);
    if (c->GetCurrentName() == name)
        c->SetLooping(value != 0);
}

void cModelVisual::SetPlayForward(bool forward)
{
    if (cAnimationController* c = Controller())
        c->SetForward(forward);
}

void cModelVisual::SetAnimationTime(float time)
{
    if (cAnimationController* c = Controller())
        c->SetTime(time);
}

void cModelVisual::SetAnimationPhase(float fraction)
{
    // The fraction is of the current length: 0.25 of a clip of 2 seconds sets the time to 0.5.
    if (cAnimationController* c = Controller())
        c->SetTime(fraction * GetAnimationLength());
}

void cModelVisual::PauseAnimation()
{
    if (cAnimationController* c = Controller())
        c->Stop(0);
}

bool cModelVisual::IsPlaying() const
{
    return Controller() && Controller()->IsPlaying();
}

bool cModelVisual::IsAnimationPlaying(const std::string& name) const
{
    return IsPlaying() && Controller()->GetCurrentName() == name;
}

bool cModelVisual::IsCurrentAnimation(const std::string& name) const
{
    return Controller() && Controller()->GetCurrentName() == name;
}

const std::string& cModelVisual::GetAnimationName() const
{
    return Controller() ? Controller()->GetCurrentName() : EmptyName();
}

bool cModelVisual::IsLooping() const
{
    return Controller() && Controller()->IsLooping();
}

bool cModelVisual::IsPlayingForward() const
{
    // Without a controller the direction counts as forward, unlike the other yes/no questions
    // here, which answer false.
    return !Controller() || Controller()->IsForward();
}

void cModelVisual::SetAnimSpeed(const std::string& name, float speed)
{
    if (cAnimationController* c = Controller())
        c->SetLength(name, speed);
}

// ---- Model, materials and drawing ----

void cModelVisual::SetModel(const std::string& name)
{
    const cSceneManager* manager = cSceneManager::Get();
    // Either the visual's own flag or the scene manager's is enough to load the textures at once.
    const bool loadNow = m_loadMaterialsOnBind || (manager && manager->GetLoadMaterialsOnBind());
    m_mesh.Bind(name, loadNow);
    // Blend and shader follow Bind because they act on the bound mesh's slots. Where shaders are
    // available "default" replaces a shader chosen before, so a "shader" property has to come
    // after "model" to last.
    UpdateBlend();
    if (ShadersAvailable())
        SetShader("default");
    UpdateBounds();
}

void cModelVisual::UpdateBlend()
{
    // "intensive" counts only together with "alpha_blend": with blending off the mode is 0
    // whatever "intensive" says, with both on it is 2, with "alpha_blend" alone 1.
    const int kind = !m_alphaBlend ? 0 : m_intensive ? 2 : 1;
    for (const cMaterialController& slot : m_mesh.GetSlots())
        slot.GetPass()->SetBlendMode(kind);
}

void cModelVisual::SetShader(const std::string& name)
{
    // The slots' handles hold the effect; a mesh without slots leaves it unloaded.
    m_mesh.SetEffect(static_cast<cShaderEffectResource*>(cShaderEffectResource::TypeRegistry().Find(name)));
}

void cModelVisual::SetFilter(const std::string& text)
{
    m_filterMode = text == "true" || text == "linear" ? 1 : text == "anisotropic" ? 2 : 0;
    // With no slots the mode is only remembered in m_filterMode.
    if (!m_mesh.GetSlots().empty())
        m_mesh.GetSlots().front().GetPass()->SetFilter(uint32_t(m_filterMode));
}

void cModelVisual::SetTextureOffset(float u, float v)
{
    m_mesh.SetTextureOffset(u, v);
}

bool cModelVisual::NeedsRestore() const
{
    // Without a bound part there is nothing to restore, so Render and Restore never build
    // materials for an empty mesh.
    return m_mesh.GetPart() && !m_mesh.AreTexturesLoaded();
}

void cModelVisual::Restore()
{
    if (NeedsRestore())
        m_mesh.BuildMaterials();
}

void cModelVisual::UpdateBounds()
{
    if (!m_object)
        return;
    const sGScenePart* part = m_mesh.GetPart();
    // An unbound mesh gives the object a default box, so that the bounds of an earlier model do
    // not linger.
    m_object->Transform().SetLocalBounds(part ? part->bounds : cBoundingBox());
}

void cModelVisual::Render()
{
    if (!m_mesh.GetPart())
        return;
    // Textures not loaded at binding, or gone since, are built here, before the draw that needs
    // them.
    if (NeedsRestore())
        Restore();
    const cTransformNode* node = m_object ? &m_object->Transform() : nullptr;
    if (cGraphicsBase* graphics = GetGraphics())
        graphics->SetWorldTransform(node ? node->GetWorldMatrix() : cMatrix4::Identity);
    const cColor color = node ? node->GetWorldColor() : cColor(1, 1, 1, 1);
    m_mesh.Draw(color.r, color.g, color.b, color.a);
}

void cModelVisual::Update(float dt)
{
    cAnimationController* c = Controller();
    if (!c)
        return;
    // Only a playing animation moves with dt; the branch for one at rest passes 0, which applies
    // the pose without moving its time.
    if (c->IsPlaying())
        c->Update(dt);
    // At rest, a pose lost with the device's buffers is applied again.
    else if (!c->GetCurrentName().empty() && m_mesh.HasPrivateVertices() && m_mesh.RestoreLostVertices())
        c->Update(0.0f);
}
