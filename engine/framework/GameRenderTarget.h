// "render_target": while its sprite's animation plays (or always, with "force"),
// its subtree is drawn into an off-screen picture that is then shown through the
// sprite, so the subtree can be tinted, faded and animated as one image. The
// subtree is tinted by the parent's colour and the picture by the object's own.
#pragma once

#include "framework/EmbeddedVisual.h"
#include "framework/GameObject.h"
#include "framework/SpriteVisual.h"
#include "graphics/camera/Camera.h"

class cGameRenderTarget : public cGameObject
{
public:
    static constexpr size_t kReservedItems = 30000;

    cGameRenderTarget(const std::string& name, cGameObject* parent);

    const char* TypeName() const override { return "render_target"; }
    void Update(float dt) override;
    void CollectRenderItems(cRenderList& list, const cCamera*& camera) override;
    void Render() override;
    void RenderToTarget();

    // Drawing through the picture: the sprite's animation plays, or force is set.
    bool IsActive() const { return m_sprite.Visual().IsPlaying() || m_force; }
    cSpriteVisual& Sprite() { return m_sprite.Visual(); }

private:
    cEmbeddedVisual<cSpriteVisual> m_sprite{*this};
    cRenderList m_items;
    int32_t m_pendingTargets = 0;
    bool m_force = false;
    bool m_drawing = false;
    bool m_autoSize = false;
    bool m_clearZ = false;
    uint32_t m_fillColor = 0;
    // Kept for descriptions that set it up; the drawing uses the current camera.
    cCamera m_camera;
};
