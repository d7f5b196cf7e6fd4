// A visual that draws nothing but clears the depth buffer at its place in the
// render order, so that what follows is drawn over what came before.
#pragma once

#include "graphics/Visual.h"

class cClearZVisual : public cVisual
{
public:
    void Render() override;
};
