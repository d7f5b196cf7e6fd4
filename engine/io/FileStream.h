// A stream over one platform file. When the open fails the stream holds no file:
// sizes and transfers are 0 and IsEnd is true.
// Small reads are served from a window of the file kept in memory: the sound readers
// probe with many reads of a few bytes, each re-seeked, which would otherwise cost two
// system calls apiece. The window is dropped by every write and resize.
#pragma once

#include "core/CountedRef.h"
#include "io/Stream.h"
#include "platform/Win32File.h"

#include <memory>
#include <string>

class cFileStream : public cStream
{
public:
    // Reads smaller than this go through the window.
    static constexpr uint32_t kWindowSize = 16 * 1024;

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
    // Moves the file's own pointer to the stream's position; false when that fails.
    bool SyncFilePointer();
    // Reads the window from the position on; the bytes it got.
    uint32_t FillWindow();
    void DropWindow() { m_windowLength = 0; }

    cCountedRef<cWin32File> m_file;
    std::unique_ptr<uint8_t[]> m_window;
    uint32_t m_windowStart = 0;
    uint32_t m_windowLength = 0;
    // The stream's position; the file's pointer lags behind it while reads come from the window.
    uint32_t m_position = 0;
    bool m_filePointerAtPosition = true;
    bool m_endOfFile = false;
};
