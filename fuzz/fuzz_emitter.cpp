// Emitter files, read into their data; every description read is then played for a frame
// on a state without particles, so that each modifier evaluates the track it read.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "graphics/particles/EmitterData.h"
#include "graphics/particles/EmitterState.h"
#include "io/MemoryStream.h"

namespace fuzz_emitter {

static int TestOneInput(const uint8_t* data, size_t size)
{
    cMemoryStream stream;
    FillFuzzStream(stream, data, size);
    cEmitterData emitter;
    if (!emitter.Read(stream))
        return 0;
    for (const auto& desc : emitter.descriptions) {
        cEmitterState state(desc.get());
        state.time = 0.5f;
        state.stepTime = 0.5f;
        for (const auto* list : {&desc->emitterModifiers, &desc->particleModifiers}) {
            for (const auto& modifier : *list)
                modifier->Apply(state);
        }
    }
    return 0;
}

static const cFuzzTarget kTarget("fuzz_emitter", &TestOneInput, nullptr);

}  // namespace fuzz_emitter
