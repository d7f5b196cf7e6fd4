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

namespace {

struct cBase
{
    cBase() { CallPure(); }
    virtual ~cBase() = default;
    // Not virtual itself: the call inside goes through the table of the class under construction.
    void CallPure() { Pure(); }
    virtual void Pure() = 0;
};

struct cDerived : cBase
{
    void Pure() override {}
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
