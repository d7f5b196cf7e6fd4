// A stream over one platform file. When the open fails the stream holds no file:
// sizes and transfers are 0 and IsEnd is true.
#pragma once

#include "core/CountedRef.h"
#include "io/Stream.h"
#include "platform/Win32File.h"

#include <string>

class cFileStream : public cStream
{
public:
    // Readers use (3, 2, 2); writers (2, 6, 2), which keeps existing bytes: a writer that may
    // make the file shorter sets the size itself.
    cFileStream(const std::string& path, int mode, int access, int share);

    bool IsOpen() const { return m_file.get() != nullptr; }

    bool IsEnd() override;
    uint32_t Size() override;
    bool SetSize(uint32_t size) override;
    uint32_t Read(void* destination, uint32_t count) override;
    uint32_t Write(const void* source, uint32_t count) override;
    uint32_t Seek(int32_t offset, int origin) override;

private:
    cCountedRef<cWin32File> m_file;
};
