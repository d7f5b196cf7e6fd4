// One running copy per data folder: an exclusive lock on a file in a folder inside the data
// folder that only its account reaches. Every copy on that folder meets there, whatever its
// session, runtime folder or process namespace. The holder listens beside the lock for
// "come forward" requests from later starts. A copy plays only on a data folder of its own
// account: nothing of the lock is made in another's.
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
    // LockFailure set, when the lock cannot be taken (the data folder is another account's,
    // the lock's folder cannot be made, is another account's or open to others, or its file
    // is no plain file of this account's alone): then no copy is kept out.
    bool Acquire(const std::string& folder, const std::string& name, std::function<void()> onRaiseRequest);
    // Whether this process holds the lock.
    bool IsHeld() const { return m_lockFd >= 0; }
    // The lock's folder or file and the reason it could not be taken; empty while none failed.
    const std::string& LockFailure() const { return m_lockFailure; }
    // After standing aside: whether the copy that runs was reached and asked to come forward.
    bool HolderAsked() const { return m_holderAsked; }

private:
    void Listen();

    int m_folderFd = -1;
    int m_lockFd = -1;
    int m_listenFd = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_listener;
    std::function<void()> m_onRaiseRequest;
    std::string m_lockFailure;
    bool m_holderAsked = false;
};
