// The vertex both particle runtimes write: position, packed ARGB colour and one
// texture coordinate pair (XYZ | DIFFUSE | TEX1), 24 bytes, four per quad.
#pragma once

#include "platform/gfx/GfxTypes.h"

#include <cstdint>

struct sQuadVertex
{
    float x, y, z;
    uint32_t colour;
    float u, v;
};

static_assert(sizeof(sQuadVertex) == 24);

constexpr int32_t kQuadVertexFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
static_assert(kQuadVertexFvf == 322);

// Texture coordinates of corners 0-3.
constexpr float kQuadCornerUv[4][2] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};

// Every vertex white and with its corner's texture coordinates.
inline void ResetQuadVertices(sQuadVertex (&quad)[4])
{
    for (int k = 0; k < 4; ++k)
        quad[k] = {0, 0, 0, 0xFFFFFFFFu, kQuadCornerUv[k][0], kQuadCornerUv[k][1]};
}

// Each channel limited to 0..1 (NaN counts as 0) before the usual packing, so an
// over-bright channel saturates instead of spilling into its neighbours.
uint32_t PackClampedArgb(float a, float r, float g, float b);
