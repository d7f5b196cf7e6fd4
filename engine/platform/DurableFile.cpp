/*
 * Writes files with a sync before returning, and renames them with a sync of the folder
 * afterwards. ReplaceFileDurably does not sync the bytes of the file it renames, so new content
 * goes through WriteFileDurably first and is then renamed over the target.
 */
#include "platform/DurableFile.h"

#include "platform/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool WriteWhole(int fd, const char* bytes, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd, bytes + done, size - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

// "/a" gives "/", "b/a" gives "b", and a bare "a" gives the current folder.
std::string ParentFolder(const std::string& nativePath)
{
    const size_t slash = nativePath.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : nativePath.substr(0, slash);
}

} // namespace

bool WriteFileDurably(const std::string& path, const void* data, size_t size)
{
    const std::string native = ToNativePath(path);
    const int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | PrivateOpenFlags(native), 0644);
    if (fd < 0)
        return false;
    if (!IsUsableOpenedFile(fd, native)) {
        ::close(fd);
        return false;
    }
    bool ok = WriteWhole(fd, static_cast<const char*>(data), size);
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that it runs after a failed write too, and its own error also makes
    // the result false.
    return ::close(fd) == 0 && ok;
}

bool ReplaceFileDurably(const std::string& from, const std::string& to)
{
    const std::string target = ToNativePath(to);
    if (::rename(ToNativePath(from).c_str(), target.c_str()) != 0)
        return false;
    // The rename itself lives in the folder: flush it too, or a power cut may undo it.
    const int folder = ::open(ParentFolder(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The rename has already happened, so a folder that cannot be opened or synced does not change
    // the result.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}
