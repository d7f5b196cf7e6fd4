// Effects made on a device from what the effect reader accepts: every parameter is set
// with more values than it holds and as a matrix, and every pass of every technique is
// compiled, begun and ended.
#include "FuzzDevice.h"
#include "FuzzSelfInclude.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "platform/gfx/GfxEffect.h"

#include <string>
#include <vector>

namespace fuzz_effect_create {

static void SetUpTarget()
{
    RequireFuzzDevice();
}

static int TestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    cFuzzSelfInclude include(data, size);
    sGfxEffectSource source;
    std::string errors;
    if (!GfxParseEffect(data, size, "fuzz", &include, source, errors))
        return 0;
    cGfxEffect* effect = nullptr;
    if (GfxCreateEffect(GetGraphicsDevice(), data, uint32_t(size), &include, "fuzz", &effect, &errors) != D3D_OK)
        __builtin_trap();
    const std::vector<float> values(size_t(GFX_MAX_PARAMETER_ELEMENTS) * 16 + 16, 0.25f);
    for (const sGfxParameterDesc& parameter : source.parameters) {
        const GfxHandle handle = effect->GetParameterByName(nullptr, parameter.name.c_str());
        effect->SetFloatArray(handle, values.data(), uint32_t(values.size()));
        effect->SetMatrix(handle, sGfxMatrix());
    }
    for (const sGfxTechniqueDesc& technique : source.techniques) {
        effect->SetTechnique(effect->GetTechniqueByName(technique.name.c_str()));
        uint32_t passes = 0;
        if (effect->Begin(&passes, 0) != D3D_OK)
            continue;
        for (uint32_t pass = 0; pass < passes; ++pass) {
            effect->BeginPass(pass);
            effect->EndPass();
        }
        effect->End();
    }
    effect->Release();
    return 0;
}

static const cFuzzTarget kTarget("fuzz_effect_create", &TestOneInput, &SetUpTarget);

}  // namespace fuzz_effect_create
