// "geometry": an object drawn by a model, merged by target objects, and the base of
// the buildings. It adds a render item of its own only when its model has a mesh
// part to draw (or still has to be restored); its children are collected anyway.
#pragma once

#include "framework/EmbeddedModelVisual.h"
#include "framework/GameObject.h"

class cGameGeometry : public cGameObject
{
public:
    cGameGeometry(const std::string& name, cGameObject* parent);

    const char* TypeName() const override { return "geometry"; }
    void CollectRenderItems(cRenderList& list, const cCamera*& camera) override;

private:
    cEmbeddedModelVisual m_model{*this};
};
