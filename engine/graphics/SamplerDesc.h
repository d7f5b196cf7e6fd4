// Address modes and filter kind of a sampler, shared as one interned object per value.
#pragma once

#include "platform/gfx/GfxTypes.h"

#include <cstdint>
#include <tuple>

class cSamplerDesc
{
public:
    enum eFilter : uint32_t
    {
        FILTER_POINT = 0,
        FILTER_LINEAR = 1,
        FILTER_ANISOTROPIC = 2,
    };

    uint32_t addressU = D3DTADDRESS_WRAP;
    uint32_t addressV = D3DTADDRESS_WRAP;
    uint32_t filter = FILTER_POINT;

    auto Key() const { return std::make_tuple(addressU, addressV, filter); }
};
