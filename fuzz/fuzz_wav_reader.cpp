// libFuzzer target: bytes as a WAV file through the WAV reader, with looping and
// plain reads and sample seeks at positions taken from the input.
#include "io/MemoryStream.h"
#include "sound/FormatReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* stream = new cMemoryStream();
    stream->Write(data, static_cast<uint32_t>(size));
    stream->Seek(0, STREAM_SEEK_BEGIN);
    std::unique_ptr<cFormatReader> reader(CreateWavReader(stream));
    if (!reader) {
        delete stream;
        return 0;
    }
    std::vector<uint8_t> block(reader->BytesPerSecond() / 8 + 1);
    reader->GetDuration();
    reader->GetLengthInSamples();
    for (const bool loop : {false, true}) {
        ReadPosition position;
        position.loop = loop;
        reader->Rewind(position);
        for (int i = 0; i < 4; ++i)
            reader->Read(position, block.data(), static_cast<uint32_t>(block.size()));
        reader->SeekToSample(position, size > 0 ? data[0] * 97u : 0u);
        reader->Read(position, block.data(), static_cast<uint32_t>(block.size()));
    }
    return 0;
}
