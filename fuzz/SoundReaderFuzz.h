// What both sound reader targets do with a reader made from the input: plain and
// looping reads from the start, and a sample seek chosen by the input.
#pragma once

#include "io/MemoryStream.h"
#include "sound/FormatReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

inline int FuzzSoundReader(const uint8_t* data, size_t size, cFormatReader* (*factory)(cStream*))
{
    auto* stream = new cMemoryStream();
    stream->Write(data, static_cast<uint32_t>(size));
    stream->Seek(0, STREAM_SEEK_BEGIN);
    std::unique_ptr<cFormatReader> reader(factory(stream));
    if (!reader) {
        delete stream;
        return 0;
    }
    // A quarter of a second per read keeps each input quick.
    std::vector<uint8_t> block(reader->BytesPerSecond() / 4 + 1);
    reader->GetDuration();
    reader->GetLengthInSamples();
    for (const bool loop : {false, true}) {
        ReadPosition position;
        position.loop = loop;
        reader->Rewind(position);
        for (int i = 0; i < 4; ++i)
            reader->Read(position, block.data(), static_cast<uint32_t>(block.size()));
        reader->SeekToSample(position, size > 0 ? data[size / 2] * 1009u : 0u);
        reader->Read(position, block.data(), static_cast<uint32_t>(block.size()));
    }
    return 0;
}
