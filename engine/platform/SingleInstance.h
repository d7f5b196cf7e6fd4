// One running instance per user: an exclusive lock on a file in the per-user folder (or,
// without one, in the user's runtime or temporary folder), and a second lock in a folder
// only the user can reach (the user's runtime folder when it is private, else one made
// beside the lock file), which keeps this user's other copies out where the file cannot be
// locked and which no other account can hold. The holder listens for "come forward"
// requests from later starts on a socket in that private folder.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

class cSingleInstance
{
public:
    cSingleInstance() = default;
    ~cSingleInstance();
    cSingleInstance(const cSingleInstance&) = delete;
    cSingleInstance& operator=(const cSingleInstance&) = delete;

    // True when this process now holds the lock named `name` in `folder`; then every
    // later request runs onRaiseRequest on a listener thread. False when a copy of this user
    // holds the private lock, or a process of this user holds the lock file: that copy has
    // been asked to raise its window (HolderAsked tells whether the request reached it).
    // True as well, with LockFailure set, when the lock file cannot be opened or locked (it
    // belongs to another user and is not readable, or a process that is not this user's
    // holds it, whoever it is): then only the private lock keeps this user's other copies
    // out, and a copy of another user on the same folder is not seen.
    bool Acquire(const std::string& folder, const std::string& name, std::function<void()> onRaiseRequest);
    // Whether the lock file is locked.
    bool IsHeld() const { return m_lockFd >= 0; }
    // The lock file and the reason it could not be opened or locked; empty while none failed.
    const std::string& LockFailure() const { return m_lockFailure; }
    // Whether that reason is a lock on the file held by a process that is not this user's.
    bool LockHeldElsewhere() const { return m_lockHeldElsewhere; }
    // After standing aside: whether the copy that runs was reached and asked to come forward.
    bool HolderAsked() const { return m_holderAsked; }

private:
    void Listen();

    int m_lockFd = -1;
    int m_privateFolderFd = -1;
    int m_privateLockFd = -1;
    int m_listenFd = -1;
    std::string m_socketName;
    std::atomic<bool> m_stop{false};
    std::thread m_listener;
    std::function<void()> m_onRaiseRequest;
    std::string m_lockFailure;
    bool m_lockHeldElsewhere = false;
    bool m_holderAsked = false;
};
