// Ogg Vorbis decoding over a source of bytes: a thin translation of libvorbisfile.
// The decoder reads its source through read/seek/close/tell callbacks and never
// closes it; the owner of the decoder keeps the source alive and deletes it.
#pragma once

#include <cstdint>
#include <memory>

// What the decoder reads: the sound layer hands its streams in through this.
class cVorbisSource
{
public:
    // The bytes transferred.
    virtual uint32_t Read(void* destination, uint32_t count) = 0;
    // Origin 0 from the start, 1 from the current position, 2 from the end; the new position.
    virtual uint32_t Seek(int32_t offset, int origin) = 0;

protected:
    ~cVorbisSource() = default;
};

class cVorbisDecoder
{
public:
    cVorbisDecoder();
    ~cVorbisDecoder();
    cVorbisDecoder(const cVorbisDecoder&) = delete;
    cVorbisDecoder& operator=(const cVorbisDecoder&) = delete;

    // Opens the decoder on the source from its current position; the library's result
    // (negative when the data is not Ogg Vorbis). A failed open leaves nothing to clear.
    int Open(cVorbisSource* source);
    bool IsOpen() const { return m_open; }
    // Closes the decoder (the source stays); nothing when it is not open.
    void Clear();

    // Of the current link.
    int Channels() const;
    int32_t Rate() const;

    // Signed 16-bit little-endian PCM into the destination; the bytes decoded, 0 at the
    // end of the data, negative on a decoding error.
    long Read(char* destination, int bytes);
    int PcmSeek(int64_t frame);
    int64_t PcmTell();
    // Of the whole stream; negative when unknown.
    int64_t PcmTotal();
    double TimeTotal();

private:
    struct sState;
    std::unique_ptr<sState> m_state;
    bool m_open = false;
};
