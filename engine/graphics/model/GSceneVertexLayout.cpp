/*
 * Turns a vertex buffer's description, either a declaration in the content's element table or a
 * flexible format code, into one stride and element list, and reverses raw vertices in place by
 * that list. Both kinds of description end in the same layout, so the swap does not depend on
 * where it came from. The swap does no checks of its own: it needs a layout that was obtained
 * successfully and a buffer of at least count times stride bytes.
 */
#include "graphics/model/GSceneVertexLayout.h"

#include "platform/gfx/GfxVertexDeclaration.h"

#include <algorithm>

namespace {

// The width of the words a declaration type is made of: 4, 2, or 1 for bytes.
uint32_t WordSize(uint32_t type)
{
    switch (type) {
    case D3DDECLTYPE_FLOAT1:
    case D3DDECLTYPE_FLOAT2:
    case D3DDECLTYPE_FLOAT3:
    case D3DDECLTYPE_FLOAT4:
        return 4;
    case D3DDECLTYPE_SHORT2:
    case D3DDECLTYPE_SHORT4:
    case D3DDECLTYPE_SHORT2N:
    case D3DDECLTYPE_SHORT4N:
    case D3DDECLTYPE_USHORT2N:
    case D3DDECLTYPE_USHORT4N:
    case D3DDECLTYPE_FLOAT16_2:
    case D3DDECLTYPE_FLOAT16_4:
        return 2;
    default:
        return 1;
    }
}

bool DeclaredLayout(const sGSceneContent& content, const sGSceneVertexBufferDesc& desc, sGSceneVertexLayout& layout,
                    std::string& error)
{
    const sGSceneRange range = desc.elements;
    // The shortest declaration accepted is one element plus the end marker, hence at least 2
    // entries.
    if (range.Count() < 2 || range.end > content.vertexElements.size()) {
        error = "vertex declaration outside the element table";
        return false;
    }
    const sGfxVertexElement& last = content.vertexElements[range.end - 1];
    if (last.Stream != 0xFF || last.Type != D3DDECLTYPE_UNUSED) {
        error = "vertex declaration without its end marker";
        return false;
    }
    const auto first = content.vertexElements.begin();
    layout.elements.assign(first + range.first, first + (range.end - 1));
    for (const sGfxVertexElement& element : layout.elements) {
        const uint32_t size = GfxDeclTypeSize(element.Type);
        if (element.Stream != 0 || size == 0) {
            error = "vertex element of an unknown type or stream";
            return false;
        }
        // The stride is the sum of the element sizes, so gaps are refused below: a FLOAT3 at 0 and
        // a FLOAT2 at 16 give stride 20, but the second ends at 24.
        layout.stride += size;
    }
    for (const sGfxVertexElement& element : layout.elements) {
        if (element.Offset + GfxDeclTypeSize(element.Type) > layout.stride) {
            error = "vertex element reaches past the vertex";
            return false;
        }
    }
    return true;
}

}  // namespace

bool GetGSceneVertexLayout(const sGSceneContent& content, const sGSceneVertexBufferDesc& desc,
                           sGSceneVertexLayout& layout, std::string& error)
{
    // Starts from an empty layout because the declared path adds to the stride.
    layout = sGSceneVertexLayout();
    if (desc.IsDeclared())
        return DeclaredLayout(content, desc, layout, error);
    layout.stride = GfxFvfVertexSize(desc.fvf);
    layout.elements = GfxFvfElements(desc.fvf);
    if (layout.stride == 0) {
        error = "vertex format of no size";
        return false;
    }
    return true;
}

void SwapGSceneVertices(const sGSceneVertexLayout& layout, uint8_t* vertices, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t* vertex = vertices + size_t(i) * layout.stride;
        for (const sGfxVertexElement& element : layout.elements) {
            const uint32_t word = WordSize(element.Type);
            const uint32_t size = GfxDeclTypeSize(element.Type);
            // A FLOAT3 at offset 12 is reversed as three words, at 12, 16 and 20; byte types have
            // word size 1 and skip the loop.
            for (uint32_t at = element.Offset; word > 1 && at + word <= element.Offset + size; at += word)
                std::reverse(vertex + at, vertex + at + word);
        }
    }
}
