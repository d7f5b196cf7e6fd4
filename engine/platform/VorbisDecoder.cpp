/*
 * Decodes Ogg Vorbis to 16-bit PCM by letting libvorbisfile pull its bytes through callbacks from
 * a caller's source. Open ties a source to the library's state, and reads, seeks and queries then
 * work on that state until Clear. The source is borrowed, so it must stay alive while they are
 * used. With nothing open, each call returns a fixed fallback instead of entering the library.
 */
#include "platform/VorbisDecoder.h"

#include <vorbis/vorbisfile.h>

struct cVorbisDecoder::sState
{
    OggVorbis_File file{};
};

namespace {

// Returns bytes, not items: libvorbisfile asks with an item size of 1.
size_t OggReadCallback(void* buffer, size_t size, size_t count, void* source)
{
    const size_t wanted = size * count;
    // A larger request would be cut by the 32-bit cast, so it yields no bytes.
    if (wanted > 0xFFFFFFFFu)
        return 0;
    return static_cast<cVorbisSource*>(source)->Read(buffer, static_cast<uint32_t>(wanted));
}

// The engine's streams seek by 32-bit offsets: the low 32 bits are used.
int OggSeekCallback(void* source, ogg_int64_t offset, int whence)
{
    const int origin = whence == 0 ? 0 : whence == 1 ? 1 : 2;
    // The library takes only -1 as a failed seek, so a returned position counts as success.
    return static_cast<int>(static_cast<cVorbisSource*>(source)->Seek(static_cast<int32_t>(offset), origin));
}

// The reader owns the source and deletes it itself.
int OggCloseCallback(void*)
{
    return 0;
}

long OggTellCallback(void* source)
{
    return static_cast<long>(static_cast<cVorbisSource*>(source)->Seek(0, 1));
}

constexpr ov_callbacks kStreamCallbacks = {OggReadCallback, OggSeekCallback, OggCloseCallback, OggTellCallback};

} // namespace

cVorbisDecoder::cVorbisDecoder() : m_state(std::make_unique<sState>()) {}

cVorbisDecoder::~cVorbisDecoder()
{
    Clear();
}

int cVorbisDecoder::Open(cVorbisSource* source)
{
    // Releases an earlier stream before its state is overwritten.
    Clear();
    const int result = ov_open_callbacks(source, &m_state->file, nullptr, 0, kStreamCallbacks);
    // On failure the library has already released what it had set up.
    m_open = result >= 0;
    return result;
}

void cVorbisDecoder::Clear()
{
    if (m_open)
        ov_clear(&m_state->file);
    m_open = false;
}

int cVorbisDecoder::Channels() const
{
    // Here -1 means the section being decoded; chained files may change format between sections.
    const vorbis_info* info = m_open ? ov_info(&m_state->file, -1) : nullptr;
    return info ? info->channels : 0;
}

int32_t cVorbisDecoder::Rate() const
{
    const vorbis_info* info = m_open ? ov_info(&m_state->file, -1) : nullptr;
    return info ? static_cast<int32_t>(info->rate) : 0;
}

long cVorbisDecoder::Read(char* destination, int bytes)
{
    if (!m_open)
        return -1;
    int section = 0;
    // Little-endian signed 16-bit samples: 4096 bytes hold at most 1024 stereo frames. Fewer may
    // come back; 0 is the end, negative an error.
    return ov_read(&m_state->file, destination, bytes, 0, 2, 1, &section);
}

int cVorbisDecoder::PcmSeek(int64_t frame)
{
    return m_open ? ov_pcm_seek(&m_state->file, frame) : OV_EINVAL;
}

int64_t cVorbisDecoder::PcmTell()
{
    return m_open ? ov_pcm_tell(&m_state->file) : OV_EINVAL;
}

int64_t cVorbisDecoder::PcmTotal()
{
    // Here -1 sums all sections.
    return m_open ? ov_pcm_total(&m_state->file, -1) : OV_EINVAL;
}

double cVorbisDecoder::TimeTotal()
{
    return m_open ? ov_time_total(&m_state->file, -1) : 0.0;
}
