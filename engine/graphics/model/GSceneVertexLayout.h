// The layout of one vertex of a gscene vertex buffer: its size and where each
// element lies, for reading the raw vertices and for swapping their bytes.
#pragma once

#include "graphics/model/GSceneRecords.h"

#include <cstdint>
#include <string>
#include <vector>

struct sGSceneVertexLayout
{
    uint32_t stride = 0;
    // Stream 0 elements without the end marker (from the code for a flexible format).
    std::vector<sGfxVertexElement> elements;
};

// False, with the reason, for a format the engine cannot hold: a declaration without its
// end marker, on another stream, of an unknown type or reaching past the vertex; a
// flexible code of no size.
bool GetGSceneVertexLayout(const sGSceneContent& content, const sGSceneVertexBufferDesc& desc,
                           sGSceneVertexLayout& layout, std::string& error);

// Reverses the bytes of every multi-byte value of the vertices (floats as 4-byte words,
// shorts and half floats as 2-byte words; colours and byte quadruples stay as they are).
void SwapGSceneVertices(const sGSceneVertexLayout& layout, uint8_t* vertices, uint32_t count);
