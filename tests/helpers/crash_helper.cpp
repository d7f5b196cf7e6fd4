// Installs the crash handler and crashes on purpose, for the crash handler tests.
// Usage: crash_helper <segv|pure_virtual|exception|worker_overflow|main_overflow> <log folder> [short name of a log]
// The log folder is also the working directory, where bin/vbz.dll is looked for.
#include "core/CrashHandler.h"
#include "core/Logger.h"
#include "core/Thread.h"
#include "platform/CrashSignals.h"
#include "platform/FileSystem.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <chrono>

// Outside an anonymous namespace: the optimiser must not see every class that derives from it.
struct cBase;
// Read back through a volatile pointer so that the optimiser cannot resolve the call.
cBase* volatile g_underConstruction = nullptr;

struct cBase
{
    // The call goes through the table of the class under construction, where Pure has
    // no body; kept out of line so that the optimiser keeps that table in place.
    __attribute__((noinline)) cBase()
    {
        g_underConstruction = this;
        CallPure();
    }
    virtual ~cBase() = default;
    static void CallPure();
    virtual void Pure() = 0;
};

void cBase::CallPure()
{
    g_underConstruction->Pure();
}

struct cDerived : cBase
{
    void Pure() override {}
};

namespace {

// Recurses until its thread's stack runs out; the volatile depth keeps the calls real.
volatile int g_depth = 0;

__attribute__((noinline)) int Deeper()
{
    volatile char frame[512];
    g_depth = g_depth + 1;
    frame[0] = static_cast<char>(g_depth);
    return g_depth > 0 ? Deeper() + frame[0] : 0;
}

class cOverflowingWorker : public cThread
{
protected:
    bool Step() override
    {
        Deeper();
        return false;
    }
};

// A page that is never mapped (not null, which the sanitizer build would catch first).
volatile uintptr_t g_badAddress = 16;

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    if (!SetWorkingDirectory(argv[2]))
        return 2;
    InstallCrashHandler(argv[2]);
    if (argc > 3) {
        cLogger::Instance()->SetLogLocation(argv[2], argv[3]);
        cLogger::Instance()->Open(true, true);
    }
    if (std::strcmp(argv[1], "segv") == 0)
        *reinterpret_cast<volatile int*>(g_badAddress) = 1;
    else if (std::strcmp(argv[1], "pure_virtual") == 0)
        cDerived derived;
    else if (std::strcmp(argv[1], "exception") == 0)
        throw std::runtime_error("nobody catches this");
    else if (std::strcmp(argv[1], "main_overflow") == 0)
        Deeper();
    else if (std::strcmp(argv[1], "worker_overflow") == 0) {
        auto* worker = new cOverflowingWorker();
        worker->Resume();
        std::this_thread::sleep_for(std::chrono::seconds(20));
    }
    return 0;
}
