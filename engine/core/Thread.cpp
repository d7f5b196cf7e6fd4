#include "core/Thread.h"

#include "platform/CrashSignals.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace {

// Never freed, so that a worker destroyed during static teardown still finds it. Guarded
// by ThreadListLock: a worker that deletes itself unlists itself on its own thread.
std::vector<cThread*>& ThreadList()
{
    static std::vector<cThread*>* list = new std::vector<cThread*>();
    return *list;
}

std::mutex& ThreadListLock()
{
    static std::mutex* lock = new std::mutex();
    return *lock;
}

// Set by the destructor of a worker that its own step deletes: the loop then leaves
// without touching the object again.
thread_local bool t_workerDeleted = false;

} // namespace

cThread::cThread()
{
    try {
        m_thread = std::thread(&cThread::Run, this);
        m_workerId = m_thread.get_id();
    } catch (const std::system_error&) {
        // A worker that could not be created stays without a thread; Resume and Stop then do nothing to it.
    }
    std::lock_guard<std::mutex> lock(ThreadListLock());
    std::vector<cThread*>& list = ThreadList();
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.push_back(this);
}

cThread::~cThread()
{
    {
        std::lock_guard<std::mutex> lock(ThreadListLock());
        std::vector<cThread*>& list = ThreadList();
        auto it = std::find(list.begin(), list.end(), this);
        if (it != list.end())
            list.erase(it);
    }
    if (IsWorkerThread()) {
        // A worker deleting itself from its own step: nobody can wait for it any more.
        t_workerDeleted = true;
        m_thread.detach();
        return;
    }
    Stop();
}

void cThread::Resume()
{
    // Notified under the lock: a worker that deletes itself in its first step must not
    // destroy the condition while this call is still inside it.
    std::lock_guard<std::mutex> lock(m_gateLock);
    m_resumed = true;
    m_gate.notify_one();
}

void cThread::Stop()
{
    const bool first = !m_stop.exchange(true);
    if (IsWorkerThread())
        return;
    if (first)
        OnStop();
    // Also after an earlier stop: the caller relies on the thread having ended.
    Join();
}

bool cThread::IsWorkerThread() const
{
    return m_workerId == std::this_thread::get_id();
}

void cThread::Join()
{
    std::lock_guard<std::mutex> lock(m_joinLock);
    if (!m_thread.joinable())
        return;
    Resume();
    m_thread.join();
}

void cThread::Run()
{
    PrepareThreadForCrashReports();
    {
        std::unique_lock<std::mutex> lock(m_gateLock);
        m_gate.wait(lock, [this] { return m_resumed; });
    }
    m_running.store(true);
    while (!m_stop.load()) {
        const bool more = Step();
        if (t_workerDeleted)
            return;
        if (!more)
            break;
    }
    OnExit();
    m_running.store(false);
}

void StopAllThreads()
{
    // Stop may let a worker's OnStop or OnExit touch the list; take it over first.
    std::vector<cThread*> threads;
    {
        std::lock_guard<std::mutex> lock(ThreadListLock());
        threads.swap(ThreadList());
    }
    for (cThread* thread : threads)
        thread->Stop();
}

int ThreadCount()
{
    std::lock_guard<std::mutex> lock(ThreadListLock());
    return static_cast<int>(ThreadList().size());
}
