// The model visual that an object type carries as its own visual (geometry, buttons,
// check boxes, sliders, clip rectangles), made with the scene's material-loading
// setting.
#pragma once

#include "framework/EmbeddedVisual.h"
#include "framework/ModelVisual.h"

class cEmbeddedModelVisual : public cEmbeddedVisual<cModelVisual>
{
public:
    explicit cEmbeddedModelVisual(cGameObject& owner);
};
