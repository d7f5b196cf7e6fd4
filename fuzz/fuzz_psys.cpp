// Particle-system ("psys") files, read into a description.
#include "FuzzSupport.h"
#include "graphics/particles/ParticleDesc.h"
#include "io/MemoryStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cMemoryStream stream;
    FillFuzzStream(stream, data, size);
    cParticleDesc desc;
    ReadParticleDesc(stream, desc);
    return 0;
}
