/*
 * Clears the depth buffer when rendered, if a graphics object exists.
 */
#include "framework/ClearZVisual.h"

#include "graphics/GraphicsBase.h"

void cClearZVisual::Render()
{
    if (cGraphicsBase* graphics = GetGraphics())
        graphics->ClearDepth();
}
