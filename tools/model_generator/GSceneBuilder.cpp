/*
 * Collects a model in one growing content, whose records refer to each other by index or by a
 * range of first and end, not by pointer. Each adder puts its data at the end of a shared array
 * and hands back where it landed, so buffers and materials have to be added before the part that
 * takes their numbers. Nothing is removed or moved later, which keeps the numbers already handed
 * out valid.
 */
#include "GSceneBuilder.h"

#include <cstring>

uint32_t cGSceneBuilder::Name(const std::string& text)
{
    // The offset is taken before the text goes in: "hut" and then "sand" in an empty pool start at
    // 0 and 4, the closing zero included.
    content.nameOffsets.push_back(uint32_t(content.namePool.size()));
    content.namePool.insert(content.namePool.end(), text.begin(), text.end());
    content.namePool.push_back('\0');
    return uint32_t(content.nameOffsets.size() - 1);
}

uint32_t cGSceneBuilder::AddVertexBuffer(uint32_t fvf, const void* vertices, uint32_t count, uint32_t stride)
{
    sGSceneVertexBufferDesc desc;
    desc.fvf = fvf;
    // An empty range at the present end; the overload for declared elements puts the real one in
    // its place.
    desc.elements = {uint32_t(content.vertexElements.size()), uint32_t(content.vertexElements.size())};
    desc.vertexCount = count;
    content.vertexBuffers.push_back(desc);
    const auto* bytes = static_cast<const uint8_t*>(vertices);
    // One entry here for each buffer record, so the same index finds both; AddPart relies on it.
    content.vertexData.emplace_back(bytes, bytes + size_t(count) * stride);
    return uint32_t(content.vertexBuffers.size() - 1);
}

uint32_t cGSceneBuilder::AddVertexBuffer(const std::vector<sGfxVertexElement>& elements, const void* vertices,
                                         uint32_t count, uint32_t stride)
{
    std::vector<sGfxVertexElement> declaration = elements;
    declaration.push_back(D3DDECL_END_ELEMENT);
    const uint32_t buffer = AddVertexBuffer(sGSceneVertexBufferDesc::kDeclared, vertices, count, stride);
    content.vertexBuffers[buffer].elements = Append(content.vertexElements, declaration);
    return buffer;
}

uint32_t cGSceneBuilder::AddIndexBuffer(const std::vector<uint16_t>& indices)
{
    // The size is a count of indices, not of bytes.
    content.indexBufferSizes.push_back(uint32_t(indices.size()));
    content.indexData.push_back(indices);
    return uint32_t(content.indexData.size() - 1);
}

sGSceneRange cGSceneBuilder::AddMaterial(uint32_t firstIndex, uint32_t primitiveCount,
                                         const std::vector<std::string>& textures)
{
    sGSceneMaterial material;
    material.firstIndex = firstIndex;
    material.primitiveCount = primitiveCount;
    std::vector<uint32_t> names;
    for (const std::string& texture : textures)
        names.push_back(Name(texture));
    material.textureNames = Append(content.textureNames, names);
    // As many default modes as texture names, so the two ranges keep the same length; without
    // textures both are empty.
    material.addressModes = Append(content.addressModes, std::vector<sGSceneAddressMode>(textures.size()));
    return Append(content.materials, {material});
}

sGSceneClip cGSceneBuilder::Clip(const std::string& name, float first, float last, float duration, uint32_t flags)
{
    sGSceneClip clip;
    clip.nameIndex = Name(name);
    clip.first = first;
    clip.last = last;
    clip.duration = duration;
    clip.flags = flags;
    return clip;
}

// The reference points into the vector of parts, so it holds only until the next part is added.
sGScenePart& cGSceneBuilder::AddPart(const std::string& name, uint32_t vertexBuffer, sGSceneRange vertices,
                                     uint32_t indexBuffer, sGSceneRange indices, sGSceneRange materials)
{
    sGScenePart part;
    part.nameIndex = Name(name);
    part.vertexBuffer = vertexBuffer;
    part.vertices = vertices;
    part.indexBuffer = indexBuffer;
    part.indices = indices;
    part.materials = materials;
    // Data that isn't empty also means a vertex count above zero, so the division below is sound.
    // The stride comes back from the sizes: 128 bytes over 4 vertices give 32.
    if (vertexBuffer < content.vertexData.size() && !content.vertexData[vertexBuffer].empty()) {
        const uint32_t count = content.vertexBuffers[vertexBuffer].vertexCount;
        const uint32_t stride = uint32_t(content.vertexData[vertexBuffer].size() / count);
        part.bounds = BoundsOf(content.vertexData[vertexBuffer].data() + size_t(vertices.first) * stride,
                               vertices.Count(), stride);
    }
    content.parts.push_back(part);
    return content.parts.back();
}

cBoundingBox cGSceneBuilder::BoundsOf(const void* vertices, uint32_t count, uint32_t stride)
{
    cBoundingBox box;
    for (uint32_t i = 0; i < count; ++i) {
        cVector3 point;
        // The vertices are raw bytes of some format, so the position is copied out rather than
        // read through a cast pointer.
        std::memcpy(&point, static_cast<const uint8_t*>(vertices) + size_t(i) * stride, sizeof point);
        box.Include(point);
    }
    return box;
}
