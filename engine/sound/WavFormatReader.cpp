/*
 * Recognises PCM WAVE data and serves it as whole frames to several independent read positions.
 * CreateWavReader probes the stream first, and the constructor then parses the same header again
 * to fix the format and the data range. Read and SeekToSample work on a ReadPosition owned by the
 * caller, so sources can share one reader; the window's own position is shared and guarded by the
 * lock.
 */
#include "sound/WavFormatReader.h"

#include "io/StreamHelpers.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies the characters in memory order, so the values read from the stream must have the
// machine's byte order to match. The text needs at least four characters.
uint32_t FourCc(const char* text)
{
    uint32_t value = 0;
    std::memcpy(&value, text, 4);
    return value;
}

uint16_t U16At(const uint8_t* bytes)
{
    return uint16_t(bytes[0] | bytes[1] << 8);
}

uint32_t U32At(const uint8_t* bytes)
{
    // Little-endian: the bytes 44 AC 00 00 (hex) give 44100. Widening before the shift keeps a
    // high top byte out of the sign bit of an int.
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

constexpr uint32_t kFmtSize = 16;
// "RIFF", its size and "WAVE" come before the first chunk.
constexpr uint64_t kFirstChunk = 12;
constexpr uint64_t kChunkHeaderSize = 8;

} // namespace

bool FindWavChunk(cStream& window, sWavChunk& found, const char* identifier)
{
    const uint32_t id = FourCc(identifier);
    const uint64_t end = window.Size();
    uint64_t position = kFirstChunk;
    while (position + kChunkHeaderSize <= end) {
        window.Seek(static_cast<int32_t>(position), STREAM_SEEK_BEGIN);
        uint32_t chunkId = 0;
        uint32_t size = 0;
        if (!StreamReadUInt32(window, chunkId) || !StreamReadUInt32(window, size))
            return false;
        const uint64_t payload = position + kChunkHeaderSize;
        if (chunkId == id) {
            found.id = id;
            found.size = size;
            found.payload = static_cast<uint32_t>(payload);
            return true;
        }
        // The loop condition guarantees payload <= end, so the subtraction cannot wrap.
        if (size > end - payload)
            return false;
        // A chunk at 36 with size 5 has its payload at 44, and the next header is at 44 + 5 + 1 =
        // 50.
        position = payload + size + (size & 1);
    }
    return false;
}

bool ReadWavHeader(cStream& window, SoundFormat& format)
{
    uint32_t riff = 0;
    uint32_t riffSize = 0;
    uint32_t wave = 0;
    window.Seek(0, STREAM_SEEK_BEGIN);
    if (!StreamReadUInt32(window, riff) || !StreamReadUInt32(window, riffSize) || !StreamReadUInt32(window, wave))
        return false;
    if (riff != FourCc("RIFF") || wave != FourCc("WAVE"))
        return false;
    sWavChunk fmt;
    // Exactly the PCM block: a longer chunk (cbSize, extensible) is refused, a shorter
    // one would make the 16-byte read run into the next chunk.
    if (!FindWavChunk(window, fmt, "fmt ") || fmt.size != kFmtSize)
        return false;
    uint8_t bytes[kFmtSize];
    window.Seek(static_cast<int32_t>(fmt.payload), STREAM_SEEK_BEGIN);
    if (window.Read(bytes, kFmtSize) != kFmtSize)
        return false;
    format.formatTag = U16At(bytes);
    format.channels = U16At(bytes + 2);
    format.samplesPerSecond = U32At(bytes + 4);
    format.averageBytesPerSecond = U32At(bytes + 8);
    format.blockAlign = U16At(bytes + 12);
    format.bitsPerSample = U16At(bytes + 14);
    format.extraSize = 0;
    // Tag 1 is PCM. The frame size must agree with the other fields, 2 * 16 / 8 = 4 for 16-bit
    // stereo, since Read and the data size are rounded by it. The format is already filled in when
    // this gives false.
    return format.formatTag == 1 && IsPlayableFormat(format.channels, format.bitsPerSample, format.samplesPerSecond) &&
           format.blockAlign == format.channels * format.bitsPerSample / 8;
}

