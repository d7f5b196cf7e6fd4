// Worker threads: Step is called in a loop on the worker's own thread until it
// returns false or the thread is stopped. Workers are created suspended; the owner
// calls Resume once its derived object is fully built. Every live worker is listed
// so that the application can stop them all when its message loop ends.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class cThread
{
public:
    cThread();
    // Unlists the worker and stops it (unless called on the worker itself). A derived
    // worker whose Step may still run stops itself in its own destructor: by the time
    // this one runs, the derived part is gone. A worker deleted by its own Step ends its
    // loop there without OnExit; no other thread may stop it meanwhile.
    virtual ~cThread();

    cThread(const cThread&) = delete;
    cThread& operator=(const cThread&) = delete;

    void Resume();
    // Sets the stop flag. From another thread it also wakes the worker through OnStop,
    // starts it if it never ran, and returns once it has left its loop and run OnExit;
    // of callers on several threads at once one joins and the others wait for that join.
    // From the worker itself only the flag is set; the loop ends after the current step.
    void Stop();

    bool IsStopRequested() const { return m_stop.load(); }
    bool IsRunning() const { return m_running.load(); }

protected:
    // Called by the stopping thread before it waits; a worker blocked on an event signals it here.
    virtual void OnStop() {}
    // Called on the worker thread after its loop has ended.
    virtual void OnExit() {}
    virtual bool Step() = 0;

private:
    friend void StopAllThreads();

    void Run();
    bool IsWorkerThread() const;
    // Waits for the worker to finish its run (a never-started worker is started to see the stop flag).
    void Join();

    std::thread m_thread;
    // Kept apart from m_thread, which a join clears while other threads may ask.
    std::thread::id m_workerId;
    // Held for the whole join: a second caller waits until the thread has ended.
    std::mutex m_joinLock;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
    std::mutex m_gateLock;
    std::condition_variable m_gate;
    bool m_resumed = false;
};

// Stops every listed worker in creation order and empties the list. The workers are
// not deleted; their owners delete them later.
void StopAllThreads();

// Number of listed workers.
int ThreadCount();
