/*
 * Writes a crash's facts, stack and module list to an open descriptor, using small local buffers
 * and no heap so that it can run in a signal handler. Fields go out in file order, and the first
 * failure stops the rest. The stack's byte count is patched in afterwards, so the descriptor must
 * be seekable.
 */
#include "platform/CrashDump.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr uint64_t kStackBytes = 64 * 1024;
constexpr uint64_t kRedZone = 128; // leaf functions may use this much below the stack pointer
constexpr uint64_t kPage = 4096;

bool WriteAll(int fd, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // A short write goes on with the remaining bytes and an interrupted one is retried; a
        // return of 0 counts as failure, so the loop cannot spin.
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= size_t(written);
    }
    return true;
}

bool Put32(int fd, uint32_t value)
{
    unsigned char bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    return WriteAll(fd, bytes, sizeof bytes);
}

bool Put64(int fd, uint64_t value)
{
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    return WriteAll(fd, bytes, sizeof bytes);
}

// Copies stack memory page by page straight from memory into the file: write(2)
// reports an unreadable page as EFAULT instead of faulting again. The raw system
// call also keeps memory checkers from objecting to bytes no variable owns.
bool PutStack(int fd, uint64_t stackPointer)
{
    const uint64_t start = stackPointer > kRedZone ? stackPointer - kRedZone : 0;
    if (!Put64(fd, start))
        return false;
    // The count is known only once copying stops, so a zero holds its place and its offset is
    // remembered.
    const off_t countOffset = ::lseek(fd, 0, SEEK_CUR);
    if (countOffset < 0 || !Put32(fd, 0))
        return false;
    uint64_t copied = 0;
    for (uint64_t at = start; at && copied < kStackBytes;) {
        // Each chunk ends at a page boundary, so an unreadable page costs none of the bytes before
        // it. From 0x1F80 the first chunk is 4096 - 3968 = 128 bytes, and the next a full page.
        const uint64_t chunk = std::min(kPage - at % kPage, kStackBytes - copied);
        const long written = ::syscall(SYS_write, fd, at, chunk);
        if (written <= 0)
            break;
        copied += uint64_t(written);
        at += uint64_t(written);
    }
    // After patching the count the position must return here, or the module list would overwrite
    // the stack bytes.
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    return ::lseek(fd, countOffset, SEEK_SET) == countOffset && Put32(fd, uint32_t(copied)) &&
           ::lseek(fd, end, SEEK_SET) == end;
}

} // namespace

bool WriteCrashDump(int fd, const sCrashFacts& facts, const cCrashModules& modules)
{
    bool ok = WriteAll(fd, "RSCD", 4) && Put32(fd, 1) && Put32(fd, uint32_t(facts.signal)) &&
              Put32(fd, uint32_t(facts.code)) && Put64(fd, facts.faultAddress) && Put64(fd, facts.instruction) &&
              Put32(fd, facts.threadId) && Put32(fd, facts.machine) && Put32(fd, facts.registerCount);
    for (uint32_t i = 0; ok && i < facts.registerCount; ++i)
        ok = Put64(fd, facts.registers[i]);
    // The modules must have been snapshotted by now; an empty list is written as count 0.
    ok = ok && PutStack(fd, facts.stackPointer) && Put32(fd, uint32_t(modules.Count()));
    for (int i = 0; ok && i < modules.Count(); ++i) {
        const sCrashModule& module = modules.At(i);
        const uint32_t length = uint32_t(std::strlen(module.path));
        ok = Put64(fd, module.base) && Put64(fd, module.end) && Put32(fd, length) && WriteAll(fd, module.path, length);
    }
    return ok;
}
