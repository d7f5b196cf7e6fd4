// libFuzzer target: the input as an Ogg Vorbis file through the Ogg reader, decoded
// over the engine's stream callbacks.
#include "SoundReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzSoundReader(data, size, &CreateOggReader);
}
