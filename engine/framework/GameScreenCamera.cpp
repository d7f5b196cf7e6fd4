/*
 * Draws a sub-scene through the box of its object, either into a picture or straight onto the
 * screen. To the outer scene the object is a single render item; when that item is drawn, the
 * object collects its children into a list of its own and draws them at once. A shared flag tells
 * these two collecting passes apart. Depth is cleared before and after the subtree, so that it and
 * the scene outside don't hide each other.
 */
#include "framework/GameScreenCamera.h"

#include "core/StringHelpers.h"
#include "framework/GameCamera.h"
#include "framework/PropertyBinding.h"
#include "framework/SceneManager.h"
#include "graphics/DirectXGraphics.h"

#include <algorithm>
#include <cmath>

namespace {

// The point through the matrix, divided by w, with x and y mapped from -1..1 to 0..1.
cVector3 ToUnitSquare(const cVector3& point, const cMatrix4& m)
{
    // With clip x 1 and w 2, x becomes 0.5 and then 0.75; z is divided but not remapped. A w of 0
    // is taken as 1 to avoid dividing by zero.
    cVector4 p(point.x, point.y, point.z, 1.0f);
    TransformVector4(p, p, m);
    const float w = p.w != 0.0f ? p.w : 1.0f;
    return {p.x / w * 0.5f + 0.5f, p.y / w * 0.5f + 0.5f, p.z / w};
}

} // namespace

