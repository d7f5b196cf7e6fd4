// "scene_light": a point light of the scene, placed where the object is. The
// light shines while the object is collected for drawing; a hidden light (or
// one outside the drawn subtree) is switched off by the scene manager.
#pragma once

#include "framework/GameObject.h"

struct SceneLightEntry;

class cGameLight : public cGameObject
{
public:
    cGameLight(const std::string& name, cGameObject* parent);
    ~cGameLight() override;

    const char* TypeName() const override { return "scene_light"; }
    void CollectRenderItems(cRenderList& list, const cCamera*& camera) override;
    void SetDiffuse(float r, float g, float b);

    // None once the scene manager is gone.
    SceneLightEntry* Entry() const { return m_entry; }

private:
    SceneLightEntry* m_entry = nullptr;
};
