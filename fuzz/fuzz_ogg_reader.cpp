// libFuzzer target: bytes as an Ogg Vorbis file through the Ogg reader, decoded over
// the engine's stream callbacks, with looping and plain reads and sample seeks.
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
    std::unique_ptr<cFormatReader> reader(CreateOggReader(stream));
    if (!reader) {
        delete stream;
        return 0;
    }
    // A quarter of a second per read keeps each input quick.
    std::vector<uint8_t> block(reader->BytesPerSecond() / 4);
    reader->GetDuration();
    reader->GetDataSize();
    for (const bool loop : {false, true}) {
        ReadPosition position;
        position.loop = loop;
        reader->Rewind(position);
        for (int i = 0; i < 4; ++i)
            reader->Read(position, block.data(), static_cast<uint32_t>(block.size()));
        reader->SeekToSample(position, size > 1 ? data[1] * 1009u : 0u);
        reader->Read(position, block.data(), static_cast<uint32_t>(block.size()));
    }
    return 0;
}
