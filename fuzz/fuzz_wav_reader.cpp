// libFuzzer target: the input as a WAV file through the WAV reader.
#include "SoundReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzSoundReader(data, size, &CreateWavReader);
}
