#include "platform/TerminationWatch.h"

#include "platform/CrashSignals.h"
#include "platform/SignalSafeText.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

sTerminationCounts g_terminationCounts;

namespace {

// A hangup (the terminal or the session that started the game went) asks the game to end
// as SIGTERM does; SDL has no handler of its own for it.
constexpr int kWatchedSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr auto kPollInterval = std::chrono::milliseconds(20);

// Set before the handlers are installed and never changed afterwards.
struct sigaction g_previous[3];
struct sigaction g_ours;
int g_wakeRead = -1;
int g_wakeWrite = -1;
int g_graceMilliseconds = 0;
int g_quitMilliseconds = 0;

std::atomic<bool> g_started{false};
std::atomic<int> g_lastSignal{SIGTERM};

int IndexOf(int signal)
{
    return signal == SIGINT ? 0 : signal == SIGTERM ? 1 : 2;
}

// The signal whose handler of the program passes a signal on to the main loop.
int AskedAs(int signal)
{
    return signal == SIGHUP ? SIGTERM : signal;
}

bool IsProgramHandler(const struct sigaction& action)
{
    return (action.sa_flags & SA_SIGINFO) || (action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN);
}

void OnTerminationSignal(int signal, siginfo_t* info, void* context)
{
    const int savedErrno = errno;
    const int asked = AskedAs(signal);
    const struct sigaction& previous = g_previous[IndexOf(asked)];
    if (previous.sa_flags & SA_SIGINFO)
        previous.sa_sigaction(asked, info, context);
    else
        previous.sa_handler(asked);
    // SDL's handler puts itself back in place.
    ::sigaction(asked, &g_ours, nullptr);
    g_lastSignal.store(signal);
    g_terminationCounts.requests.fetch_add(1);
    const char wake = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_wakeWrite, &wake, 1);
    errno = savedErrno;
}

// What the process was waiting for when it was ended, for the line that says so.
enum class eMissed
{
    Answer, // the main loop did not read the signal
    End,    // it read it, but the quit did not end the process
};

void EndProcess(int signal, eMissed missed)
{
    cSignalSafeText text;
    if (missed == eMissed::Answer)
        text.Add("The game did not answer the termination signal within ")
            .Dec(uint64_t(g_graceMilliseconds))
            .Add(" ms");
    else
        text.Add("The game did not end within ")
            .Dec(uint64_t(g_quitMilliseconds))
            .Add(" ms of reading the termination signal");
    text.Add(": it ends now\n");
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text.Text(), text.Length());
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    sigaddset(&unblocked, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &unblocked, nullptr);
    ::kill(::getpid(), signal);
    // Only reached when the signal could not end the process.
    ::_exit(128 + signal);
}

// Polls until done() holds or the time has passed; true when it held.
template <class Done>
bool WaitUntil(Done done, int milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kPollInterval);
    return done();
}

void Watch()
{
    PrepareThreadForCrashReports();
    for (;;) {
        char wake = 0;
        const ssize_t count = ::read(g_wakeRead, &wake, 1);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return;
        const uint32_t request = g_terminationCounts.requests.load();
        if (!WaitUntil([request] { return g_terminationCounts.answered.load() >= request; }, g_graceMilliseconds))
            EndProcess(g_lastSignal.load(), eMissed::Answer);
        // Read: the quit ends the process, or the watch does. A later signal is watched afresh.
        if (!WaitUntil([request] { return g_terminationCounts.requests.load() != request; }, g_quitMilliseconds))
            EndProcess(g_lastSignal.load(), eMissed::End);
    }
}

} // namespace

bool StartTerminationWatch(int graceMilliseconds, int quitMilliseconds)
{
    if (g_started.exchange(true))
        return true;
    int wake[2] = {-1, -1};
    if (::pipe2(wake, O_CLOEXEC) != 0)
        return false;
    ::fcntl(wake[1], F_SETFL, O_NONBLOCK);
    g_wakeRead = wake[0];
    g_wakeWrite = wake[1];
    g_graceMilliseconds = graceMilliseconds;
    g_quitMilliseconds = quitMilliseconds;
    g_ours = {};
    g_ours.sa_sigaction = &OnTerminationSignal;
    g_ours.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&g_ours.sa_mask);
    for (int signal : kWatchedSignals)
        ::sigaction(signal, nullptr, &g_previous[IndexOf(signal)]);
    // The thread exists before a handler can wake it; it lives as long as the process.
    std::thread(&Watch).detach();
    for (int signal : kWatchedSignals) {
        // A hangup ignored by whoever started the game (nohup) stays ignored.
        const struct sigaction& own = g_previous[IndexOf(signal)];
        const bool passedOn = signal != AskedAs(signal);
        const bool taken = !passedOn || (!IsProgramHandler(own) && own.sa_handler == SIG_DFL);
        if (taken && IsProgramHandler(g_previous[IndexOf(AskedAs(signal))]))
            ::sigaction(signal, &g_ours, nullptr);
    }
    return true;
}

void AcknowledgeTermination()
{
    g_terminationCounts.answered.store(g_terminationCounts.requests.load());
}
