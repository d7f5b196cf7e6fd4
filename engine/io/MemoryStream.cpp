/*
 * Keeps the stream's bytes in one heap buffer that is replaced by a larger one when a write or
 * copy needs room. Growth goes from the transfer through SetSize and Reserve to SetCapacity, the
 * one place that allocates. The order of position, size and capacity lets the transfers subtract
 * them without wrapping.
 */
#include "io/MemoryStream.h"

#include <algorithm>
#include <cstring>

cMemoryStream::cMemoryStream(cStream& source)
{
    CopyFrom(source, STREAM_COPY_ALL);
    m_position = 0;
}

cMemoryStream::cMemoryStream(const cMemoryStream& other) : cStream(other)
{
    *this = other;
}

cMemoryStream& cMemoryStream::operator=(const cMemoryStream& other)
{
    if (this == &other)
        return *this;
    // Emptying first zeroes size and position, so Reserve copies no old bytes and allocates
    // exactly the other's size.
    SetCapacity(0);
    if (other.m_size > 0) {
        Reserve(other.m_size);
        std::memcpy(m_buffer.get(), other.m_buffer.get(), other.m_size);
    }
    m_size = other.m_size;
    m_position = other.m_position;
    return *this;
}

void cMemoryStream::Reserve(uint32_t needed)
{
    if (m_capacity >= needed)
        return;
    // Computed in 64 bits because the sum can pass 32. Capacity 100 grows to 150 for a need of
    // 101, but to 400 for a need of 400.
    const uint64_t grown = static_cast<uint64_t>(m_capacity) + m_capacity / 2;
    SetCapacity(static_cast<uint32_t>(std::clamp<uint64_t>(grown, needed, UINT32_MAX)));
}

void cMemoryStream::SetCapacity(uint32_t capacity)
{
    if (capacity == m_capacity)
        return;
    std::unique_ptr<uint8_t[]> buffer;
    if (capacity > 0) {
        buffer.reset(new uint8_t[capacity]);
        if (m_buffer)
            std::memcpy(buffer.get(), m_buffer.get(), std::min(m_capacity, capacity));
    }
    m_buffer = std::move(buffer);
    m_capacity = capacity;
    m_size = std::min(m_size, capacity);
    m_position = std::min(m_position, m_size);
}

bool cMemoryStream::SetSize(uint32_t size)
{
    Reserve(size);
    m_size = size;
    m_position = std::min(m_position, m_size);
    return true;
}

uint32_t cMemoryStream::Read(void* destination, uint32_t count)
{
    const uint32_t n = std::min(count, m_size - m_position);
    if (n == 0)
        return 0;
    std::memcpy(destination, m_buffer.get() + m_position, n);
    m_position += n;
    return n;
}

uint32_t cMemoryStream::Write(const void* source, uint32_t count)
{
    // Cuts the write so that the end position still fits in 32 bits.
    count = std::min(count, UINT32_MAX - m_position);
    if (count == 0)
        return 0;
    if (count > m_size - m_position)
        SetSize(m_position + count);
    std::memcpy(m_buffer.get() + m_position, source, count);
    m_position += count;
    return count;
}

uint32_t cMemoryStream::Seek(int32_t offset, int origin)
{
    m_position = ClampedSeek(m_position, m_size, offset, origin);
    return m_position;
}

uint32_t cMemoryStream::CopyFrom(cStream& source, uint32_t count)
{
    if (&source == this)
        return 0;
    count = std::min(ChooseCopyCount(source, count), UINT32_MAX - m_position);
    if (count == 0)
        return 0;
    // Room is made for the full count up front. With size 10, position 8 and count 20 the size
    // becomes 28; if the source gives only 1 byte, it returns to 10.
    const uint32_t oldSize = m_size;
    if (count > m_size - m_position)
        SetSize(m_position + count);
    uint32_t copied = 0;
    while (copied < count) {
        const uint32_t got = source.Read(m_buffer.get() + m_position + copied, count - copied);
        if (got == 0)
            break;
        copied += got;
    }
    // A short source adds only the bytes it gave.
    m_size = std::max(oldSize, m_position + copied);
    m_position += copied;
    return copied;
}
