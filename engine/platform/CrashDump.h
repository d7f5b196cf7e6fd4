// The crash file: a compact dump of our own making, written from a signal handler.
// Every field is fixed-width little-endian:
//   char[4]  magic "RSCD"
//   uint32   version (1)
//   uint32   signal number, uint32 signal code
//   uint64   fault address, uint64 instruction address
//   uint32   faulting thread id
//   uint32   machine (ELF machine number: 62 x86-64, 183 AArch64, 0 unknown)
//   uint32   register count N, then N x uint64 registers in the machine's context order
//   uint64   address of the first stack byte, uint32 byte count S, then S bytes
//            (from just below the stack pointer upwards, at most 64 KiB, ending at the
//            first unreadable page)
//   uint32   module count M, then M x { uint64 base, uint64 end, uint32 length L,
//            L bytes of path (no terminator) }
#pragma once

#include "platform/CrashModules.h"

#include <cstdint>

struct sCrashFacts
{
    static constexpr int kMaxRegisters = 40;

    int signal = 0;
    int code = 0;
    uint64_t faultAddress = 0;
    uint64_t instruction = 0;
    uint64_t stackPointer = 0;
    uint32_t threadId = 0;
    uint32_t machine = 0;
    uint64_t registers[kMaxRegisters] = {};
    uint32_t registerCount = 0;
};

// Writes the dump into an open file; false when a write failed.
bool WriteCrashDump(int fd, const sCrashFacts& facts, const cCrashModules& modules);
