// A growable stream in memory. Invariant: position <= size <= capacity.
#pragma once

#include "io/Stream.h"

#include <memory>

class cMemoryStream : public cStream
{
public:
    cMemoryStream() = default;
    // Copies the whole content of the source; the position is 0 afterwards.
    explicit cMemoryStream(cStream& source);
    cMemoryStream(const cMemoryStream& other);
    cMemoryStream& operator=(const cMemoryStream& other);

    bool IsEnd() override { return m_position == m_size; }
    uint32_t Size() override { return m_size; }
    bool SetSize(uint32_t size) override;
    uint32_t Read(void* destination, uint32_t count) override;
    uint32_t Write(const void* source, uint32_t count) override;
    uint32_t Seek(int32_t offset, int origin) override;
    // Reads the source straight into the buffer.
    uint32_t CopyFrom(cStream& source, uint32_t count = STREAM_COPY_ALL) override;
    // Reallocates to exactly this capacity; the size and position are cut to fit.
    virtual void SetCapacity(uint32_t capacity);

    // The bytes themselves, for code that works on whole buffers.
    uint8_t* Data() { return m_buffer.get(); }
    const uint8_t* Data() const { return m_buffer.get(); }
    uint32_t Capacity() const { return m_capacity; }

private:
    // Grows the buffer by half its capacity, or to the need when that is more.
    void Reserve(uint32_t needed);

    uint32_t m_position = 0;
    std::unique_ptr<uint8_t[]> m_buffer;
    uint32_t m_capacity = 0;
    uint32_t m_size = 0;
};
