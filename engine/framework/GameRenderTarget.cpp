/*
 * Draws the visible children into a texture and shows it through the sprite. While active, the
 * object collects as a single item whose Render draws the subtree; while inactive, it collects
 * like a plain object.
 */
#include "framework/GameRenderTarget.h"

#include "framework/MemberBinders.h"
#include "framework/PropertyBinding.h"
#include "framework/SceneManager.h"
#include "graphics/DirectXGraphics.h"

namespace {

constexpr int32_t kRenderTargetSortKey = 5;

} // namespace

cGameRenderTarget::cGameRenderTarget(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
{
    m_items.reserve(kReservedItems);
    SetSortKey(kRenderTargetSortKey);
    BindColorProperty(this, "fill_color", &m_fillColor);
    BindNamedProperty(this, "force", &m_force);
    BindNamedProperty(this, "clear_z", &m_clearZ);
    BindNamedProperty(this, "auto_size", &m_autoSize);
}

void cGameRenderTarget::Update(float dt)
{
    cGraphicsBase* graphics = GetGraphics();
    // Read before the base update, to tell targets pushed during it from those already there:
    // depth 2 before and 4 after means two new ones.
    const size_t depth = graphics ? graphics->GetRenderTargetDepth() : 0;
    cGameObject::Update(dt);
    if (!IsActive())
        return;
    SplitTint(*this, Sprite());
    m_pendingTargets = PopTargetsSince(depth);
}

void cGameRenderTarget::CollectRenderItems(cRenderList& list, const cCamera*& camera)
{
    if (!IsActive()) {
        cGameObject::CollectRenderItems(list, camera);
        return;
    }
    // Reached from within RenderToTarget: the children are collected, not this object, which would
    // otherwise render itself again.
    if (m_drawing) {
        for (cGameObject* child : GetChildren())
            if (child->IsVisible())
                child->CollectRenderItems(list, camera);
        return;
    }
    AddRenderItem(list, camera, 0);
}

void cGameRenderTarget::Render()
{
    if (IsActive())
        RenderToTarget();
}

void cGameRenderTarget::RenderToTarget()
{
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    PushClearedTargets(m_pendingTargets, m_fillColor);
    graphics->SetScissorTest(false);
    // Taken before the capture begins, then used both for the subtree and for showing the result.
    const cCamera* camera = graphics->GetCurrentCamera();
    Sprite().BeginCapture(m_fillColor, nullptr);
    if (m_clearZ)
        graphics->ClearDepth();
    m_items.clear();
    m_drawing = true;
    if (cSceneManager* manager = cSceneManager::Get())
        manager->DrawSubtree(this, m_items, camera);
    m_drawing = false;
    // Depth written by the subtree must not hide what is drawn afterwards.
    if (m_clearZ)
        graphics->ClearDepth();
    Sprite().ShowTargetWith(camera);
}
