// An include handler for the effect targets: every include is answered with the input
// itself, so that nesting and its limit are reached too.
#pragma once

#include "platform/gfx/GfxEffectSource.h"

#include <cstddef>
#include <cstdint>

class cFuzzSelfInclude : public cGfxInclude
{
public:
    cFuzzSelfInclude(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    GfxResult Open(uint32_t, const char*, const void*, const void** data, uint32_t* bytes) override
    {
        *data = m_data;
        *bytes = uint32_t(m_size);
        return D3D_OK;
    }
    GfxResult Close(const void*) override { return D3D_OK; }

private:
    const uint8_t* m_data;
    size_t m_size;
};
