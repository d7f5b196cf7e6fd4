#include "platform/DisplayLoss.h"

#include "platform/CrashSignals.h"
#include "platform/SignalSafeText.h"

#include <atomic>
#include <ctime>
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

namespace {

// How long the exit save may take before the process ends without it.
constexpr int kLostDisplaySaveSeconds = 10;

std::atomic<void (*)()> g_displayLostAction{nullptr};
std::atomic<bool> g_displayLost{false};
thread_local bool t_endingForLostDisplay = false;

void SayAndEnd(const char* what)
{
    cSignalSafeText text;
    text.Add(what).Add('\n');
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text.Text(), text.Length());
    ::_exit(kDisplayLostExitCode);
}

void* EndIfTheSaveHangs(void*)
{
    PrepareThreadForCrashReports();
    timespec wait{kLostDisplaySaveSeconds, 0};
    while (::nanosleep(&wait, &wait) != 0) {
    }
    SayAndEnd("The exit save did not end in time: the game ends without it");
    return nullptr;
}

// Xlib's handler of a broken connection, called on the thread whose X call found it. It
// never returns: Xlib would end the process through exit().
int OnDisplayConnectionLost(void*)
{
    if (g_displayLost.exchange(true)) {
        // The save touched the display after all: it ends here, its files written whole or not at all.
        if (t_endingForLostDisplay)
            SayAndEnd("The exit save touched the lost display: the game ends");
        // Another thread found it gone too: the first one ends the process.
        for (;;)
            ::pause();
    }
    t_endingForLostDisplay = true;
    cSignalSafeText text;
    text.Add("The connection to the display was lost: the game saves and ends\n");
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text.Text(), text.Length());
    pthread_t watchdog;
    if (::pthread_create(&watchdog, nullptr, &EndIfTheSaveHangs, nullptr) == 0)
        ::pthread_detach(watchdog);
    if (void (*action)() = g_displayLostAction.load())
        action();
    ::_exit(kDisplayLostExitCode);
}

} // namespace

void SetDisplayLostAction(void (*action)())
{
    g_displayLostAction.store(action);
}

void WatchForDisplayLoss()
{
    // SDL loads Xlib itself: the handler goes into the copy already loaded, and nowhere
    // when none is (another driver).
    void* xlib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib)
        return;
    using IoErrorHandler = int (*)(void*);
    using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
    if (auto set = reinterpret_cast<SetIoErrorHandler>(::dlsym(xlib, "XSetIOErrorHandler")))
        set(&OnDisplayConnectionLost);
    ::dlclose(xlib);
}
