#include "platform/SingleInstance.h"

#include "platform/FileSystem.h"
#include "platform/PlatformLog.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr const char* kLockFile = "lock";
constexpr const char* kSocketFile = "requests";
// TakeLock's answer for a lock file that is not to be taken.
constexpr int kNotOwnPlainFile = -1;

// The lock's folder, made when missing; -1, with the reason, unless it is a folder of this
// account that no other reaches (not a link, not another account's, closed to others).
int OpenLockFolder(int dataFd, const std::string& name, std::string& failure)
{
    if (::mkdirat(dataFd, name.c_str(), 0700) != 0 && errno != EEXIST) {
        failure = std::strerror(errno);
        return -1;
    }
    const int fd = ::openat(dataFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        failure = std::strerror(errno);
        return -1;
    }
    struct stat opened{};
    if (::fstat(fd, &opened) == 0 && opened.st_uid == ::geteuid() && (opened.st_mode & 077) == 0)
        return fd;
    failure = "it is another account's or open to others";
    ::close(fd);
    return -1;
}

// Locks the lock file into fd: 0, else the reason it could not (EWOULDBLOCK: another holds
// it). Only a plain file of this account's with no other name is taken: nothing is followed
// or waited on, and a file reached from elsewhere is left alone.
int TakeLock(int folderFd, int& fd)
{
    fd = ::openat(folderFd, kLockFile, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    struct stat opened{};
    int error = 0;
    if (::fstat(fd, &opened) != 0)
        error = errno;
    else if (!S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid() || opened.st_nlink != 1)
        error = kNotOwnPlainFile;
    else if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        error = errno;
    if (error == 0)
        return 0;
    ::close(fd);
    fd = -1;
    return error;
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

bool IsOwnProcess(int fd)
{
    ucred peer{};
    socklen_t peerLength = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &peerLength) == 0 && peer.uid == ::geteuid();
}

// Whether the request reached a listening copy of this user.
bool AskHolderToRaise(int folderFd)
{
    sockaddr_un address;
    socklen_t length = 0;
    if (!AddressOf(folderFd, kSocketFile, address, length))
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
int ListenForRequests(int folderFd)
{
    sockaddr_un address;
    socklen_t length = 0;
    if (!AddressOf(folderFd, kSocketFile, address, length))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    ::unlinkat(folderFd, kSocketFile, 0);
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
        ::unlinkat(m_folderFd, kSocketFile, 0);
        ::close(m_listenFd);
    }
    for (const int fd : {m_lockFd, m_folderFd}) {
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
    const int dataFd = ::open(base.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat data{};
    if (dataFd < 0 || ::fstat(dataFd, &data) != 0) {
        m_lockFailure = "\"" + base + "\": " + std::strerror(errno);
        if (dataFd >= 0)
            ::close(dataFd);
        return true;
    }
    const std::string lockFolderPath = base + "/" + name + ".instance";
    std::string where = lockFolderPath;
    std::string failure;
    // In a folder of another account nothing is made: it could not be the owner's to take.
    if (!folder.empty() && data.st_uid != ::geteuid())
        failure = "the data folder is another account's";
    else
        m_folderFd = OpenLockFolder(dataFd, name + ".instance", failure);
    ::close(dataFd);
    if (m_folderFd >= 0) {
        where += std::string("/") + kLockFile;
        const int error = TakeLock(m_folderFd, m_lockFd);
        if (error == EWOULDBLOCK) {
            m_holderAsked = AskHolderToRaise(m_folderFd);
            return false;
        }
        if (error != 0)
            failure = error == kNotOwnPlainFile ? "it is no plain file of this account's alone" : std::strerror(error);
    }
    if (m_lockFd < 0) {
        m_lockFailure = "\"" + where + "\": " + failure;
        return true;
    }
    m_listenFd = ListenForRequests(m_folderFd);
    if (m_listenFd < 0) {
        PLATFORM_LOG_WARNING("No request socket in \"%s\": later starts cannot bring this copy forward",
                             lockFolderPath.c_str());
        return true;
    }
    m_onRaiseRequest = std::move(onRaiseRequest);
    m_listener = std::thread(&cSingleInstance::Listen, this);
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
        // Only this account can reach the socket's folder; root can, and is not listened to.
        char request = 0;
        pollfd reading{client, POLLIN, 0};
        if (IsOwnProcess(client) && ::poll(&reading, 1, 500) > 0 && ::read(client, &request, 1) == 1 &&
            request == 'R' && m_onRaiseRequest)
            m_onRaiseRequest();
        ::close(client);
    }
}
