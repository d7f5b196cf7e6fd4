// The quads of full-screen passes: the unit square and the design rectangle,
// both with texture coordinates that put v = 0 at the top edge (y up).
#pragma once

#include "core/Singleton.h"
#include "graphics/DirectXVertexBuffer.h"

class cScreenQuad : public SingletoneBase, public cSingleton<cScreenQuad>
{
public:
    static constexpr int32_t kFvf = D3DFVF_XYZ | D3DFVF_TEX1;

    cScreenQuad();

    // Draws with depth testing off (restored afterwards); the draw is counted.
    void Draw(bool designQuad);

private:
    cDirectXVertexBuffer m_unitQuad;
    cDirectXVertexBuffer m_designQuad;
};
