/*
 * Draws any number of quads by splitting them into chunks that the shared index buffer can
 * address.
 */
#include "graphics/particles/QuadDrawing.h"

#include "graphics/DirectXGraphics.h"
#include "graphics/GraphicsSwitchScope.h"

#include <algorithm>

void DrawBoundQuads(cGraphicsBase& graphics, uint32_t quadCount)
{
    cDirectXGraphics::Instance()->GetQuadIndexBuffer().Bind();
    const cDepthTestScope noDepthTest(graphics, false);
    for (uint32_t first = 0; first < quadCount; first += kQuadsPerDraw) {
        // For 20000 quads the second pass draws 3616, starting at base vertex 65536.
        const uint32_t quads = std::min(kQuadsPerDraw, quadCount - first);
        graphics.DrawIndexedPrimitive(quads * 4, quads * 2, 0, int32_t(first * 4));
    }
}
