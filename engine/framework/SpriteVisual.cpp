/*
 * Draws a sprite's image from a captured render target and plays the animations of its model part.
 * A capture runs from BeginCapture, which switches target and viewport, to EndCapture or
 * ShowTarget, which switch the target back and leave viewport, camera and drawing to DrawImage.
 * The image goes onto the bound part when its material has a layer, otherwise onto a screen quad
 * with the sprite's own material. The animation methods go to the part's controller and do
 * nothing, or give zero or false, without one. Free functions split an object's tint and unwind or
 * refill the render target stack.
 */
#include "framework/SpriteVisual.h"

#include "framework/GameObject.h"
#include "framework/PropertyBinding.h"
#include "framework/SceneManager.h"
#include "graphics/DirectXGraphics.h"
#include "graphics/DirectXTexture.h"
#include "graphics/GraphicsSwitchScope.h"
#include "graphics/ScreenQuad.h"
#include "graphics/camera/Camera.h"
#include "graphics/effect/ShaderEffectResource.h"
#include "graphics/material/Material.h"

#include <algorithm>

namespace {

cMaterial* FirstMaterialOf(const cMeshInstance& part)
{
    return part.GetSlots().empty() ? nullptr : part.GetSlots()[0].GetPass().get();
}

void ReapplyCamera(cGraphicsBase& graphics)
{
    if (const cCamera* camera = graphics.GetCurrentCamera())
        camera->Apply();
}

} // namespace

// The material DrawImage falls back on. Its first layer is used there unchecked, so it must be
// given a layer here although there is no texture yet.
cSpriteVisual::cSpriteVisual() : m_material(new cMaterial)
{
    m_material->CreateFromTexture(nullptr);
    cEffectHandle effect;
    effect.SetByName("default");
    m_material->SetEffect(effect.Get());
}

cSpriteVisual::~cSpriteVisual() = default;

float cSpriteVisual::GetAnimationLength() const
{
    const cAnimationController* controller = m_part.GetController();
    return controller ? controller->GetLength(controller->GetCurrentName(), controller->GetCurrentClip().duration)
                      : 0.0f;
}

float cSpriteVisual::GetAnimationTime() const
{
    const cAnimationController* controller = m_part.GetController();
    return controller ? controller->GetTime() : 0.0f;
}

void cSpriteVisual::PlayAnimation(const std::string& name)
{
    cAnimationController* controller = m_part.GetController();
    if (!controller)
        return;
    cAnimationPlayParams request;
    request.name = name;
    controller->Play(0, request);
    // Set after Play, so that the time applies to the animation just requested.
    controller->SetTime(0.0f);
}

void cSpriteVisual::SetAnimationOption(const std::string& name, int32_t value)
{
    if (cAnimationController* controller = m_part.GetController())
        controller->SetLoopOption(name, value != 0);
}

void cSpriteVisual::SetAnimationTime(float time)
{
    if (cAnimationController* controller = m_part.GetController())
        controller->SetTime(time);
}

void cSpriteVisual::PauseAnimation()
{
    if (cAnimationController* controller = m_part.GetController())
        controller->Stop(0);
}

bool cSpriteVisual::IsPlaying() const
{
    const cAnimationController* controller = m_part.GetController();
    return controller && controller->IsPlaying();
}

bool cSpriteVisual::IsAnimationPlaying(const std::string& name) const
{
    // IsPlaying is true only with a controller, so the second half never follows a null pointer.
    return IsPlaying() && m_part.GetController()->GetCurrentName() == name;
}

void cSpriteVisual::SetAnimSpeed(const std::string& name, float speed)
{
    // The value is passed on as the animation's length, not as a rate.
    if (cAnimationController* controller = m_part.GetController())
        controller->SetLength(name, speed);
}

