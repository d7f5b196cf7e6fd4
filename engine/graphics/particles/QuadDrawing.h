// Drawing quads from the bound vertex buffer with the shared quad index buffer.
#pragma once

#include <cstdint>

class cGraphicsBase;

// The 16-bit quad indices reach 16384 quads; more are drawn in chunks, each from
// its own base vertex, so the indices never wrap.
constexpr uint32_t kQuadsPerDraw = 16384;

// Binds the shared quad indices and draws the quads of the bound vertex buffer with the
// depth test off; the depth test is put back as it was.
void DrawBoundQuads(cGraphicsBase& graphics, uint32_t quadCount);
