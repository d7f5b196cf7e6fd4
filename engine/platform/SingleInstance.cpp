#include "platform/SingleInstance.h"

#include "platform/FileSystem.h"
#include "platform/PlatformLog.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A folder no other account can reach: ours and closed to everyone else. No other user can
// make, hold or answer the lock or the socket in it.
int OpenPrivateFolder(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat folder{};
    if (fd >= 0 && ::fstat(fd, &folder) == 0 && folder.st_uid == ::geteuid() && (folder.st_mode & 077) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// Beside the lock file, named after the user so that a copy started with sudo makes its own.
std::string OwnFolderBeside(const std::string& base, const std::string& name)
{
    return base + "/" + name + "." + std::to_string(::geteuid());
}

// The user's runtime folder when it is private, else the user's own folder beside the lock.
int PrivateFolderFor(const std::string& base, const std::string& name)
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
        const int fd = OpenPrivateFolder(runtime);
        if (fd >= 0)
            return fd;
    }
    const std::string own = OwnFolderBeside(base, name);
    ::mkdir(own.c_str(), 0700);
    return OpenPrivateFolder(own);
}

// Names the lock by the folder itself, not by the path text: the same folder reached
// through a link is one lock, and several folders sharing the runtime folder are told apart.
std::string KeyFor(const std::string& base, const std::string& name)
{
    struct stat folder{};
    if (::stat(base.c_str(), &folder) != 0)
        return name + "-" + std::to_string(std::hash<std::string>{}(base));
    char ids[48];
    std::snprintf(ids, sizeof ids, "-%llx-%llx", static_cast<unsigned long long>(folder.st_dev),
                  static_cast<unsigned long long>(folder.st_ino));
    return name + ids;
}

// Reached through the folder's descriptor, so that a long folder path still fits.
bool AddressOf(int folderFd, const std::string& file, sockaddr_un& address, socklen_t& length)
{
    address = {};
    address.sun_family = AF_UNIX;
    const std::string path = "/proc/self/fd/" + std::to_string(folderFd) + "/" + file;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    return true;
}

// Whether the process numbered pid is this user's and has the file open.
bool HasFileOpen(long pid, const struct stat& file)
{
    const std::string process = "/proc/" + std::to_string(pid);
    struct stat owner{};
    if (::stat(process.c_str(), &owner) != 0 || owner.st_uid != ::geteuid())
        return false;
    DIR* opened = ::opendir((process + "/fd").c_str());
    if (!opened)
        return false;
    bool found = false;
    for (const dirent* entry = ::readdir(opened); entry && !found; entry = ::readdir(opened)) {
        struct stat target{};
        found = ::fstatat(::dirfd(opened), entry->d_name, &target, 0) == 0 && target.st_dev == file.st_dev &&
                target.st_ino == file.st_ino;
    }
    ::closedir(opened);
    return found;
}

// Whether a process of this user holds the flock on the file. The kernel's list of locks
// names the process that took it; that number may since belong to another process (the
// taker ended, leaving the lock to its child), so the process must still have the file open.
bool HeldByOwnProcess(int fd)
{
    struct stat file{};
    FILE* locks = ::fstat(fd, &file) == 0 ? std::fopen("/proc/locks", "re") : nullptr;
    if (!locks)
        return false;
    bool own = false;
    char line[256];
    while (!own && std::fgets(line, sizeof line, locks)) {
        // "1: FLOCK  ADVISORY  WRITE 1234 fe:00:10952758 0 EOF"; a waiter's kind reads "->".
        char kind[16] = {};
        long pid = 0;
        unsigned devMajor = 0;
        unsigned devMinor = 0;
        unsigned long long inode = 0;
        own = std::sscanf(line, "%*d: %15s %*s %*s %ld %x:%x:%llu", kind, &pid, &devMajor, &devMinor, &inode) == 5 &&
              std::strcmp(kind, "FLOCK") == 0 && devMajor == major(file.st_dev) && devMinor == minor(file.st_dev) &&
              inode == file.st_ino && pid > 0 && HasFileOpen(pid, file);
    }
    std::fclose(locks);
    return own;
}

bool IsOwnProcess(int fd)
{
    ucred peer{};
    socklen_t peerLength = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &peerLength) == 0 && peer.uid == ::geteuid();
}

// Whether the request reached a listening copy of this user.
bool AskHolderToRaise(int folderFd, const std::string& socketName)
{
    sockaddr_un address;
    socklen_t length = 0;
    if (folderFd < 0 || !AddressOf(folderFd, socketName, address, length))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const char request = 'R';
    const bool asked = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 && IsOwnProcess(fd) &&
                       ::write(fd, &request, 1) == 1;
    ::close(fd);
    return asked;
}

