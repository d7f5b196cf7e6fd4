// Skinning of vertex positions on the processor: each vertex becomes the
// weighted sum of its position moved by each of its bones' skin matrices.
#pragma once

#include "math/Matrix4.h"

#include <cstdint>
#include <vector>

struct sSkinInfluence
{
    float weight;
    uint32_t matrix;  // index of the skin matrix
};

// The influences of each vertex, stored one vertex's list after the other.
class cSkinInfluences
{
public:
    // Lists for count vertices, filled in two passes: Count every influence, then Add them
    // in the same order.
    void Begin(uint32_t vertexCount);
    void Count(uint32_t vertex) { ++m_starts[vertex + 1]; }
    void Allocate();
    void Add(uint32_t vertex, float weight, uint32_t matrix);

    uint32_t VertexCount() const { return m_starts.empty() ? 0 : uint32_t(m_starts.size() - 1); }
    const sSkinInfluence* begin(uint32_t vertex) const { return m_entries.data() + m_starts[vertex]; }
    const sSkinInfluence* end(uint32_t vertex) const { return m_entries.data() + m_starts[vertex + 1]; }

private:
    std::vector<uint32_t> m_starts;
    std::vector<uint32_t> m_filled;
    std::vector<sSkinInfluence> m_entries;
};

// Rewrites the first three floats of each vertex that has influences from the source
// vertex; vertices without influences are left as they are. Both buffers have the stride.
void SkinPositions(const cSkinInfluences& influences, const cMatrix4* matrices, const uint8_t* source, uint8_t* target,
                   uint32_t stride);