void cSpriteVisual::SetOwner(cVisualOwner* owner)
{
    cVisual::SetOwner(owner);
    // The handler captures this sprite, so the owner must not call it once the sprite is gone.
    if (owner)
        owner->BindProperty("filter", [this](const std::string& text) { SetFilter(text); });
}

const cBoundingBox& cSpriteVisual::GetBounds() const
{
    return m_part.GetPart() ? m_part.GetPart()->bounds : cVisual::GetBounds();
}

void cSpriteVisual::Update(float dt)
{
    if (cAnimationController* controller = m_part.GetController())
        controller->Update(dt);
}

void cSpriteVisual::UpdateBounds()
{
    // An owner that is no game object has no transform to tell, and without a part the owner keeps
    // the local bounds it had.
    auto* owner = dynamic_cast<cGameObject*>(GetOwner());
    if (owner && m_part.GetPart())
        owner->Transform().SetLocalBounds(m_part.GetPart()->bounds);
}

void cSpriteVisual::SetModel(const std::string& name)
{
    m_part.BindByName(name);
    UpdateBounds();
}

void cSpriteVisual::SetImageViewport(int32_t x, int32_t y, int32_t width, int32_t height, float minZ, float maxZ)
{
    // Negative values become 0 before the cast; -1 would otherwise turn into 4294967295.
    m_imageViewport.X = uint32_t(std::max(x, 0));
    m_imageViewport.Y = uint32_t(std::max(y, 0));
    m_imageViewport.Width = uint32_t(std::max(width, 0));
    m_imageViewport.Height = uint32_t(std::max(height, 0));
    m_imageViewport.MinZ = minZ;
    m_imageViewport.MaxZ = maxZ;
}

void cSpriteVisual::SetFilter(const std::string& text)
{
    // The filter goes to the bound part's material and is not remembered: set before a model is
    // bound, it has no effect. Text other than the three known words selects kind 0.
    cMaterial* material = FirstMaterialOf(m_part);
    if (!material)
        return;
    uint32_t kind = 0;
    if (text == "true" || text == "linear")
        kind = 1;
    else if (text == "anisotropic")
        kind = 2;
    material->SetFilter(kind);
}

void cSpriteVisual::BeginCapture(GfxColor color, cDirectXTexture* target)
{
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    // EndCapture must get the same target as this call: a given texture is set and later unset,
    // while none pushes a target that EndCapture pops.
    if (target)
        graphics->SetRenderTarget(target);
    else
        graphics->PushRenderTarget(nullptr);
    const cDirectXTexture* current = graphics->GetRenderTarget();
    if (current)
        graphics->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, color, 1.0f, 0);
    if (HasImageViewport()) {
        // DrawImage puts this viewport back. There is one saved viewport per sprite, so captures
        // of the same sprite with an image viewport must not nest.
        m_savedViewport = graphics->GetLastViewport();
        sGfxViewport viewport = m_imageViewport;
        if (current) {
            // Keeps the size within the target: a width of 800 on a texture 512 wide becomes 512.
            viewport.Width = std::min(viewport.Width, current->GetWidth());
            viewport.Height = std::min(viewport.Height, current->GetHeight());
        }
        graphics->SetViewport(viewport);
    }
    ReapplyCamera(*graphics);
}

void cSpriteVisual::EndCapture(cDirectXTexture* target)
{
    if (!target) {
        ShowTarget();
        return;
    }
    cDirectXGraphics::Instance()->SetRenderTarget(nullptr);
    DrawImage(target);
}

void cSpriteVisual::ShowTarget()
{
    if (cDirectXTexture* texture = cDirectXGraphics::Instance()->PopRenderTarget())
        DrawImage(texture);
}

void cSpriteVisual::ShowTargetWith(const cCamera* camera)
{
    cGraphicsBase* graphics = GetGraphics();
    // The camera is applied before the image is drawn because DrawImage reapplies whichever camera
    // is current.
    if (camera && graphics->GetCurrentCamera() != camera)
        camera->Apply();
    // Lasts to the end of the method, so depth already in the buffer cannot hide the image.
    const cDepthTestScope noDepthTest(*graphics, false);
    EndCapture(nullptr);
}

