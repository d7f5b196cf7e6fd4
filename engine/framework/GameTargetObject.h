// "target_object": draws the mergeable models of its subtree from one shared
// vertex and index buffer in its own space (see cTargetGeometry); the rest of
// its subtree draws as usual, in the sorted order.
#pragma once

#include "framework/GameObject.h"
#include "framework/TargetGeometry.h"

class cGameTargetObject : public cGameObject
{
public:
    cGameTargetObject(const std::string& name, cGameObject* parent);

    // Reads the property "texture" and sets the geometry up.
    void OnLoaded() override;
    const char* TypeName() const override { return "target_object"; }
    void Render() override;
    void CollectRenderItems(cRenderList& list, const cCamera*& camera) override;
    virtual void SetTexture(int32_t vertexFormat, const std::string& textureName);

    cTargetGeometry& Geometry() { return m_geometry; }

private:
    cTargetGeometry m_geometry;
    cRenderList m_items;
    bool m_initialised = false;
};
