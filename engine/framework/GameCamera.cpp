/*
 * Drives scene cameras from bound properties. Writing a lens setting stores the value and raises a
 * flag; the projection is rebuilt later, in the update or, for the extended camera, also at
 * collection if that comes first. The view is built separately from the offset and the object's
 * matrix, after the base update has run. At collection a camera puts itself into the pointer
 * handed along the tree.
 */
#include "framework/GameCamera.h"

#include "framework/MatrixText.h"
#include "framework/PropertyBinding.h"
#include "framework/SceneManager.h"
#include "graphics/DirectXGraphics.h"
#include "input/InputManager.h"


namespace {

// The matrix in its twelve-number text form.
class cMatrixBinder : public cPropertyBinder
{
public:
    explicit cMatrixBinder(cMatrix4* matrix) : m_matrix(matrix) {}

    void SetValue(const void* raw) override { *m_matrix = *static_cast<const cMatrix4*>(raw); }
    bool FromString(const std::string& text) override
    {
        *m_matrix = ParseMatrix12(text);
        return true;
    }
    void GetValue(void* raw) const override { *static_cast<cMatrix4*>(raw) = *m_matrix; }
    void ToString(std::string& text) const override { text = FormatMatrix12(*m_matrix); }

private:
    // Not owned: it points into the camera object, which must outlive the binder's use.
    cMatrix4* m_matrix;
};

// right / bottom of the design rectangle; the fallback while there is no graphics
// object or its rectangle has no height.
float DesignAspect(float fallback)
{
    if (!cDirectXGraphics::Exists())
        return fallback;
    const sGfxRect& design = cDirectXGraphics::Instance()->GetDesignRect();
    const auto right = static_cast<uint32_t>(design.right);
    const auto bottom = static_cast<uint32_t>(design.bottom);
    // A 1024 by 768 rectangle gives 1.333; dividing the integers would give 1.
    return bottom == 0 ? fallback : float(right) / float(bottom);
}

const cCamera* DefaultCamera()
{
    cSceneManager* manager = cSceneManager::Get();
    cGameCamera* camera = manager ? manager->GetDefaultCamera() : nullptr;
    return camera ? &camera->Camera() : nullptr;
}

} // namespace

cGameCamera::cGameCamera(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
{
    // The four float settings share this: several writes before an update cost one rebuild of the
    // projection.
    auto setting = [this](float* field) {
        return new cFloatCallbackBinder(nullptr, [this, field](const float& value) {
            *field = value;
            m_settingsChanged = true;
        });
    };
    BindTypedBinder(this, "fov", setting(&m_fov));
    BindTypedBinder(this, "znear", setting(&m_znear));
    BindTypedBinder(this, "zfar", setting(&m_zfar));
    BindTypedBinder(this, "aspect", setting(&m_aspect));
    BindTypedBinder(this, "ortho", new cBoolCallbackBinder(nullptr, [this](const bool& value) {
                        m_ortho = value;
                        m_settingsChanged = true;
                    }));
    // Goes straight to the camera and raises no flag, as the projection does not depend on it.
    BindTypedBinder(this, "zenable", new cBoolCallbackBinder(nullptr, [this](const bool& value) {
                        m_camera.SetDepthOverride(true, value);
                    }));
    BindTypedBinder(this, "offset", new cMatrixBinder(&m_offset));
    // A camera whose settings are never written still draws: with the defaults.
    m_camera.SetPerspective(m_fov, DesignAspect(m_aspect), m_znear, m_zfar);
}

void cGameCamera::OnLoaded()
{
    // From the topmost ancestor rather than the scene's root: the same when attached,
    // and no walk over the live tree when built detached on the loading thread.
    cGameObject* top = this;
    while (top->GetParent())
        top = top->GetParent();
    // Must come before the view is built, which reads the matrices refreshed here.
    top->UpdateTransforms(true, true);
    UpdateView();
    MoveInParent(true);
}

void cGameCamera::PreInput()
{
    if (!mouseRayEnabled)
        return;
    const cInputManager* input = cInputManager::Instance();
    const cRay ray = m_camera.GetPickRay(input->GetCursorX(), input->GetCursorY());
    if (cSceneManager* manager = cSceneManager::Get())
        manager->SetMouseRay(ray.origin, ray.direction);
}

void cGameCamera::CollectRenderItems(cRenderList& list, const cCamera*& camera)
{
    // Set before the base call so that the children get it, and left set on return: the reference
    // is the caller's pointer, which is how later siblings get it too.
    camera = &m_camera;
    cGameObject::CollectRenderItems(list, camera);
}

void cGameCamera::Update(float dt)
{
    const cMotionPlayer* player = Motion().GetPlayer();
    // Asked before the base update, during which the motion may end: its last step still reaches
    // the view.
    const bool moving = player && player->IsPlaying();
    cGameObject::Update(dt);
    const bool changed = TakeSettingsChanged();
    if (changed)
        ApplyProjection(DesignAspect(m_aspect));
    if (changed || moving)
        UpdateView();
}

bool cGameCamera::TakeSettingsChanged()
{
    const bool changed = m_settingsChanged;
    m_settingsChanged = false;
    return changed;
}

void cGameCamera::ApplyProjection(float aspect)
{
    if (m_ortho) {
        // The default camera cannot copy itself; then, or without a default camera, the projection
        // stays as it was.
        if (const cCamera* source = DefaultCamera(); source && source != &m_camera)
            m_camera.CopyFrom(*source);
        return;
    }
    m_camera.SetPerspective(m_fov, aspect, m_znear, m_zfar);
}

void cGameCamera::UpdateView()
{
    cMatrix4 transform;
    // The offset stands on the left and so applies first, in the object's own axes: 5 along z on
    // an object turned a quarter about y ends up along x.
    m_offset.MultiplyTo(transform, m_useWorldMatrix ? Transform().GetWorldMatrix() : Transform().GetLocalMatrix());
    m_camera.SetTransform(transform);
}

// ---- camera_ex ----

cGameCameraEx::cGameCameraEx(const std::string& name, cGameObject* parent) : cGameCamera(name, parent)
{
    m_useWorldMatrix = true;
}

void cGameCameraEx::ApplySettings()
{
    // Called to lower the flag, so that the update and the collection of one frame do not both
    // rebuild.
    TakeSettingsChanged();
    ApplyProjection(GetAspect());
    if (IsOrtho())
        return;
    cMatrix4 projection;
    // The projection was set afresh just above, so the extra matrix enters once however often this
    // runs: a scale of 2 stays 2 and does not grow to 4.
    Camera().GetProjection().MultiplyTo(projection, extraProjection);
    Camera().SetProjection(projection);
}

void cGameCameraEx::Update(float dt)
{
    // Skips cGameCamera::Update on purpose: it would take the flag and build the projection with
    // the design aspect and without the extra matrix.
    cGameObject::Update(dt);
    if (HasSettingsChanged())
        ApplySettings();
    UpdateView();
}

void cGameCameraEx::CollectRenderItems(cRenderList& list, const cCamera*& camera)
{
    // Catches settings written after this frame's update, so that they already show in this
    // drawing.
    if (HasSettingsChanged())
        ApplySettings();
    cGameCamera::CollectRenderItems(list, camera);
}
