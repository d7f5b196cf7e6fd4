#include "DriverLeaks.h"

#include <sanitizer/allocator_interface.h>
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>

#include <dlfcn.h>

#include <atomic>
#include <cstdint>
#include <cstring>

namespace {

enum class eModule : uint64_t
{
    Other = 0,
    Ours = 1,
    Driver = 2,
};

// Mesa's drivers: one file per driver, or all in one library in newer releases.
bool IsDriverFile(const char* path)
{
    return std::strstr(path, "_dri.so") || std::strstr(path, "libgallium");
}

const void* g_ourBase = nullptr;

// Which module each code address belongs to, in a table that takes no lock (the hook runs
// on the driver's threads too): an address and its module in one word, the last one seen
// in each slot. Allocations come from few places, so nearly every look-up finds its slot.
constexpr size_t kSlots = 4096;
std::atomic<uint64_t> g_seen[kSlots];

eModule ModuleOf(uintptr_t pc)
{
    const uint64_t key = uint64_t(pc) << 2;
    std::atomic<uint64_t>& slot = g_seen[(pc ^ pc >> 12) % kSlots];
    const uint64_t seen = slot.load(std::memory_order_relaxed);
    if ((seen & ~uint64_t(3)) == key)
        return eModule(seen & 3);
    Dl_info info{};
    eModule module = eModule::Other;
    if (dladdr(reinterpret_cast<void*>(pc), &info) && info.dli_fname)
        module = info.dli_fbase == g_ourBase     ? eModule::Ours
                 : IsDriverFile(info.dli_fname) ? eModule::Driver
                                                : eModule::Other;
    slot.store(key | uint64_t(module), std::memory_order_relaxed);
    return module;
}

// The first frame is the allocator's own entry, in this program; the C and C++ libraries'
// frames between the allocation and its caller belong to neither side.
bool AllocatedByTheDriver(const volatile void* block)
{
    constexpr size_t kFrames = 32;
    void* trace[kFrames];
    int thread = 0;
    const size_t frames = __asan_get_alloc_stack(const_cast<void*>(block), trace, kFrames, &thread);
    for (size_t frame = 1; frame < frames; ++frame) {
        // A return address: the call is the instruction before it.
        switch (ModuleOf(reinterpret_cast<uintptr_t>(trace[frame]) - 1)) {
        case eModule::Ours:
            return false;
        case eModule::Driver:
            return true;
        case eModule::Other:
            break;
        }
    }
    return false;
}

void OnAllocation(const volatile void* block, size_t)
{
    if (AllocatedByTheDriver(block))
        __lsan_ignore_object(const_cast<const void*>(block));
}

// The hooks are installed in pairs.
void OnRelease(const volatile void*) {}

} // namespace

void LeaveDriverAllocationsOutOfTheLeakCheck()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&LeaveDriverAllocationsOutOfTheLeakCheck), &info))
        g_ourBase = info.dli_fbase;
    __sanitizer_install_malloc_and_free_hooks(&OnAllocation, &OnRelease);
}