cGameScreenCamera::cGameScreenCamera(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
{
    m_items.reserve(kReservedItems);
    BindNamedProperty(this, "use_rt", &m_useRenderTarget);
}

void cGameScreenCamera::OnLoaded()
{
    // The type name is compared before the cast, so a child "camera" of another type leaves the
    // pointer null and drawing skips the fitting.
    cGameObject* child = FindChild("camera");
    m_screenCamera = child && std::string(child->TypeName()) == "camera_ex" ? static_cast<cGameCameraEx*>(child)
                                                                           : nullptr;
    if (m_screenCamera)
        m_screenCamera->mouseRayEnabled = false;
}

void cGameScreenCamera::Update(float dt)
{
    cGraphicsBase* graphics = GetGraphics();
    // The depth is taken before the children update, so that only targets pushed during their
    // update are counted for RenderToTarget.
    const size_t depth = graphics ? graphics->GetRenderTargetDepth() : 0;
    cGameObject::Update(dt);
    SplitTint(*this, Sprite());
    m_pendingTargets = PopTargetsSince(depth);
}

void cGameScreenCamera::CollectRenderItems(cRenderList& list, const cCamera*& camera)
{
    // Outside DrawOwnSubtree only the object itself is listed; adding the children here too would
    // draw them twice.
    if (!m_collectingOwnList) {
        AddRenderItem(list, camera, 0);
        return;
    }
    for (cGameObject* child : GetChildren())
        if (child->IsVisible())
            child->CollectRenderItems(list, camera);
}

void cGameScreenCamera::Render()
{
    if (m_useRenderTarget)
        RenderToTarget();
    else
        RenderDirect();
}

void cGameScreenCamera::DrawOwnSubtree(const cCamera* camera)
{
    m_items.clear();
    m_collectingOwnList = true;
    if (cSceneManager* manager = cSceneManager::Get())
        manager->DrawSubtree(this, m_items, camera);
    m_collectingOwnList = false;
}

bool cGameScreenCamera::SetScreenCameraAspect(const cBoundingBox& box)
{
    const float height = box.max.y - box.min.y;
    // A box without height has no aspect: the camera is left as it is.
    if (!(height > 0.0f))
        return false;
    const float aspect = (box.max.x - box.min.x) / height;
    m_screenCamera->SetPropertyByName("aspect", FloatToString(aspect));
    return true;
}

void cGameScreenCamera::RenderToTarget()
{
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    PushClearedTargets(m_pendingTargets, 0);
    graphics->SetScissorTest(false);
    const cCamera* camera = graphics->GetCurrentCamera();
    const cBoundingBox& box = Transform().GetLocalBounds();
    if (m_screenCamera && camera && SetScreenCameraAspect(box)) {
        // Takes the local box to clip space: world, then view, then projection. Only the edge at
        // min y is measured: running level from 0.25 to 0.75 across a viewport 1280 wide, it gives
        // a picture 640 wide, and 320 high at aspect 2.
        cMatrix4 toClip;
        Transform().GetWorldMatrix().MultiplyTo(toClip, camera->GetView());
        toClip.Multiply(camera->GetProjection());
        const cVector3 a = ToUnitSquare({box.min.x, box.min.y, box.min.z}, toClip);
        const cVector3 b = ToUnitSquare({box.max.x, box.min.y, box.min.z}, toClip);
        const float d = std::hypot(b.x - a.x, b.y - a.y);
        // The height can't be 0 here, because SetScreenCameraAspect has refused such a box.
        const float aspect = (box.max.x - box.min.x) / (box.max.y - box.min.y);
        const int32_t width = int32_t(d * float(graphics->GetLastViewport().Width));
        Sprite().SetImageViewport(0, 0, width, int32_t(float(width) / aspect), 0.0f, 1.0f);
    }
    Sprite().BeginCapture(0, nullptr);
    graphics->ClearDepth();
    DrawOwnSubtree(camera);
    graphics->ClearDepth();
    Sprite().ShowTargetWith(camera);
}

void cGameScreenCamera::RenderDirect()
{
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    const cCamera* camera = graphics->GetCurrentCamera();
    const sGfxViewport viewport = graphics->GetLastViewport();
    const bool adjusted = m_screenCamera && camera;
    cCamera saved;
    if (adjusted) {
        saved.CopyFrom(m_screenCamera->Camera());
        Transform().UpdateWorldBounds();
        const cBoundingBox& box = Transform().GetWorldBounds();
        if (SetScreenCameraAspect(box)) {
            cMatrix4 toClip;
            camera->GetView().MultiplyTo(toClip, camera->GetProjection());
            const float w = float(viewport.Width), h = float(viewport.Height);
            const cVector3 lo = ToUnitSquare(box.min, toClip), hi = ToUnitSquare(box.max, toClip);
            const int32_t x0 = int32_t(w * lo.x), x1 = int32_t(w * hi.x);
            // y runs downwards on the screen.
            const int32_t top = int32_t(h * (1.0f - hi.y)), bottom = int32_t(h * (1.0f - lo.y));
            // Scales and shifts clip space onto the box's rectangle. In a viewport 1000 wide, x0
            // 500 and x1 1000 give scale 0.5 and shift 0.5, so -1..1 lands on 0..1, the right
            // half.
            cMatrix4 squeeze = cMatrix4::Identity;
            squeeze.m[0][0] = float(x1 - x0) / w;
            squeeze.m[1][1] = float(bottom - top) / h;
            const float cx = float(x0 + x1) / 2.0f / w, cy = float(top + bottom) / 2.0f / h;
            squeeze.m[3][0] = 2.0f * cx - 1.0f;
            squeeze.m[3][1] = 1.0f - 2.0f * cy;
            m_screenCamera->extraProjection = squeeze;
            m_screenCamera->ApplySettings();
            sGfxRect rect;
            // Only the scissor is clamped; the squeeze keeps the full rectangle, so a box partly
            // off the screen is cut rather than distorted.
            rect.left = std::clamp(x0, 0, int32_t(w));
            rect.top = std::clamp(top, 0, int32_t(h));
            rect.right = std::clamp(x1, 0, int32_t(w));
            rect.bottom = std::clamp(bottom, 0, int32_t(h));
            m_screenCamera->Camera().SetScissorRect(true, rect);
        }
    }
    graphics->ClearDepth();
    DrawOwnSubtree(camera);
    graphics->ClearDepth();
    if (adjusted) {
        m_screenCamera->Camera().CopyFrom(saved);
        m_screenCamera->extraProjection = cMatrix4::Identity;
        graphics->SetScissorTest(false);
    }
    // Drawing the subtree may have changed the viewport or the current camera; the items after
    // this one need the outer ones.
    graphics->SetViewport(viewport);
    if (camera && graphics->GetCurrentCamera() != camera)
        camera->Apply();
}
