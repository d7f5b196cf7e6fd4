/*
 * Decodes Ogg Vorbis for several sources through one shared decoder. CreateOggReader opens the
 * stream with a temporary decoder and builds a reader only for a playable layout; the reader then
 * opens the stream again with its own decoder. After construction, the methods that use that
 * decoder hold m_lock, because its position belongs to no single source.
 */
#include "sound/OggFormatReader.h"

#include "core/Logger.h"
#include "io/Stream.h"

#include <algorithm>

namespace {

void SetSixteenBitFormat(SoundFormat& format, int channels, int32_t rate)
{
    // Tag 1 is plain PCM. Stereo at 44100 Hz gives a blockAlign of 4 and 176400 bytes per second.
    format.formatTag = 1;
    format.channels = static_cast<uint16_t>(channels);
    format.samplesPerSecond = static_cast<uint32_t>(rate);
    format.bitsPerSample = 16;
    format.blockAlign = static_cast<uint16_t>(channels * 16 / 8);
    format.averageBytesPerSecond = format.blockAlign * format.samplesPerSecond;
    format.extraSize = 0;
}

} // namespace

uint32_t cOggStreamSource::Read(void* destination, uint32_t count)
{
    return m_stream->Read(destination, count);
}

uint32_t cOggStreamSource::Seek(int32_t offset, int origin)
{
    // The origin is numbered as in C's fseek: 0 start, 1 current, 2 end.
    return m_stream->Seek(offset, origin == 0 ? STREAM_SEEK_BEGIN : origin == 1 ? STREAM_SEEK_CURRENT : STREAM_SEEK_END);
}

cFormatReader* CreateOggReader(cStream* stream)
{
    const uint32_t start = stream->Position();
    cOggStreamSource source(stream);
    cVorbisDecoder probe;
    if (probe.Open(&source) < 0)
        return nullptr;
    // Layouts the device cannot play stay silent rather than play as noise.
    if (probe.Channels() < 1 || probe.Channels() > 2 || probe.Rate() <= 0 ||
        !IsPlayableFormat(uint16_t(probe.Channels()), 16, uint32_t(probe.Rate())))
        return nullptr;
    // The reader opens from the stream's current place, so the stream goes back to where the probe
    // began.
    stream->Seek(static_cast<int32_t>(start), STREAM_SEEK_BEGIN);
    probe.Clear();
    return new cOggFormatReader(stream);
}

cOggFormatReader::cOggFormatReader(cStream* stream) : cFormatReader(stream), m_source(stream)
{
    m_decoder.Open(&m_source);
    SetSixteenBitFormat(m_format, m_decoder.Channels(), m_decoder.Rate());
    m_dataStart = 0;
}

float cOggFormatReader::GetDuration()
{
    cCriticalSectionLock lock(&m_lock);
    return static_cast<float>(m_decoder.TimeTotal());
}

uint32_t cOggFormatReader::GetDataSize()
{
    cCriticalSectionLock lock(&m_lock);
    const int64_t frames = m_decoder.PcmTotal();
    // A zero or negative total gives 0 instead of wrapping to a huge unsigned size.
    return frames > 0 ? static_cast<uint32_t>(frames) * m_format.blockAlign : 0;
}

uint32_t cOggFormatReader::Read(ReadPosition& position, void* destination, uint32_t count)
{
    cCriticalSectionLock lock(&m_lock);
    const uint32_t frame = m_format.blockAlign;
    if (frame == 0)
        return 0;
    // Another source may have moved the shared decoder; where it already stands, the
    // seek is skipped.
    if (m_decoder.PcmTell() != static_cast<int64_t>(position.position)) {
        const int result = m_decoder.PcmSeek(static_cast<int64_t>(position.position));
        if (result != 0)
            LOG_ERROR("ogg seek error %d; ", result);
    }
    char* output = static_cast<char*>(destination);
    // Only whole frames are asked for: with 4-byte frames, 4099 becomes 4096.
    uint32_t wanted = count - count % frame;
    uint32_t result = 0;
    // A wrap followed by no bytes at all means nothing can be decoded: stop.
    bool wrappedEmpty = false;
    while (wanted > 0) {
        // The decoder may give less than asked, so the loop goes on until the count is filled.
        // Zero and negative results both count as the end. An ended position decodes nothing, but
        // wraps to the start if its loop flag is set.
        const long n = position.ended ? 0 : m_decoder.Read(output + result, static_cast<int>(std::min<uint32_t>(wanted, 0x7FFFFFFF)));
        if (n > 0) {
            result += static_cast<uint32_t>(n);
            wanted -= static_cast<uint32_t>(n);
            wrappedEmpty = false;
            continue;
        }
        if (!position.loop) {
            position.ended = true;
            break;
        }
        if (wrappedEmpty)
            break;
        Rewind(position);
        // Rewind resets the caller's position only; the decoder needs its own seek.
        m_decoder.PcmSeek(0);
        wrappedEmpty = true;
    }
    const int64_t tell = m_decoder.PcmTell();
    position.position = tell > 0 ? static_cast<uint64_t>(tell) : 0;
    return result;
}
