// RIFF WAVE PCM: 8-bit unsigned or 16-bit signed, mono or stereo, with a 16-byte
// "fmt " chunk. Offsets are relative to a window over the stream from where the
// stream stood when the reader was made.
#pragma once

#include "core/Lock.h"
#include "io/StreamRange.h"
#include "sound/FormatReader.h"

#include <memory>

// A chunk found by FindWavChunk.
struct sWavChunk
{
    uint32_t id = 0;
    uint32_t size = 0;
    uint32_t payload = 0; // window offset of the first payload byte
};

// Walks the chunks after "WAVE" by their sizes, each padded to even, to the first one
// named identifier. A chunk passed over must lie whole in the window, so a damaged size
// ends the walk; the found chunk's own size is the caller's to check.
bool FindWavChunk(cStream& window, sWavChunk& found, const char* identifier);

// The RIFF header, the "fmt " chunk and a playable PCM format in it.
bool ReadWavHeader(cStream& window, SoundFormat& format);

class cWavFormatReader : public cFormatReader
{
public:
    // Takes the stream; CreateWavReader has checked the header and the "data" chunk.
    explicit cWavFormatReader(cStream* stream);

    float GetDuration() override;
    uint32_t GetDataSize() override { return m_dataSize; }
    const SoundFormat& GetFormat() const override { return m_format; }
    uint32_t Read(ReadPosition& position, void* destination, uint32_t count) override;
    void SeekToSample(ReadPosition& position, uint64_t sample) override;

private:
    std::unique_ptr<cStreamRange> m_window;
    SoundFormat m_format;
    uint32_t m_dataSize = 0;
    // Every read seeks the shared window to its caller's position first.
    cCriticalSection m_lock;
};