cFormatReader* CreateWavReader(cStream* stream)
{
    const uint32_t start = stream->Position();
    SoundFormat format;
    sWavChunk data;
    cStreamRange probe(stream, start, stream->Size() - start);
    if (!ReadWavHeader(probe, format) || !FindWavChunk(probe, data, "data"))
        return nullptr;
    // The constructor takes the stream's current position as the window's start, so the probe's
    // start is restored first.
    stream->Seek(static_cast<int32_t>(start), STREAM_SEEK_BEGIN);
    return new cWavFormatReader(stream);
}

cWavFormatReader::cWavFormatReader(cStream* stream) : cFormatReader(stream)
{
    const uint32_t start = stream->Position();
    m_window = std::make_unique<cStreamRange>(stream, start, stream->Size() - start);
    sWavChunk data;
    if (!ReadWavHeader(*m_window, m_format) || !FindWavChunk(*m_window, data, "data"))
        return;
    m_dataStart = data.payload;
    // A chunk that claims more than the window holds ends where the bytes end, and the
    // data ends on a whole frame, so that every read gives whole frames.
    const uint32_t available = m_window->Size() - data.payload;
    const uint32_t size = std::min(data.size, available);
    // With 4-byte frames, 1003 bytes become 1000.
    m_dataSize = size - size % m_format.blockAlign;
}

float cWavFormatReader::GetDuration()
{
    const uint32_t bytesPerSecond = BytesPerSecond();
    return bytesPerSecond ? float(m_dataSize) / float(bytesPerSecond) : 0.0f;
}

uint32_t cWavFormatReader::Read(ReadPosition& position, void* destination, uint32_t count)
{
    // Held across seek and reads, or another source could move the window in between.
    cCriticalSectionLock lock(&m_lock);
    const uint32_t frame = m_format.blockAlign;
    if (frame == 0)
        return 0;
    const uint64_t dataEnd = m_dataStart + m_dataSize;
    // A position before the payload, such as 0, starts at the first frame.
    if (position.position < m_dataStart)
        position.position = m_dataStart;
    uint8_t* output = static_cast<uint8_t*>(destination);
    int64_t wanted = count - count % frame;
    uint32_t result = 0;
    uint64_t sinceSeek = 0;
    // Set by a wrap to the start and cleared by the next bytes: a second end with
    // nothing in between means the data is empty, and the read stops.
    bool wrappedEmpty = false;
    m_window->Seek(static_cast<int32_t>(position.position), STREAM_SEEK_BEGIN);
    while (wanted > 0) {
        // Example: data from 44 to 1044, position 844, 400 bytes wanted. The first pass is 200
        // over and reads 200; the second has nothing left to read, so a loop goes back to 44 and
        // the third reads the other 200. Without a loop the call returns 200.
        const int64_t over = int64_t(position.position + sinceSeek) + wanted - int64_t(dataEnd);
        // A position beyond the data's end would give a negative count; 0 makes it an ordinary
        // end.
        const int64_t toRead = std::max<int64_t>(over > 0 ? wanted - over : wanted, 0);
        const uint32_t n = toRead > 0 ? m_window->Read(output + result, uint32_t(toRead)) : 0;
        result += n;
        sinceSeek += n;
        if (n > 0)
            wrappedEmpty = false;
        if (toRead == 0 || n == 0) {
            if (!position.loop || wrappedEmpty)
                break;
            position.position = m_dataStart;
            m_window->Seek(static_cast<int32_t>(m_dataStart), STREAM_SEEK_BEGIN);
            sinceSeek = 0;
            wrappedEmpty = true;
        }
        wanted -= n;
    }
    // Saved for the caller, as the next read may come from another source. A one-shot read that
    // finishes exactly at the end sets ended in the same call.
    position.position = m_window->Position();
    position.ended = !position.loop && position.position == dataEnd;
    return result;
}

// For 16-bit stereo, sample 1000 lies 2 * (1000 * 16 / 8) = 4000 bytes into the data. A sample
// past the end is not clamped; Read treats it as the end.
void cWavFormatReader::SeekToSample(ReadPosition& position, uint64_t sample)
{
    // The ended flag stays: the next read sets it again.
    position.position = m_dataStart + uint64_t(m_format.channels) * (sample * m_format.bitsPerSample / 8);
}