// The request socket, listening; -1 when it could not be made. Called by the lock's holder
// only, so a socket file already there is one left by a copy that ended.
int ListenForRequests(int folderFd, const std::string& socketName)
{
    sockaddr_un address;
    socklen_t length = 0;
    if (folderFd < 0 || !AddressOf(folderFd, socketName, address, length))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    ::unlinkat(folderFd, socketName.c_str(), 0);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 && ::listen(fd, 4) == 0)
        return fd;
    ::close(fd);
    return -1;
}

} // namespace

cSingleInstance::~cSingleInstance()
{
    m_stop = true;
    if (m_listener.joinable())
        m_listener.join();
    if (m_listenFd >= 0) {
        // While the lock is held no other copy has made a socket of this name.
        ::unlinkat(m_privateFolderFd, m_socketName.c_str(), 0);
        ::close(m_listenFd);
    }
    for (const int fd : {m_privateLockFd, m_privateFolderFd, m_lockFd}) {
        if (fd >= 0)
            ::close(fd);
    }
}

bool cSingleInstance::Acquire(const std::string& folder, const std::string& name,
                              std::function<void()> onRaiseRequest)
{
    // Without a per-user folder (it could not be created) the lock goes to a folder of
    // the run, never to the file-system root.
    const std::string base = ToNativePath(folder.empty() ? GetUserRuntimeFolder() : folder);
    const std::string lockPath = base + "/" + name + ".lock";
    const std::string key = KeyFor(base, name);
    m_socketName = key + ".sock";
    m_privateFolderFd = PrivateFolderFor(base, name);
    // Readable by all, so that a copy run by another user on the same folder (one started
    // with sudo) can still take the lock through a read-only descriptor: flock needs no more.
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        m_lockFailure = "\"" + lockPath + "\": " + std::strerror(errno);
    } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        // Anyone who can read the file can lock it. Only a copy of this user is stood aside
        // for here (one whose private folder differs, started from another session); a lock
        // held by anyone else, known or not (root, a process that ended leaving the lock to
        // its child, one /proc hides), keeps no copy out: the private lock decides.
        const bool ownCopy = error == EWOULDBLOCK && HeldByOwnProcess(fd);
        ::close(fd);
        fd = -1;
        if (ownCopy) {
            m_holderAsked = AskHolderToRaise(m_privateFolderFd, m_socketName);
            return false;
        }
        m_lockHeldElsewhere = error == EWOULDBLOCK;
        m_lockFailure = "\"" + lockPath + "\": " +
                        (m_lockHeldElsewhere ? "locked by a process that is not this user's, or cannot be told"
                                             : std::string(std::strerror(error)));
    }
    m_lockFd = fd;
    // A second lock, in the private folder, which only this user's copies can take: it keeps
    // them out where the lock file cannot be had, and cannot be held by anyone else.
    if (m_privateFolderFd >= 0) {
        const std::string privateLock = key + ".lock";
        m_privateLockFd = ::openat(m_privateFolderFd, privateLock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_privateLockFd >= 0 && ::flock(m_privateLockFd, LOCK_EX | LOCK_NB) != 0) {
            const bool taken = errno == EWOULDBLOCK;
            ::close(m_privateLockFd);
            m_privateLockFd = -1;
            if (taken) {
                if (m_lockFd >= 0)
                    ::close(m_lockFd);
                m_lockFd = -1;
                // Stood aside: what failed with the lock file is of no account.
                m_lockFailure.clear();
                m_lockHeldElsewhere = false;
                m_holderAsked = AskHolderToRaise(m_privateFolderFd, m_socketName);
                return false;
            }
        }
    }
    if (m_privateLockFd < 0) {
        PLATFORM_LOG_WARNING("Neither the runtime folder nor \"%s\" holds a lock of this user's alone: later "
                             "starts cannot bring this copy forward%s",
                             OwnFolderBeside(base, name).c_str(), m_lockFd < 0 ? " and are not kept out" : "");
        return true;
    }
    m_listenFd = ListenForRequests(m_privateFolderFd, m_socketName);
    if (m_listenFd >= 0) {
        m_onRaiseRequest = std::move(onRaiseRequest);
        m_listener = std::thread(&cSingleInstance::Listen, this);
    }
    return true;
}

void cSingleInstance::Listen()
{
    while (!m_stop) {
        pollfd waiting{m_listenFd, POLLIN, 0};
        if (::poll(&waiting, 1, 100) <= 0)
            continue;
        const int client = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        // Only this user can reach the socket's folder; root can, and is not listened to.
        char request = 0;
        pollfd reading{client, POLLIN, 0};
        if (IsOwnProcess(client) && ::poll(&reading, 1, 500) > 0 && ::read(client, &request, 1) == 1 &&
            request == 'R' && m_onRaiseRequest)
            m_onRaiseRequest();
        ::close(client);
    }
}
