// Ogg Vorbis, decoded on demand to 16-bit PCM. Positions are sample frames; all
// sources of a resource share the one decoder, which every read seeks first.
#pragma once

#include "core/Lock.h"
#include "platform/VorbisDecoder.h"
#include "sound/FormatReader.h"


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
    cVorbisDecoder m_decoder;
    SoundFormat m_format;
    cCriticalSection m_lock;
};
