// "clip_rect": everything below it is drawn clipped to the screen rectangle of its
// world box, through a child camera (its first child, of its own name) rebuilt from
// the current camera at every collection. The rectangle itself is never drawn.
#pragma once

#include "framework/EmbeddedModelVisual.h"
#include "framework/GameObject.h"

class cGameCamera;

class cGameClipRect : public cGameObject
{
public:
    cGameClipRect(const std::string& name, cGameObject* parent);

    const char* TypeName() const override { return "clip_rect"; }
    void Render() override {}
    // The given camera is current again afterwards.
    void CollectRenderItems(cRenderList& list, const cCamera*& camera) override;

    cGameCamera* GetClipCamera() const { return m_camera; }

private:
    cEmbeddedModelVisual m_model{*this};
    // Deleted with the children.
    cGameCamera* m_camera;
};
