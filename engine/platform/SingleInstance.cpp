#include "platform/SingleInstance.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <functional>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The request channel is an abstract local socket named after the lock file, so no
// file is left behind and the name needs no room in the folder.
sockaddr_un AddressFor(const std::string& lockPath, socklen_t& length)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = "resort-instance:" + std::to_string(std::hash<std::string>{}(lockPath)) + ":" +
                             std::to_string(::getuid());
    std::memcpy(address.sun_path + 1, name.data(), std::min(name.size(), sizeof address.sun_path - 2));
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return address;
}

void AskHolderToRaise(const std::string& lockPath)
{
    socklen_t length = 0;
    const sockaddr_un address = AddressFor(lockPath, length);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
        const char request = 'R';
        (void)::write(fd, &request, 1);
    }
    ::close(fd);
}

// The request socket, listening; -1 when it could not be made, with taken set when a
// process of the user holds its name already (a name is bound by one socket at a time).
int ListenForRequests(const std::string& lockPath, bool& taken)
{
    taken = false;
    socklen_t length = 0;
    const sockaddr_un address = AddressFor(lockPath, length);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 && ::listen(fd, 4) == 0)
        return fd;
    taken = errno == EADDRINUSE;
    ::close(fd);
    return -1;
}

} // namespace

cSingleInstance::~cSingleInstance()
{
    m_stop = true;
    if (m_listener.joinable())
        m_listener.join();
    if (m_listenFd >= 0)
        ::close(m_listenFd);
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

bool cSingleInstance::Acquire(const std::string& folder, const std::string& name,
                              std::function<void()> onRaiseRequest)
{
    // Without a per-user folder (it could not be created) the lock goes to a folder of
    // the run, never to the file-system root.
    const std::string base = folder.empty() ? GetUserRuntimeFolder() : folder;
    const std::string lockPath = ToNativePath(base + "/" + name + ".lock");
    // Readable by all, so that a copy run by another user on the same folder (one started
    // with sudo) can still take the lock through a read-only descriptor: flock needs no more.
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        m_lockFailure = "\"" + lockPath + "\": " + std::strerror(errno);
    } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        fd = -1;
        if (error == EWOULDBLOCK) {
            AskHolderToRaise(lockPath);
            return false;
        }
        m_lockFailure = "\"" + lockPath + "\": " + std::strerror(error);
    }
    // Without the file lock the request socket alone keeps a second copy of this user out.
    bool taken = false;
    const int listenFd = ListenForRequests(lockPath, taken);
    if (taken) {
        if (fd >= 0)
            ::close(fd);
        AskHolderToRaise(lockPath);
        return false;
    }
    m_lockFd = fd;
    m_listenFd = listenFd;
    if (listenFd >= 0) {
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
        // Only processes of the same user can reach the socket; check the peer anyway.
        ucred peer{};
        socklen_t peerLength = sizeof peer;
        const bool sameUser = ::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &peerLength) == 0 &&
                              peer.uid == ::getuid();
        char request = 0;
        pollfd reading{client, POLLIN, 0};
        if (sameUser && ::poll(&reading, 1, 500) > 0 && ::read(client, &request, 1) == 1 && request == 'R' &&
            m_onRaiseRequest)
            m_onRaiseRequest();
        ::close(client);
    }
}
