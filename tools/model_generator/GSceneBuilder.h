// Helps put a gscene model together in memory for the writer: names, appended
// records with the ranges they take, and vertex and index buffers.
#pragma once

#include "graphics/model/GSceneRecords.h"

#include <string>
#include <vector>

class cGSceneBuilder
{
public:
    sGSceneContent content;

    // The name index of the text (each call adds a name).
    uint32_t Name(const std::string& text);

    // Appends the elements to the chunk and returns the range they take.
    template <class T>
    sGSceneRange Append(std::vector<T>& chunk, const std::vector<T>& elements)
    {
        const uint32_t first = uint32_t(chunk.size());
        chunk.insert(chunk.end(), elements.begin(), elements.end());
        return {first, uint32_t(chunk.size())};
    }

    // A vertex buffer of a flexible format, or of the elements (the end marker is added).
    uint32_t AddVertexBuffer(uint32_t fvf, const void* vertices, uint32_t count, uint32_t stride);
    uint32_t AddVertexBuffer(const std::vector<sGfxVertexElement>& elements, const void* vertices, uint32_t count,
                             uint32_t stride);
    uint32_t AddIndexBuffer(const std::vector<uint16_t>& indices);

    // A material drawing primitiveCount triangles from firstIndex with one wrapped layer per texture name.
    sGSceneRange AddMaterial(uint32_t firstIndex, uint32_t primitiveCount, const std::vector<std::string>& textures);
    // A clip record named name.
    sGSceneClip Clip(const std::string& name, float first, float last, float duration, uint32_t flags);
    // A part over the whole buffers given, with its bounds and name.
    sGScenePart& AddPart(const std::string& name, uint32_t vertexBuffer, sGSceneRange vertices, uint32_t indexBuffer,
                         sGSceneRange indices, sGSceneRange materials);

    // Bounds of the first three floats of each vertex.
    static cBoundingBox BoundsOf(const void* vertices, uint32_t count, uint32_t stride);
};
