// "camera_screen": a window onto a sub-scene. Its subtree is drawn only by the
// object itself: into a picture shown through its sprite ("use_rt", the default),
// or straight into the screen rectangle of its box. A child "camera" of type
// "camera_ex" gets the box's aspect, and in direct drawing its projection is
// squeezed into the box's rectangle.
#pragma once

#include "framework/EmbeddedVisual.h"
#include "framework/GameObject.h"
#include "framework/SpriteVisual.h"

class cGameCameraEx;

class cGameScreenCamera : public cGameObject
{
public:
    static constexpr size_t kReservedItems = 30000;

    cGameScreenCamera(const std::string& name, cGameObject* parent);

    void OnLoaded() override;
    const char* TypeName() const override { return "camera_screen"; }
    void Update(float dt) override;
    void CollectRenderItems(cRenderList& list, const cCamera*& camera) override;
    void Render() override;

    cSpriteVisual& Sprite() { return m_sprite.Visual(); }
    cGameCameraEx* GetScreenCamera() const { return m_screenCamera; }

private:
    void RenderToTarget();
    void RenderDirect();
    void DrawOwnSubtree(const cCamera* camera);
    // Writes the box's aspect to the screen camera; false for a box without height.
    bool SetScreenCameraAspect(const cBoundingBox& box);

    cEmbeddedVisual<cSpriteVisual> m_sprite{*this};
    cRenderList m_items;
    int32_t m_pendingTargets = 0;
    bool m_collectingOwnList = false;
    bool m_useRenderTarget = true;
    cGameCameraEx* m_screenCamera = nullptr;
};
