#include "io/FileStream.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kSeekFailed = 0xFFFFFFFFu;

} // namespace

cFileStream::cFileStream(const std::string& path, int mode, int access, int share)
    : m_file(cWin32File::Open(path, mode, access, share))
{
    if (!m_file->IsOpen())
        m_file.Release();
}

bool cFileStream::IsEnd()
{
    return !m_file || m_endOfFile;
}

uint32_t cFileStream::Size()
{
    return m_file ? m_file->Size() : 0;
}

bool cFileStream::SetSize(uint32_t size)
{
    m_endOfFile = false;
    if (!m_file)
        return false;
    DropWindow();
    const bool done = m_file->SetSize(size);
    // The file's pointer has moved to the size whether or not the file was cut there.
    m_filePointerAtPosition = false;
    if (done) {
        m_position = size;
        m_filePointerAtPosition = true;
    }
    return done;
}

bool cFileStream::SyncFilePointer()
{
    if (m_filePointerAtPosition)
        return true;
    if (m_file->Seek(static_cast<int32_t>(m_position), STREAM_SEEK_BEGIN) != m_position)
        return false;
    m_filePointerAtPosition = true;
    return true;
}

uint32_t cFileStream::FillWindow()
{
    m_windowLength = 0;
    if (!SyncFilePointer())
        return 0;
    if (!m_window)
        m_window = std::make_unique_for_overwrite<uint8_t[]>(kWindowSize); // reads fill it
    m_windowStart = m_position;
    // One system read: a file shorter than the window would cost a second one that finds its end.
    m_windowLength = m_file->ReadSome(m_window.get(), kWindowSize);
    m_filePointerAtPosition = m_windowLength == 0;
    return m_windowLength;
}

uint32_t cFileStream::Read(void* destination, uint32_t count)
{
    m_endOfFile = false;
    if (!m_file)
        return 0;
    auto* bytes = static_cast<uint8_t*>(destination);
    uint32_t done = 0;
    while (done < count) {
        if (m_position >= m_windowStart && m_position - m_windowStart < m_windowLength) {
            const uint32_t offset = m_position - m_windowStart;
            const uint32_t n = std::min(count - done, m_windowLength - offset);
            std::memcpy(bytes + done, m_window.get() + offset, n);
            done += n;
            m_position += n;
            m_filePointerAtPosition = false;
            continue;
        }
        const uint32_t wanted = count - done;
        if (wanted >= kWindowSize) {
            // Large reads go straight to the file.
            if (!SyncFilePointer())
                break;
            const uint32_t got = m_file->Read(bytes + done, wanted);
            done += got;
            m_position += got;
            break;
        }
        if (FillWindow() == 0)
            break;
    }
    // Only a read that got nothing at all marks the end; reading exactly up to it does not.
    if (done == 0 && count > 0)
        m_endOfFile = true;
    return done;
}

uint32_t cFileStream::Write(const void* source, uint32_t count)
{
    m_endOfFile = false;
    if (!m_file)
        return 0;
    DropWindow();
    if (!SyncFilePointer())
        return 0;
    const uint32_t written = m_file->Write(source, count);
    m_position += written;
    return written;
}

uint32_t cFileStream::Seek(int32_t offset, int origin)
{
    m_endOfFile = false;
    if (!m_file)
        return 0;
    // Moves the stream alone stay off the file until the next transfer needs its pointer.
    const int64_t base = origin == STREAM_SEEK_BEGIN ? 0 : origin == STREAM_SEEK_CURRENT ? int64_t(m_position) : -1;
    const int64_t target = base + offset;
    if (base >= 0 && target >= 0 && target < int64_t(kSeekFailed)) {
        m_filePointerAtPosition = m_filePointerAtPosition && uint32_t(target) == m_position;
        m_position = uint32_t(target);
        return m_position;
    }
    // From the end, and moves the file refuses, are the file's to answer.
    if (!SyncFilePointer())
        return kSeekFailed;
    const uint32_t moved = m_file->Seek(offset, origin);
    if (moved != kSeekFailed)
        m_position = moved;
    return moved;
}
