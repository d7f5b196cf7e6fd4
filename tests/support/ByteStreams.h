// Byte-level helpers for tests of binary formats.
#pragma once

#include "io/MemoryStream.h"
#include "io/StreamHelpers.h"

#include <cstdint>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline Bytes BytesOf(cMemoryStream& stream)
{
    return Bytes(stream.Data(), stream.Data() + stream.Size());
}

// A memory stream holding the bytes, positioned at its start.
inline cMemoryStream StreamOf(const Bytes& bytes)
{
    cMemoryStream stream;
    if (!bytes.empty())
        stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    stream.Seek(0, STREAM_SEEK_BEGIN);
    return stream;
}

// Sets the writers' byte-swap flag for a scope and restores the previous value.
class cByteSwapScope
{
public:
    explicit cByteSwapScope(bool swap) : m_previous(ByteSwapFlag()) { SetByteSwapFlag(swap); }
    ~cByteSwapScope() { SetByteSwapFlag(m_previous); }
    cByteSwapScope(const cByteSwapScope&) = delete;
    cByteSwapScope& operator=(const cByteSwapScope&) = delete;

private:
    bool m_previous;
};
