// libFuzzer target: the input as a WAV file through the WAV reader.
#include "FuzzTarget.h"
#include "SoundReaderFuzz.h"

namespace fuzz_wav_reader {

static int TestOneInput(const uint8_t* data, size_t size)
{
    return FuzzSoundReader(data, size, &CreateWavReader);
}

static const cFuzzTarget kTarget("fuzz_wav_reader", &TestOneInput, nullptr);

}  // namespace fuzz_wav_reader
