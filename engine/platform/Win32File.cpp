/*
 * Offers files in the style of a Windows handle on top of POSIX calls: open modes and access bits
 * become open flags, and reads, writes, seeks and resizes go to one descriptor. Open hands back an
 * object even on failure, with the handle left at -1, and the other methods test for that and
 * return 0 or false. Reads and writes share the descriptor's single file position, so a Seek or
 * SetSize decides where the next transfer starts. The destructor closes the descriptor.
 */
#include "platform/Win32File.h"

#include "platform/FileSystem.h"
#include "platform/PlatformLog.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Execute access counts as read, and access without the write bit opens read-only even when no
// read bit is set. Read and write with FILE_OPEN_ALWAYS gives O_CLOEXEC | O_RDWR | O_CREAT: a
// missing file is created, an existing one keeps its contents.
int OpenFlags(int mode, int access)
{
    const bool read = (access & (FILE_ACCESS_READ | FILE_ACCESS_EXECUTE)) != 0;
    const bool write = (access & FILE_ACCESS_WRITE) != 0;
    int flags = O_CLOEXEC;
    if (write)
        flags |= read ? O_RDWR : O_WRONLY;
    else
        flags |= O_RDONLY;
    switch (mode) {
    case FILE_CREATE_ALWAYS:
        return flags | O_CREAT | O_TRUNC;
    case FILE_CREATE_NEW:
        return flags | O_CREAT | O_EXCL;
    case FILE_OPEN_ALWAYS:
        return flags | O_CREAT;
    default:
        return flags;
    }
}

} // namespace

cWin32File* cWin32File::Open(const std::string& path, int mode, int access, int share)
{
    (void)share; // POSIX has no mandatory sharing; other openers are never locked out
    cWin32File* file = new cWin32File();
    const std::string native = ToNativePath(path);
    const int flags = OpenFlags(mode, access) | PrivateOpenFlags(native);
    int handle;
    do {
        handle = ::open(native.c_str(), flags, 0644);
    } while (handle < 0 && errno == EINTR);
    // Saved at once, since the folder check and close may overwrite errno before the log line
    // prints it.
    int error = errno;
    // A folder is not a file, even though POSIX lets it be opened for reading.
    if (handle >= 0 && !IsUsableOpenedFile(handle, native)) {
        error = EINVAL;
        ::close(handle);
        handle = -1;
    }
    if (handle < 0) {
        PLATFORM_LOG_ERROR("Could not open file: %s error: %x", path.c_str(),
               static_cast<unsigned>(error));
        return file;
    }
    file->m_handle = handle;
    return file;
}

cWin32File::~cWin32File()
{
    if (m_handle >= 0)
        ::close(m_handle);
}

uint32_t cWin32File::Read(void* destination, uint32_t count)
{
    m_endOfFile = false;
    if (m_handle < 0)
        return 0;
    auto* bytes = static_cast<char*>(destination);
    uint32_t done = 0;
    // One system read may give less than asked, so this gathers until the count, the end or an
    // error: 100 wanted, with 60 and then 0 delivered, returns 60 without marking the end.
    while (done < count) {
        const ssize_t got = ::read(m_handle, bytes + done, count - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<uint32_t>(got);
    }
    // Only a read that got nothing at all marks the end; reading exactly up to it does not.
    if (done == 0 && count > 0)
        m_endOfFile = true;
    return done;
}

uint32_t cWin32File::ReadSome(void* destination, uint32_t count)
{
    m_endOfFile = false;
    if (m_handle < 0)
        return 0;
    ssize_t got;
    do {
        got = ::read(m_handle, destination, count);
    } while (got < 0 && errno == EINTR);
    // As with Read, only a read that got nothing marks the end.
    if (got <= 0 && count > 0)
        m_endOfFile = true;
    return got > 0 ? static_cast<uint32_t>(got) : 0;
}

uint32_t cWin32File::Write(const void* source, uint32_t count)
{
    m_endOfFile = false;
    if (m_handle < 0)
        return 0;
    const auto* bytes = static_cast<const char*>(source);
    uint32_t done = 0;
    while (done < count) {
        const ssize_t put = ::write(m_handle, bytes + done, count - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            break;
        done += static_cast<uint32_t>(put);
    }
    return done;
}

uint32_t cWin32File::Seek(int32_t offset, int origin)
{
    m_endOfFile = false;
    if (m_handle < 0)
        return 0;
    const int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
    const off_t position = ::lseek(m_handle, static_cast<off_t>(offset), whence);
    return position < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(position);
}

bool cWin32File::SetSize(uint32_t size)
{
    m_endOfFile = false;
    if (m_handle < 0)
        return false;
    // The pointer moves first, so a failed move leaves the length untouched; ftruncate itself does
    // not move it.
    if (::lseek(m_handle, static_cast<off_t>(size), SEEK_SET) < 0)
        return false;
    return ::ftruncate(m_handle, static_cast<off_t>(size)) == 0;
}

uint32_t cWin32File::Size() const
{
    struct stat info;
    if (m_handle < 0 || ::fstat(m_handle, &info) != 0)
        return 0;
    return static_cast<uint32_t>(static_cast<uint64_t>(info.st_size));
}
