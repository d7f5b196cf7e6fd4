#include "sound/FormatReader.h"

bool IsPlayableFormat(uint16_t channels, uint16_t bitsPerSample, uint32_t samplesPerSecond)
{
    return (channels == 1 || channels == 2) && (bitsPerSample == 8 || bitsPerSample == 16) &&
           samplesPerSecond > 0 && samplesPerSecond <= kMaxSoundRate;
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
    const uint32_t frameBytes = format.bitsPerSample / 8u * format.channels;
    return frameBytes ? GetDataSize() / frameBytes : 0;
}

uint32_t cFormatReader::BytesPerSecond() const
{
    const SoundFormat& format = GetFormat();
    return uint32_t(format.blockAlign) * format.samplesPerSecond;
}