void cSpriteVisual::DrawImage(cDirectXTexture* texture)
{
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    // Remembered because an image viewport replaces the content size for this draw only; the last
    // step puts it back for the texture's next user.
    const uint32_t contentWidth = texture->GetContentWidth(), contentHeight = texture->GetContentHeight();
    const bool viewport = HasImageViewport();
    if (viewport) {
        graphics->SetViewport(m_savedViewport);
        texture->SetContentSize(m_imageViewport.Width, m_imageViewport.Height);
    }
    // Comes after the target and viewport have been switched back, so the camera is applied to the
    // state the image is drawn in.
    ReapplyCamera(*graphics);
    if (const auto* owner = dynamic_cast<const cGameObject*>(GetOwner()))
        graphics->SetWorldTransform(owner->Transform().GetWorldMatrix());

    // The target belongs to the graphics' pool: the layers let go of it after the draw.
    if (cMaterial* material = FirstMaterialOf(m_part); material && !material->Layers().empty()) {
        // The captured texture takes the place of whatever the part's first layer held, and the
        // layer is left empty afterwards, not given its earlier texture back.
        material->Layers()[0].SetTexture(texture);
        m_part.Draw(m_tint.r, m_tint.g, m_tint.b, m_tint.a);
        material->Layers()[0].SetTexture(nullptr);
    } else {
        m_material->Layers()[0].SetTexture(texture);
        // The quad takes no colour of its own, so the tint is set as the current colour; the part
        // above gets it as arguments to Draw.
        graphics->SetCurrentColor(m_tint.r, m_tint.g, m_tint.b, m_tint.a);
        m_material->Apply();
        cScreenQuad::Instance()->Draw(true);
        m_material->Unapply();
        m_material->Layers()[0].SetTexture(nullptr);
    }
    if (viewport)
        texture->SetContentSize(contentWidth, contentHeight);
}

// Hands the object's world colour to the sprite as its tint and gives the object its parent's
// world colour, or white without a parent, as local colour. The first update makes the colours
// current before they are read, and the tint is taken before the local colour changes. The second
// update carries the new colour through the subtree.
void SplitTint(cGameObject& object, cSpriteVisual& sprite)
{
    cSceneManager* manager = cSceneManager::Get();
    if (manager)
        manager->UpdateTransforms(&object);
    const cColor& own = object.Transform().GetWorldColor();
    sprite.SetColor(own.r, own.g, own.b, own.a);
    const cGameObject* parent = object.GetParent();
    object.Transform().SetLocalColor(parent ? parent->Transform().GetWorldColor() : cColor(1, 1, 1, 1));
    if (manager)
        manager->UpdateTransforms(&object);
}

int32_t PopTargetsSince(size_t depth)
{
    cGraphicsBase* graphics = GetGraphics();
    if (!graphics)
        return 0;
    // With a noted depth of 1 and a current depth of 3, two targets are popped and 2 is returned.
    // The signed casts make a stack already below the noted depth give a negative count, which
    // pops nothing.
    const int32_t count = int32_t(graphics->GetRenderTargetDepth()) - int32_t(depth);
    for (int32_t i = 0; i < count; ++i)
        graphics->PopRenderTarget();
    return count;
}

// Can take the count from PopTargetsSince to bring the stack back to its height, though with newly
// cleared targets, not the earlier pictures. A count of zero or less pushes nothing. Only colour
// is cleared here, while BeginCapture clears depth and stencil too.
void PushClearedTargets(int32_t count, GfxColor color)
{
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    for (int32_t i = 0; i < count; ++i) {
        graphics->PushRenderTarget(nullptr);
        graphics->Clear(D3DCLEAR_TARGET, color, 1.0f, 0);
    }
}
