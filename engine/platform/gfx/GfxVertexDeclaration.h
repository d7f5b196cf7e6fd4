// Vertex layouts: element lists, and flexible vertex format codes turned into
// element lists.
#pragma once

#include "platform/gfx/GfxObject.h"
#include "platform/gfx/GfxTypes.h"

#include <vector>

// Bytes of one element of a declaration type; 0 for an unknown type.
uint32_t GfxDeclTypeSize(uint32_t type);
// Bytes of one vertex of a flexible vertex format.
uint32_t GfxFvfVertexSize(uint32_t fvf);
// The elements (stream 0, without the end marker) a flexible vertex format describes.
std::vector<sGfxVertexElement> GfxFvfElements(uint32_t fvf);
// The element a format bit names: a position kind (D3DFVF_XYZ, D3DFVF_XYZRHW, ...),
// D3DFVF_NORMAL, D3DFVF_PSIZE, D3DFVF_DIFFUSE, D3DFVF_SPECULAR, or texture set n
// as n << 8. Null when the list holds none.
const sGfxVertexElement* GfxFindFvfElement(const std::vector<sGfxVertexElement>& elements, uint32_t code);

class cGfxVertexDeclaration : public cGfxObject
{
public:
    // Reads up to the end marker.
    explicit cGfxVertexDeclaration(const sGfxVertexElement* elements);
    explicit cGfxVertexDeclaration(std::vector<sGfxVertexElement> elements) : m_elements(std::move(elements)) {}

    const std::vector<sGfxVertexElement>& GetElements() const { return m_elements; }
    // Copies the elements with the end marker; count receives their number (end included).
    GfxResult GetDeclaration(sGfxVertexElement* elements, uint32_t* count) const;

private:
    ~cGfxVertexDeclaration() override = default;
    std::vector<sGfxVertexElement> m_elements;
};
