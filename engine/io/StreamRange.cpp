/*
 * Translates a position inside the range to one in the underlying stream when it reads, and keeps
 * its own position apart from that stream's.
 */
#include "io/StreamRange.h"

#include <algorithm>

cStreamRange::cStreamRange(cStream* stream, uint32_t base, uint32_t length)
    : m_base(base), m_length(length), m_stream(stream)
{
}

uint32_t cStreamRange::Read(void* destination, uint32_t count)
{
    // Seek clamps the position to the length, so the difference does not wrap: at 90 of 100, a
    // read of 20 is cut to 10.
    const uint32_t n = std::min(count, m_length - m_position);
    if (n == 0 || !m_stream)
        return 0;
    m_stream->Seek(static_cast<int32_t>(m_base + m_position), STREAM_SEEK_BEGIN);
    const uint32_t got = m_stream->Read(destination, n);
    m_position += got;
    return got;
}

uint32_t cStreamRange::Seek(int32_t offset, int origin)
{
    m_position = ClampedSeek(m_position, m_length, offset, origin);
    return m_position;
}
