// libFuzzer target: the input as an Ogg Vorbis file through the Ogg reader, decoded
// over the engine's stream callbacks.
#include "FuzzTarget.h"
#include "SoundReaderFuzz.h"

namespace fuzz_ogg_reader {

static int TestOneInput(const uint8_t* data, size_t size)
{
    return FuzzSoundReader(data, size, &CreateOggReader);
}

static const cFuzzTarget kTarget("fuzz_ogg_reader", &TestOneInput, nullptr);

}  // namespace fuzz_ogg_reader
