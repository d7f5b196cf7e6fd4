/*
 * Builds two quads once and draws either through the shared quad index buffer. The design
 * rectangle is read only in the constructor, so a later change to it does not reach the quad.
 */
#include "graphics/ScreenQuad.h"

#include "graphics/DirectXGraphics.h"
#include "graphics/GraphicsSwitchScope.h"

namespace {

// The field order must match kFvf: position first, then one pair of texture coordinates.
struct sQuadVertex
{
    float x, y, z, u, v;
};

}  // namespace

cScreenQuad::cScreenQuad() : m_unitQuad(kFvf), m_designQuad(kFvf)
{
    const sQuadVertex unit[4] = {{0, 0, 0, 0, 1}, {0, 1, 0, 0, 0}, {1, 1, 0, 1, 0}, {1, 0, 0, 1, 1}};
    m_unitQuad.Assign(unit, 4);
    const sGfxRect& design = cDirectXGraphics::Instance()->GetDesignRect();
    const float right = float(design.right), bottom = float(design.bottom);
    const sQuadVertex quad[4] = {{0, 0, 0, 0, 1}, {0, bottom, 0, 0, 0}, {right, bottom, 0, 1, 0}, {right, 0, 0, 1, 1}};
    m_designQuad.Assign(quad, 4);
}

void cScreenQuad::Draw(bool designQuad)
{
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    (designQuad ? m_designQuad : m_unitQuad).Bind();
    graphics->GetQuadIndexBuffer().Bind();
    const cDepthTestScope noDepthTest(*graphics, false);
    graphics->DrawIndexedPrimitive(4, 2, 0);
}
