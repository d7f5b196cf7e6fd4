// SDL's handlers of SIGINT and SIGTERM only ask the main loop to quit, and a loop stuck in
// one frame never reads the request, nor does a quit that hangs ever end. The watch stands
// behind those handlers: after a termination signal a thread of its own gives the main loop
// a grace time to read it and then a quit time to end the process, and ends the process
// with the signal when either passes. The game writes its files atomically, so ending it
// this way leaves nothing half-written.
#pragma once

#include <atomic>
#include <cstdint>

// Takes over SIGINT and SIGTERM where a handler of the program is in place (SDL's, once
// its event subsystem is up), calling that handler first, and SIGHUP, unless it is ignored,
// passing it to SIGTERM's handler. Once per process; false when the watch could not be set up.
bool StartTerminationWatch(int graceMilliseconds, int quitMilliseconds);

// The main loop has read the quit request: the watch now gives the quit its own time and
// stays armed until the process has ended. A later signal starts a new grace time.
void AcknowledgeTermination();

// Termination signals arrived and read by the main loop, counted by the watch.
struct sTerminationCounts
{
    std::atomic<uint32_t> requests{0};
    std::atomic<uint32_t> answered{0};
};
extern sTerminationCounts g_terminationCounts;

// A termination signal has arrived that the main loop has not read yet: work that could
// keep it from reading it (a script's call) stops. Inline: every script call asks.
inline bool TerminationUnanswered()
{
    return g_terminationCounts.requests.load(std::memory_order_relaxed) !=
           g_terminationCounts.answered.load(std::memory_order_relaxed);
}
