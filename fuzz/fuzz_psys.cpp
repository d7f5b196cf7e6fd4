// Particle-system ("psys") files, read into a description.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "graphics/particles/ParticleDesc.h"
#include "io/MemoryStream.h"

namespace fuzz_psys {

static int TestOneInput(const uint8_t* data, size_t size)
{
    cMemoryStream stream;
    FillFuzzStream(stream, data, size);
    cParticleDesc desc;
    ReadParticleDesc(stream, desc);
    return 0;
}

static const cFuzzTarget kTarget("fuzz_psys", &TestOneInput, nullptr);

}  // namespace fuzz_psys
