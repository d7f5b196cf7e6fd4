// A read-only window onto a stretch of another stream, which it does not own.
// Every read seeks the underlying stream first, so windows may share one stream as long
// as their reads are not interleaved.
#pragma once

#include "io/Stream.h"

class cStreamRange : public cStream
{
public:
    cStreamRange(cStream* stream, uint32_t base, uint32_t length);

    bool IsEnd() override { return m_position == m_length; }
    uint32_t Size() override { return m_length; }
    uint32_t Offset() override { return m_base; }
    bool SetSize(uint32_t) override { return false; }
    uint32_t Read(void* destination, uint32_t count) override;
    uint32_t Write(const void*, uint32_t) override { return 0; }
    uint32_t Seek(int32_t offset, int origin) override;

private:
    uint32_t m_base;
    uint32_t m_position = 0;
    uint32_t m_length;
    cStream* m_stream;
};
