/*
 * Wraps the system's file calls, answering most failures with false or an empty string. Paths
 * handed in go through ToNativePath, which turns backslashes and puts the calling thread's folder
 * in front of a relative path; some are converted twice on their way through, which leaves an
 * absolute path unchanged. Opening a file takes two steps that belong together: PrivateOpenFlags
 * adds flags to the open, and IsUsableOpenedFile then judges the descriptor. Both are stricter
 * inside the folder given to SetPrivateFolder.
 */
#include "platform/FileSystem.h"

#include "platform/DurableFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The base for relative paths, one per thread, whereas the working directory is shared by the
// whole process.
thread_local std::string t_threadFolder;
// Shared by all threads without a lock, so it must not be set while another thread is opening
// files. Empty means that no path counts as private.
std::string g_privateFolder;

// With "/data/p" set, "/data/p/a" is inside, while "/data/p" itself and "/data/pq/a" are not; the
// test for the slash tells the last one apart.
bool IsInPrivateFolder(const std::string& nativePath)
{
    return !g_privateFolder.empty() && nativePath.size() > g_privateFolder.size() &&
           nativePath.compare(0, g_privateFolder.size(), g_privateFolder) == 0 &&
           nativePath[g_privateFolder.size()] == '/';
}
} // namespace

std::string ToNativeSeparators(const std::string& path)
{
    std::string native = path;
    for (char& c : native) {
        if (c == '\\')
            c = '/';
    }
    return native;
}

std::string ToNativePath(const std::string& path)
{
    std::string native = ToNativeSeparators(path);
    // An empty path stays empty instead of becoming the thread's folder. With the folder "/game",
    // "maps\a" becomes "/game/maps/a".
    if (native.empty() || native[0] == '/' || t_threadFolder.empty())
        return native;
    return t_threadFolder + "/" + native;
}

const std::string& GetThreadFolder()
{
    return t_threadFolder;
}

void SetThreadFolder(const std::string& folder)
{
    t_threadFolder = folder;
}

void SetPrivateFolder(const std::string& folder)
{
    g_privateFolder = ToNativePath(folder);
    // IsInPrivateFolder expects the slash right after the stored text, so trailing ones are
    // dropped; a lone "/" is kept.
    while (g_privateFolder.size() > 1 && g_privateFolder.back() == '/')
        g_privateFolder.pop_back();
}

int PrivateOpenFlags(const std::string& nativePath)
{
    // O_NOFOLLOW makes the open fail when the last part of the path is a link, and O_NONBLOCK
    // keeps it from waiting on a pipe.
    return IsInPrivateFolder(nativePath) ? O_NOFOLLOW | O_NONBLOCK : 0;
}

bool IsUsableOpenedFile(int fd, const std::string& nativePath)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return false;
    // Outside the private folder devices and pipes are accepted too, and only folders are refused.
    return IsInPrivateFolder(nativePath) ? S_ISREG(info.st_mode) : !S_ISDIR(info.st_mode);
}

std::string GetCanonicalFolder(const std::string& path)
{
    // Given a null buffer, realpath allocates the result, which is freed below. It fails for a
    // path that does not exist, and the answer is then empty, as it is for a file.
    char* resolved = ::realpath(ToNativePath(path.empty() ? std::string(".") : path).c_str(), nullptr);
    if (!resolved)
        return std::string();
    std::string folder = resolved;
    std::free(resolved);
    return IsFolder(folder) ? folder : std::string();
}

bool EntryExists(const std::string& path)
{
    struct stat info;
    return ::stat(ToNativePath(path).c_str(), &info) == 0;
}

std::string GetWorkingDirectory()
{
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

bool SetWorkingDirectory(const std::string& path)
{
    return ::chdir(ToNativePath(path).c_str()) == 0;
}

std::string GetExecutableFolder()
{
    char buffer[PATH_MAX];
    // readlink writes no terminator, so the string is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return std::string();
    std::string path(buffer, static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool ReadWholeFile(const std::string& path, std::vector<char>& bytes)
{
    bytes.clear();
    const std::string native = ToNativePath(path);
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | PrivateOpenFlags(native));
    if (fd < 0)
        return false;
    if (!IsUsableOpenedFile(fd, native)) {
        ::close(fd);
        return false;
    }
    char chunk[65536];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        // What was read before the error stays in bytes, so the caller must go by the result and
        // not by the size.
        if (got < 0)
            ok = false;
        if (got <= 0)
            break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    return ok;
}

std::string GetUserDataRoot()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is ignored, as the XDG rules ask.
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        // Without HOME the user database is asked, and "/tmp" stands in when it has no entry.
        const passwd* entry = ::getpwuid(::getuid());
        home = entry ? entry->pw_dir : "/tmp";
    }
    return std::string(home) + "/.local/share";
}

std::string GetUserRuntimeFolder()
{
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* folder = std::getenv(name);
        if (folder && folder[0] == '/')
            return folder;
    }
    return "/tmp";
}

bool ListFolder(const std::string& folder, std::vector<sFolderEntry>& entries)
{
    entries.clear();
    const std::string native = ToNativePath(folder.empty() ? std::string(".") : folder);
    DIR* dir = ::opendir(native.c_str());
    if (!dir)
        return false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        // Some file systems do not report the type, and a link reports only itself. Both are
        // looked up by path, so a link to a folder counts as a folder and a dangling one does not.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK)
            isFolder = IsFolder(native + "/" + name);
        entries.push_back({name, isFolder});
    }
    ::closedir(dir);
    return true;
}

bool IsFolder(const std::string& path)
{
    struct stat info;
    return ::stat(ToNativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeFolder(const std::string& path)
{
    return ::mkdir(ToNativePath(path).c_str(), 0755) == 0;
}

bool DeleteFileEntry(const std::string& path)
{
    return ::unlink(ToNativePath(path).c_str()) == 0;
}

bool MoveFileEntry(const std::string& from, const std::string& to)
{
    const std::string source = ToNativePath(from);
    const std::string target = ToNativePath(to);
    struct stat info;
    // Folders are refused here because rename would move them as well.
    if (::stat(source.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    // A rename replaces the target in one step, so a crash never leaves half a file.
    if (::rename(source.c_str(), target.c_str()) == 0)
        return true;
    // EXDEV means that source and target lie on different file systems; other errors would not be
    // cured by copying.
    if (errno != EXDEV)
        return false;
    // Across file systems: the copy must be on the disk before the original goes.
    std::vector<char> bytes;
    // The chain stops at the first failure, so the source is unlinked only after a complete read
    // and a synced write. If the unlink itself fails, the result is false and both files exist.
    return ReadWholeFile(source, bytes) && WriteFileDurably(target, bytes.data(), bytes.size()) &&
           ::unlink(source.c_str()) == 0;
}

std::tm GetLocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return local;
}
