/*
 * Turns flexible vertex format codes into element lists and strides, and keeps element lists as
 * declaration objects. One visitor decodes a code's bits; the list builder and the size function
 * both run through it, so offsets and strides can't disagree. The lookup goes the other way, from
 * a format bit to the usage and index the visitor would have emitted, and searches a finished
 * list. The order of elements in the visitor is the memory layout of the vertices, so changing it
 * breaks existing vertex data.
 */
#include "platform/gfx/GfxVertexDeclaration.h"

#include <algorithm>

// An unknown type, or D3DDECLTYPE_UNUSED, adds 0 bytes, so callers that sum sizes don't fail on it
// but place the next element at the same offset.
uint32_t GfxDeclTypeSize(uint32_t type)
{
    switch (type) {
    case D3DDECLTYPE_FLOAT1:
    case D3DDECLTYPE_D3DCOLOR:
    case D3DDECLTYPE_UBYTE4:
    case D3DDECLTYPE_UBYTE4N:
    case D3DDECLTYPE_SHORT2:
    case D3DDECLTYPE_SHORT2N:
    case D3DDECLTYPE_USHORT2N:
    case D3DDECLTYPE_FLOAT16_2:
        return 4;
    case D3DDECLTYPE_FLOAT2:
    case D3DDECLTYPE_SHORT4:
    case D3DDECLTYPE_SHORT4N:
    case D3DDECLTYPE_USHORT4N:
    case D3DDECLTYPE_FLOAT16_4:
        return 8;
    case D3DDECLTYPE_FLOAT3:
        return 12;
    case D3DDECLTYPE_FLOAT4:
        return 16;
    default:
        return 0;
    }
}

namespace {

// Calls add(type, usage, index) for each element the code gives, in vertex order.
template <class Add>
void VisitFvfElements(uint32_t fvf, Add&& add)
{
    // The whole masked field is compared, because the position kinds overlap in their bits.
    const uint32_t position = fvf & D3DFVF_POSITION_MASK;
    if (position == D3DFVF_XYZRHW) {
        add(D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITIONT, 0);
    } else if (position == D3DFVF_XYZW) {
        add(D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITION, 0);
    } else if (position != 0) {
        add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0);
        // XYZB1 ... XYZB5 carry one to five betas of four bytes each.
        const int betas =
            position >= D3DFVF_XYZB1 && position <= D3DFVF_XYZB5 ? int(position - D3DFVF_XYZRHW) / 2 : 0;
        // The last beta counts as indices only when there are betas; with a plain D3DFVF_XYZ these
        // bits are ignored.
        const bool lastIndices = betas > 0 && (fvf & (D3DFVF_LASTBETA_UBYTE4 | D3DFVF_LASTBETA_D3DCOLOR)) != 0;
        // Worked case: D3DFVF_XYZB3 with D3DFVF_LASTBETA_UBYTE4 gives (0xA - 4) / 2 = 3 betas, so
        // two weights as FLOAT2 at offset 12 and the indices at offset 20, for 24 bytes in all.
        const int weights = lastIndices ? betas - 1 : betas;
        static const uint8_t weightTypes[] = {0, D3DDECLTYPE_FLOAT1, D3DDECLTYPE_FLOAT2, D3DDECLTYPE_FLOAT3,
                                              D3DDECLTYPE_FLOAT4};
        if (weights > 0)
            add(weightTypes[weights > 4 ? 4 : weights], D3DDECLUSAGE_BLENDWEIGHT, 0);
        // No element type holds five floats: the fifth weight is an element of its own.
        if (weights > 4)
            add(D3DDECLTYPE_FLOAT1, D3DDECLUSAGE_BLENDWEIGHT, 1);
        // Indices follow the weights because they take the place of the last beta. If both bits
        // are set, UBYTE4 wins.
        if (lastIndices)
            add((fvf & D3DFVF_LASTBETA_UBYTE4) ? D3DDECLTYPE_UBYTE4 : D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_BLENDINDICES, 0);
    }
    if (fvf & D3DFVF_NORMAL)
        add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL, 0);
    if (fvf & D3DFVF_PSIZE)
        add(D3DDECLTYPE_FLOAT1, D3DDECLUSAGE_PSIZE, 0);
    if (fvf & D3DFVF_DIFFUSE)
        add(D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 0);
    if (fvf & D3DFVF_SPECULAR)
        add(D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 1);
    // The count field can hold up to 15, but size codes exist for eight sets: set 7 uses bits 30
    // and 31, and set 8 would shift by 32, which is undefined. The loop stops at 8 for that
    // reason.
    const uint32_t sets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    // Indexed by the two-bit size code, whose order is not that of the float counts: code 0 is two
    // floats and code 3 is one.
    static const uint8_t texTypes[] = {D3DDECLTYPE_FLOAT2, D3DDECLTYPE_FLOAT3, D3DDECLTYPE_FLOAT4, D3DDECLTYPE_FLOAT1};
    for (uint32_t set = 0; set < sets && set < 8; ++set)
        add(texTypes[(fvf >> (set * 2 + 16)) & 3], D3DDECLUSAGE_TEXCOORD, uint8_t(set));
}

} // namespace

