// Installs the crash handler and crashes on purpose, for the crash handler tests.
// Usage: crash_helper <segv|pure_virtual|exception> <log folder> [log file]
// The log folder is also the working directory, where bin/vbz.dll is looked for.
#include "core/CrashHandler.h"
#include "platform/CrashSignals.h"
#include "platform/FileSystem.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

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
        FILE* log = std::fopen(argv[3], "w");
        if (log)
            SetCrashLogDescriptor(fileno(log));
    }
    if (std::strcmp(argv[1], "segv") == 0)
        *reinterpret_cast<volatile int*>(g_badAddress) = 1;
    else if (std::strcmp(argv[1], "pure_virtual") == 0)
        cDerived derived;
    else if (std::strcmp(argv[1], "exception") == 0)
        throw std::runtime_error("nobody catches this");
    return 0;
}
