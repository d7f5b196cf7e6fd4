// A visual that draws through a picture: between BeginCapture and EndCapture the
// drawing goes into a render target, whose image is then shown on the bound model
// part (or, without one, on a screen-sized quad), tinted by the sprite's colour.
// The part's animation drives the animation operations; the part itself is never
// drawn by the normal render pass.
#pragma once

#include "graphics/DepthStencilSurface.h"
#include "graphics/Visual.h"
#include "graphics/material/MaterialRef.h"
#include "graphics/model/MeshInstance.h"
#include "math/Color.h"
#include "platform/gfx/GfxTypes.h"

class cCamera;
class cDirectXTexture;
class cGameObject;

class cSpriteVisual : public cVisual
{
public:
    cSpriteVisual();
    ~cSpriteVisual() override;

    float GetAnimationLength() const override;
    float GetAnimationTime() const override;
    // Plays the part's animation of that name from its start.
    void PlayAnimation(const std::string& name) override;
    void SetAnimationOption(const std::string& name, int32_t value) override;
    void SetAnimationTime(float time) override;
    void PauseAnimation() override;
    bool IsPlaying() const override;
    bool IsAnimationPlaying(const std::string& name) const override;
    // The clip's length in seconds, as the model visual takes it.
    void SetAnimSpeed(const std::string& name, float speed) override;
    // Binds "filter" on the owner.
    void SetOwner(cVisualOwner* owner) override;
    const cBoundingBox& GetBounds() const override;
    void Update(float dt) override;
    // The owner's local bounds become the part's.
    void UpdateBounds() override;
    // Binds the model part of that name.
    void SetModel(const std::string& name) override;
    void SetTextureOffset(float u, float v) override { m_part.SetTextureOffset(u, v); }

    // Draws into the target from now on (a pooled screen-sized one, pushed, without).
    void BeginCapture(GfxColor color, cDirectXTexture* target);
    void BeginCaptureNew(GfxColor color) { BeginCapture(color, nullptr); }
    // Back to the previous target, then shows the image.
    void EndCapture(cDirectXTexture* target);
    // Pops the pushed target and shows its image.
    void ShowTarget();
    // After a pushed capture: the camera current again, then the image shown over
    // everything (no depth test).
    void ShowTargetWith(const cCamera* camera);
    void DrawImage(cDirectXTexture* texture);
    void SetColor(float r, float g, float b, float a) { m_tint = {r, g, b, a}; }
    // Width and height 0: the whole target.
    void SetImageViewport(int32_t x, int32_t y, int32_t width, int32_t height, float minZ, float maxZ);
    // "true" or "linear" filter linearly, "anisotropic" anisotropically, anything else not at all.
    void SetFilter(const std::string& text);

    const cMeshInstance& Part() const { return m_part; }

private:
    bool HasImageViewport() const { return m_imageViewport.Width != 0 && m_imageViewport.Height != 0; }

    cMeshInstance m_part;
    cDepthStencilSurface m_depthStencil;
    cColor m_tint{1, 1, 1, 1};
    cMaterialRef m_material;
    sGfxViewport m_imageViewport;
    sGfxViewport m_savedViewport;
};

// Objects drawn through their sprite's picture (render targets, screen cameras):
// the picture takes the object's own colour, the subtree only the parent's.
void SplitTint(cGameObject& object, cSpriteVisual& sprite);
// Pops the render targets pushed since the stack had that depth; how many were popped.
int32_t PopTargetsSince(size_t depth);
// Pushes that many pooled screen-sized targets, each cleared to the colour.
void PushClearedTargets(int32_t count, GfxColor color);