// Offsets are the running sum of the sizes before each element. For D3DFVF_XYZ | D3DFVF_NORMAL |
// D3DFVF_TEX1 (0x112) they are 0, 12 and 24, with a stride of 32.
std::vector<sGfxVertexElement> GfxFvfElements(uint32_t fvf)
{
    std::vector<sGfxVertexElement> elements;
    uint16_t offset = 0;
    VisitFvfElements(fvf, [&](uint8_t type, uint8_t usage, uint8_t index) {
        elements.push_back({0, offset, type, 0, usage, index});
        offset = uint16_t(offset + GfxDeclTypeSize(type));
    });
    return elements;
}

// Expects one component per code; a combination such as normal plus diffuse matches no branch and
// gives null. The result points into the caller's vector, so it dies with the vector or when the
// vector is changed.
const sGfxVertexElement* GfxFindFvfElement(const std::vector<sGfxVertexElement>& elements, uint32_t code)
{
    uint8_t usage = 0, index = 0;
    bool position = false;
    const uint32_t set = (code & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    if (code == D3DFVF_NORMAL)
        usage = D3DDECLUSAGE_NORMAL;
    else if (code == D3DFVF_PSIZE)
        usage = D3DDECLUSAGE_PSIZE;
    else if (code == D3DFVF_DIFFUSE)
        usage = D3DDECLUSAGE_COLOR;
    else if (code == D3DFVF_SPECULAR) {
        usage = D3DDECLUSAGE_COLOR;
        index = 1;
    } else if (code == (code & D3DFVF_TEXCOUNT_MASK) && set > 0) {
        // Here the field names one set and not a count, starting from 1: 0x100 finds TEXCOORD 0
        // and 0x300 finds TEXCOORD 2.
        usage = D3DDECLUSAGE_TEXCOORD;
        index = uint8_t(set - 1);
    } else if (code != 0 && code == (code & D3DFVF_POSITION_MASK)) {
        position = true;
    } else {
        return nullptr;
    }
    for (const sGfxVertexElement& element : elements) {
        // Any position code finds whichever position the list has, transformed or not; the caller
        // must look at the element's Usage and Type to tell them apart.
        const bool match = position ? (element.Usage == D3DDECLUSAGE_POSITION || element.Usage == D3DDECLUSAGE_POSITIONT) &&
                                          element.UsageIndex == 0
                                    : element.Usage == usage && element.UsageIndex == index;
        if (match)
            return &element;
    }
    return nullptr;
}

uint32_t GfxFvfVertexSize(uint32_t fvf)
{
    // Every text and sprite buffer asks for its stride: no element list is made for it.
    uint32_t size = 0;
    VisitFvfElements(fvf, [&size](uint8_t type, uint8_t, uint8_t) { size += GfxDeclTypeSize(type); });
    return size;
}

// Copies the entries, so the array needn't outlive the call. Either the stream number 0xFF or the
// unused type ends the list, and a null pointer gives an empty declaration; an array without an
// end mark would be read past its end.
cGfxVertexDeclaration::cGfxVertexDeclaration(const sGfxVertexElement* elements)
{
    for (; elements && elements->Stream != 0xFF && elements->Type != D3DDECLTYPE_UNUSED; ++elements)
        m_elements.push_back(*elements);
}

// Call it first with null elements to learn the count, then with an array of at least that many
// entries. The capacity isn't checked: count is output only.
GfxResult cGfxVertexDeclaration::GetDeclaration(sGfxVertexElement* elements, uint32_t* count) const
{
    if (!count)
        return D3DERR_INVALIDCALL;
    *count = uint32_t(m_elements.size() + 1);
    if (elements) {
        std::copy(m_elements.begin(), m_elements.end(), elements);
        elements[m_elements.size()] = D3DDECL_END_ELEMENT;
    }
    return D3D_OK;
}
