// Ogg Vorbis, decoded on demand to 16-bit PCM. Positions are sample frames; all
// sources of a resource share the one decoder, which every read seeks first.
#pragma once

#include "core/Lock.h"
#include "platform/VorbisDecoder.h"
#include "sound/FormatReader.h"

// A stream as the decoder reads it.
class cOggStreamSource : public cVorbisSource
{
public:
    explicit cOggStreamSource(cStream* stream) : m_stream(stream) {}
    uint32_t Read(void* destination, uint32_t count) override;
    uint32_t Seek(int32_t offset, int origin) override;

private:
    cStream* m_stream;
};

class cOggFormatReader : public cFormatReader
{
public:
    // Takes the stream; CreateOggReader has probed it.
    explicit cOggFormatReader(cStream* stream);

    float GetDuration() override;
    uint32_t GetDataSize() override;
    const SoundFormat& GetFormat() const override { return m_format; }
    uint32_t Read(ReadPosition& position, void* destination, uint32_t count) override;

private:
    cOggStreamSource m_source;
    cVorbisDecoder m_decoder;
    SoundFormat m_format;
    cCriticalSection m_lock;
};
