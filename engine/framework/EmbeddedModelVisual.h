// The model visual that an object type carries as its own visual (geometry, buttons,
// check boxes, sliders, clip rectangles). Made with the scene's material-loading
// setting; taken off the object before it is destroyed, since members go before the
// object's own destructor runs.
#pragma once

#include "framework/ModelVisual.h"

class cGameObject;

class cEmbeddedModelVisual
{
public:
    explicit cEmbeddedModelVisual(cGameObject& owner);
    ~cEmbeddedModelVisual();
    cEmbeddedModelVisual(const cEmbeddedModelVisual&) = delete;
    cEmbeddedModelVisual& operator=(const cEmbeddedModelVisual&) = delete;

    cModelVisual& Visual() { return m_visual; }

private:
    cGameObject& m_owner;
    cModelVisual m_visual;
};
