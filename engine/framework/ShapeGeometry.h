// The triangles behind a collision shape for one query: positions read with a
// stride, and 16-bit indices three to a triangle, or, without indices, three
// consecutive vertices a triangle. A polygon shape is its vertices in order.
#pragma once

#include "math/Ray.h"
#include "math/Vector3.h"

#include <cstdint>

struct sShapeGeometry
{
    // The vertices form one planar polygon instead of triangles.
    bool polygon = false;
    const uint8_t* positions = nullptr;
    uint32_t stride = sizeof(float) * 3;
    uint32_t vertexCount = 0;
    const uint16_t* indices = nullptr;
    uint32_t indexCount = 0;
};

// Walks the triangles of a geometry in index order. An index past the vertices
// ends the walk, so a damaged part can never be read beyond its vertex range.
class cTriangleIterator
{
public:
    explicit cTriangleIterator(const sShapeGeometry& geometry) : m_geometry(geometry) {}
    bool Next(cVector3& a, cVector3& b, cVector3& c);

private:
    bool Vertex(uint32_t index, cVector3& out) const;

    const sShapeGeometry& m_geometry;
    uint32_t m_next = 0;
};

// Whether the ray hits: the polygon, or the first triangle hit in walk order
// (triangles behind the origin do not count).
bool HitTestGeometry(const sShapeGeometry& geometry, const cRay& ray);
// The nearest hit: point = origin + t * direction; untouched on a miss.
bool IntersectGeometry(const sShapeGeometry& geometry, const cRay& ray, cVector3& point);
