// Effect files read into stages, parameters and techniques; every include is
// answered with the input itself, so nesting and its limit are reached too.
#include "platform/gfx/GfxEffectSource.h"

#include <string>

namespace {

class cSelfInclude : public cGfxInclude
{
public:
    cSelfInclude(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    cSelfInclude include(data, size);
    sGfxEffectSource source;
    std::string errors;
    if (GfxParseEffect(data, size, "fuzz", &include, source, errors)) {
        source.shared.For("out");
        source.vertex.For("out");
        source.fragment.For("in");
    }
    return 0;
}
