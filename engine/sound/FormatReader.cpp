/*
 * Holds the parts of sound decoding that do not depend on a file format: the check of what can be
 * played, the moves of a read position, and sizes worked out from the derived reader's format.
 * Rewind and SeekToSample change just the caller's position, not the stream.
 */
#include "sound/FormatReader.h"

#include "io/Stream.h"

bool IsPlayableFormat(uint16_t channels, uint16_t bitsPerSample, uint32_t samplesPerSecond)
{
    return (channels == 1 || channels == 2) && (bitsPerSample == 8 || bitsPerSample == 16) &&
           samplesPerSecond > 0 && samplesPerSecond <= kMaxSoundRate;
}

cFormatReader::cFormatReader(cStream* stream) : m_stream(stream) {}

cFormatReader::~cFormatReader() = default;

void cFormatReader::SeekStream(uint32_t offset)
{
    m_stream->Seek(static_cast<int32_t>(offset), STREAM_SEEK_BEGIN);
}

void cFormatReader::Rewind(ReadPosition& position)
{
    position.ended = false;
    position.position = m_dataStart;
}

void cFormatReader::SeekToSample(ReadPosition& position, uint64_t sample)
{
    position.ended = false;
    position.position = sample;
}

uint32_t cFormatReader::GetLengthInSamples()
{
    const SoundFormat& format = GetFormat();
    // 16-bit stereo gives 16 / 8 * 2 = 4 bytes a frame. An unfilled format gives 0, which is
    // tested before dividing.
    const uint32_t frameBytes = format.bitsPerSample / 8u * format.channels;
    return frameBytes ? GetDataSize() / frameBytes : 0;
}

uint32_t cFormatReader::BytesPerSecond() const
{
    const SoundFormat& format = GetFormat();
    return uint32_t(format.blockAlign) * format.samplesPerSecond;
}
