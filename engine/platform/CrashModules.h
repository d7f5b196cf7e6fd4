// The loaded modules and symbols as the crash report needs them. Snapshot and
// lookups allocate nothing, so they can run in a signal handler; they do take the
// dynamic loader's lock, which is why the handler arms a watchdog first.
#pragma once

#include <cstddef>
#include <cstdint>

struct sCrashModule
{
    uint64_t base = 0; // address of the first loaded segment
    uint64_t end = 0;  // one past the last loaded segment
    const char* path = ""; // owned by the dynamic loader, or the executable's path
};

struct sCrashSymbol
{
    const char* name = nullptr;
    uint64_t address = 0;
};

class cCrashModules
{
public:
    static constexpr int kMaxModules = 250;

    // Reads the executable's own symbol table and warms up the stack walker (both
    // allocate: call at installation, not during a crash).
    static void Prepare(const char* executablePath);

    // Takes the module list; false when it could not be obtained.
    bool Snapshot();
    int Count() const { return m_count; }
    const sCrashModule& At(int index) const { return m_modules[index]; }
    // The module holding the address, or null.
    const sCrashModule* Find(uint64_t address) const;
    // The nearest function symbol at or below the address; false when none is known.
    static bool FindSymbol(uint64_t address, sCrashSymbol& symbol);

private:
    sCrashModule m_modules[kMaxModules];
    int m_count = 0;
};
