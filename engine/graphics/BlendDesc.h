// A blend setting, shared as one interned object per distinct value.
#pragma once

#include "platform/gfx/GfxTypes.h"

#include <cstdint>
#include <tuple>

class cBlendDesc
{
public:
    static constexpr uint32_t kDisabledValue = 0x0FFFFFFF;

    uint32_t op = D3DBLENDOP_ADD;
    uint32_t src = D3DBLEND_SRCALPHA;
    uint32_t dst = D3DBLEND_INVSRCALPHA;
    uint32_t alphaOp = D3DBLENDOP_ADD;
    uint32_t alphaSrc = D3DBLEND_ONE;
    uint32_t alphaDst = D3DBLEND_INVSRCALPHA;
    bool enabled = false;

    // Every disabled setting looks the same.
    void Normalise()
    {
        if (!enabled)
            op = src = dst = alphaOp = alphaSrc = alphaDst = kDisabledValue;
    }
    auto Key() const { return std::make_tuple(op, src, dst, alphaOp, alphaSrc, alphaDst); }
};

// The three blends materials choose from by kind.
enum eMaterialBlend : int
{
    MATERIAL_BLEND_OFF = 0,
    MATERIAL_BLEND_ALPHA = 1,  // source alpha over inverse source alpha
    MATERIAL_BLEND_ADDITIVE = 2,
    MATERIAL_BLEND_COUNT,
};

inline cBlendDesc MaterialBlendDesc(eMaterialBlend kind)
{
    cBlendDesc blend;
    blend.enabled = kind != MATERIAL_BLEND_OFF;
    if (kind == MATERIAL_BLEND_ADDITIVE)
        blend.dst = D3DBLEND_ONE;
    return blend;
}
