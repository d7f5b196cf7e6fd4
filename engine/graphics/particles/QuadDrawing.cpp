#include "graphics/particles/QuadDrawing.h"

#include "graphics/DirectXGraphics.h"
#include "graphics/TextureStageDesc.h"

#include <algorithm>

void DrawBoundQuads(cGraphicsBase& graphics, uint32_t quadCount)
{
    cDirectXGraphics::Instance()->GetQuadIndexBuffer().Bind();
    const bool depthTest = graphics.GetDepthTest();
    graphics.SetDepthTest(false);
    for (uint32_t first = 0; first < quadCount; first += kQuadsPerDraw) {
        const uint32_t quads = std::min(kQuadsPerDraw, quadCount - first);
        graphics.DrawIndexedPrimitive(quads * 4, quads * 2, 0, int32_t(first * 4));
    }
    graphics.SetDepthTest(depthTest);
}

cTextureStageDesc TextureTimesDiffuse()
{
    cTextureStageDesc stage;
    stage.colorOp = stage.alphaOp = D3DTOP_MODULATE;
    stage.colorArg1 = stage.alphaArg1 = D3DTA_TEXTURE;
    stage.colorArg2 = stage.alphaArg2 = D3DTA_DIFFUSE;
    return stage;
}
