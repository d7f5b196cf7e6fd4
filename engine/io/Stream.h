// The engine's one abstract byte stream. Sizes, positions and counts are unsigned
// 32-bit: a stream holds at most 4 GiB.
#pragma once

#include <cstdint>
#include <vector>

enum eSeekOrigin : int
{
    STREAM_SEEK_BEGIN = 0,
    STREAM_SEEK_CURRENT = 1,
    STREAM_SEEK_END = 2,
};

// The count that makes CopyFrom take the whole source from its start.
constexpr uint32_t STREAM_COPY_ALL = 0xFFFFFFFFu;

class cStream
{
public:
    virtual bool IsEnd() { return false; }
    virtual uint32_t Size() = 0;
    // Every byte from the start (the position ends after them).
    virtual std::vector<uint8_t> ReadAll();
    // Where the stream's first byte lies in the container it views.
    virtual uint32_t Offset() { return 0; }
    virtual ~cStream() = default;
    virtual bool SetSize(uint32_t size) = 0;
    virtual uint32_t Read(void* destination, uint32_t count) = 0;
    virtual uint32_t Write(const void* source, uint32_t count) = 0;
    // Returns the new position.
    virtual uint32_t Seek(int32_t offset, int origin) = 0;
    // Copies from the source's position into this stream at its position and returns the
    // bytes copied. Counts beyond what the source has left are cut; STREAM_COPY_ALL rewinds
    // the source and copies all of it.
    virtual uint32_t CopyFrom(cStream& source, uint32_t count = STREAM_COPY_ALL);

    uint32_t Position() { return Seek(0, STREAM_SEEK_CURRENT); }
    // What is left between the position and the end.
    uint32_t Remaining();

protected:
    cStream() = default;
    cStream(const cStream&) = default;
    cStream& operator=(const cStream&) = default;

    // The count CopyFrom works with: 0 stays 0, all rewinds the source.
    static uint32_t ChooseCopyCount(cStream& source, uint32_t count);
    // The seek of streams that live inside [0, size]: results outside are clamped.
    static uint32_t ClampedSeek(uint32_t position, uint32_t size, int32_t offset, int origin);
};
