/*
 * Keeps the bone influences of all vertices in one packed array and uses them to move positions on
 * the processor. Begin clears the counters, Count raises them, Allocate turns them into start
 * offsets and Add fills the slots, so they must run in that order. SkinPositions only reads the
 * finished lists.
 */
#include "graphics/model/Skinning.h"

#include <cstring>

void cSkinInfluences::Begin(uint32_t vertexCount)
{
    m_starts.assign(size_t(vertexCount) + 1, 0);
    m_entries.clear();
}

void cSkinInfluences::Allocate()
{
    // Counts of 2, 0 and 3 are held as 0, 2, 0, 3 and become the starts 0, 2, 2, 5, so the middle
    // vertex gets an empty range.
    for (size_t i = 1; i < m_starts.size(); ++i)
        m_starts[i] += m_starts[i - 1];
    m_entries.resize(m_starts.back());
    m_filled.assign(m_starts.begin(), m_starts.end() - 1);
}

void cSkinInfluences::Add(uint32_t vertex, float weight, uint32_t matrix)
{
    // Each vertex has its own write position; adding more than was counted would run into the next
    // vertex's list.
    m_entries[m_filled[vertex]++] = {weight, matrix};
}

void SkinPositions(const cSkinInfluences& influences, const cMatrix4* matrices, const uint8_t* source, uint8_t* target,
                   uint32_t stride)
{
    const uint32_t count = influences.VertexCount();
    for (uint32_t v = 0; v < count; ++v) {
        const sSkinInfluence* first = influences.begin(v);
        const sSkinInfluence* last = influences.end(v);
        if (first == last)
            continue;
        float p[3];
        std::memcpy(p, source + size_t(v) * stride, sizeof p);
        float sum[3] = {0.0f, 0.0f, 0.0f};
        for (const sSkinInfluence* influence = first; influence != last; ++influence) {
            const float(*m)[4] = matrices[influence->matrix].m;
            // As cMatrix4::TransformPoint: the point with w = 1, divided by the resulting w.
            float x = p[0] * m[0][0] + p[1] * m[1][0] + p[2] * m[2][0] + m[3][0];
            float y = p[0] * m[0][1] + p[1] * m[1][1] + p[2] * m[2][1] + m[3][1];
            float z = p[0] * m[0][2] + p[1] * m[1][2] + p[2] * m[2][2] + m[3][2];
            const float w = p[0] * m[0][3] + p[1] * m[1][3] + p[2] * m[2][3] + m[3][3];
            if (w != 1.0f && w != 0.0f) {
                x /= w;
                y /= w;
                z /= w;
            }
            // Weights are used as given: if they add up to 0.5, the position lands halfway to the
            // origin.
            sum[0] += influence->weight * x;
            sum[1] += influence->weight * y;
            sum[2] += influence->weight * z;
        }
        std::memcpy(target + size_t(v) * stride, sum, sizeof sum);
    }
}
