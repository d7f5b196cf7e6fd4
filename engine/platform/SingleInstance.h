// One running copy per data folder: an exclusive lock on a file in a folder inside the data
// folder that only the data folder's owner (and root) can reach. Every copy on that folder
// meets there, whatever its session, runtime folder or process namespace, and no other
// account can hold it; a copy run by root on a player's folder meets the player's copies
// there and leaves what it made the player's. The holder listens beside the lock for "come
// forward" requests from later starts. A shared lock file beside that folder, which anyone
// who can read it can lock, tells copies of different users on one folder of each other:
// it keeps no copy out.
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

    // True when this process now holds the lock of the data folder `folder` (a folder of
    // the run when empty), named `name`; then every later request runs onRaiseRequest on a
    // listener thread. False when another copy holds it: that copy has been asked to come
    // forward (HolderAsked tells whether the request reached it). True as well, with
    // LockFailure set, when the lock cannot be taken (its folder cannot be made, belongs to
    // another user or is open to others): then no copy is kept out.
    bool Acquire(const std::string& folder, const std::string& name, std::function<void()> onRaiseRequest);
    // Whether this process holds the lock.
    bool IsHeld() const { return m_lockFd >= 0; }
    // The lock's folder or file and the reason it could not be taken; empty while none failed.
    const std::string& LockFailure() const { return m_lockFailure; }
    // Whether the shared lock file is held by a program that could not take the lock: a copy
    // of another user may be running on the same folder.
    bool LockHeldElsewhere() const { return m_lockHeldElsewhere; }
    // After standing aside: whether the copy that runs was reached and asked to come forward.
    bool HolderAsked() const { return m_holderAsked; }

private:
    void Listen();

    int m_folderFd = -1;
    int m_lockFd = -1;
    int m_sharedLockFd = -1;
    int m_listenFd = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_listener;
    std::function<void()> m_onRaiseRequest;
    std::string m_lockFailure;
    bool m_lockHeldElsewhere = false;
    bool m_holderAsked = false;
};
