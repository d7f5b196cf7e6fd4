// Effect files read into stages, parameters and techniques; every include is
// answered with the input itself, so nesting and its limit are reached too.
#include "FuzzTarget.h"
#include "FuzzSelfInclude.h"
#include "platform/gfx/GfxEffectSource.h"

#include <string>

namespace fuzz_effect {

static int TestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    cFuzzSelfInclude include(data, size);
    sGfxEffectSource source;
    std::string errors;
    if (GfxParseEffect(data, size, "fuzz", &include, source, errors)) {
        source.shared.For("out");
        source.vertex.For("out");
        source.fragment.For("in");
    }
    return 0;
}

static const cFuzzTarget kTarget("fuzz_effect", &TestOneInput, nullptr);

}  // namespace fuzz_effect
