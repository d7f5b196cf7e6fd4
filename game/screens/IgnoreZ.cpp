/*
 * Holds the depth test off just while the base class draws.
 */
#include "screens/IgnoreZ.h"

#include "graphics/DirectXGraphics.h"
#include "graphics/GraphicsSwitchScope.h"

void cIgnoreZ::Render()
{
    cDepthTestScope depthOff(*cDirectXGraphics::Instance(), false);
    cGameGeometry::Render();
}
