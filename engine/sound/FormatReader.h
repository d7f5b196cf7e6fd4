// The PCM description and the decoding interface shared by the sound format readers.
// A reader decodes on demand for any number of sources, each with its own position.
#pragma once

#include <cstdint>
#include <memory>

// The PCM format block of a RIFF WAVE "fmt " chunk, plus the extra size field.
struct SoundFormat
{
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSecond = 0;
    uint32_t averageBytesPerSecond = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

// One source's place in a reader's data, in the reader's own unit.
struct ReadPosition
{
    bool ended = false;
    bool loop = false;
    uint64_t position = 0;
};

// What the device can play; everything else is refused by the readers, so that every
// format field a source relies on is non-zero and small.
constexpr uint32_t kMaxSoundRate = 192000;
bool IsPlayableFormat(uint16_t channels, uint16_t bitsPerSample, uint32_t samplesPerSecond);

class cStream;

class cFormatReader
{
public:
    virtual bool IsEnd() { return false; }
    virtual float GetDuration() = 0;
    // PCM bytes of the whole sound.
    virtual uint32_t GetDataSize() = 0;
    virtual const SoundFormat& GetFormat() const = 0;
    virtual ~cFormatReader();
    // Back to the data start, not ended; the loop flag stays.
    virtual void Rewind(ReadPosition& position);
    // Seeks the stream from its start.
    virtual void SeekStream(uint32_t offset);
    // Whole sample frames into the destination, from the position, which it advances;
    // the bytes written.
    virtual uint32_t Read(ReadPosition& position, void* destination, uint32_t count) = 0;
    virtual void SeekToSample(ReadPosition& position, uint64_t sample);

    uint32_t GetLengthInSamples();
    // One second of the format's PCM: the staging size of one streaming buffer.
    uint32_t BytesPerSecond() const;

protected:
    // Takes the stream, which outlives everything of the derived reader that reads it.
    explicit cFormatReader(cStream* stream);

    std::unique_ptr<cStream> m_stream;
    uint64_t m_dataStart = 0;
};

// The reader factories of the registry. Each takes the stream on success and leaves
// it (at any position) when it refuses the data.
cFormatReader* CreateOggReader(cStream* stream);
cFormatReader* CreateWavReader(cStream* stream);
