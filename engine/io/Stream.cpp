/*
 * Shared behaviour built on the virtual Read, Write, Seek and Size, for streams that do not
 * replace it. CopyFrom settles the count first, which may rewind the source, then moves the data
 * through a buffer of at most 1 MiB. The position helpers rely on Seek returning the new position.
 */
#include "io/Stream.h"

#include <algorithm>

namespace {
constexpr uint32_t kCopyChunk = 1024 * 1024;
}

std::vector<uint8_t> cStream::ReadAll()
{
    std::vector<uint8_t> bytes(Size());
    Seek(0, STREAM_SEEK_BEGIN);
    bytes.resize(Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    return bytes;
}

uint32_t cStream::Remaining()
{
    const uint32_t position = Position();
    const uint32_t size = Size();
    // A stream may stand beyond its end, where the plain difference would wrap.
    return position < size ? size - position : 0;
}

uint32_t cStream::ChooseCopyCount(cStream& source, uint32_t count)
{
    if (count == 0)
        return 0;
    if (count == STREAM_COPY_ALL) {
        source.Seek(0, STREAM_SEEK_BEGIN);
        return source.Size();
    }
    return std::min(count, source.Remaining());
}

uint32_t cStream::ClampedSeek(uint32_t position, uint32_t size, int32_t offset, int origin)
{
    // Summed in 64 bits: position 90 of 100 moved by 20 gives 110, clamped to 100.
    int64_t target = offset;
    if (origin == STREAM_SEEK_CURRENT)
        target += position;
    else if (origin == STREAM_SEEK_END)
        target += size;
    return static_cast<uint32_t>(std::clamp<int64_t>(target, 0, size));
}

uint32_t cStream::CopyFrom(cStream& source, uint32_t count)
{
    uint32_t remaining = ChooseCopyCount(source, count);
    if (remaining == 0)
        return 0;
    uint32_t chunk = std::min(remaining, kCopyChunk);
    std::vector<uint8_t> buffer(chunk);
    uint32_t copied = 0;
    while (remaining > 0) {
        const uint32_t got = source.Read(buffer.data(), chunk);
        if (got == 0)
            break;
        copied += Write(buffer.data(), got);
        remaining -= got;
        // Shortens the last read to what is left: 2.5 MiB goes as 1, 1 and 0.5.
        chunk = std::min(chunk, remaining);
    }
    return copied;
}
