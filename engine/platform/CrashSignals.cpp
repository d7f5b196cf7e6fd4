/*
 * Turns a fatal signal into a written report, then lets the process die of that same signal.
 * InstallCrashSignals fills the static paths, the clock offset and the symbol table while
 * allocating is still allowed, then points the signals at OnCrashSignal. On a fault that handler
 * lets one thread through and calls Report, which fills g_facts, snapshots the modules, writes the
 * dump and builds the text in g_line, each EmitLine sending one line to the descriptors in
 * g_outputs. Terminate and pure virtual calls take the same path through abort, leaving their
 * reason in g_abortReason. The working storage has no lock: g_reporting is what keeps a second
 * thread out of it.
 */
#include "platform/CrashSignals.h"

#include "platform/CrashDump.h"
#include "platform/CrashModules.h"
#include "platform/FileSystem.h"
#include "platform/SignalSafeText.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <elf.h>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/ucontext.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaxFrames = 64;
constexpr unsigned kWatchdogSeconds = 10; // a report stuck on a loader lock still ends
constexpr size_t kPathSize = PATH_MAX;

// What a crash that arrives as SIGABRT really was.
enum eAbortReason
{
    ABORT_PLAIN,
    ABORT_PURE_VIRTUAL,
    ABORT_UNHANDLED_EXCEPTION,
};

// Everything below is prepared at installation and only read by the handler.
char g_logFolder[kPathSize];
char g_reportProgram[kPathSize];
char g_executablePath[kPathSize];
// Seconds east of UTC, 3600 for UTC+1, so it is added to the clock. It stays 0 when the local time
// cannot be had.
long g_utcOffsetSeconds = 0;
// Descriptor of the log file, -1 for none. Atomic because SetCrashLogFile may swap it while a
// handler on another thread reads it.
std::atomic<int> g_logFd{-1};
std::atomic<int> g_abortReason{ABORT_PLAIN};
// Set by the first thread to enter the handler and never cleared, since the process does not
// outlive a report.
std::atomic<bool> g_reporting{false};
bool g_installed = false;
// A fault caused by an exhausted stack leaves no room there for the handler's frame, so the
// handler needs memory of its own to run on.
alignas(16) char g_alternateStack[256 * 1024];

// The handler's working storage: static, so a second simultaneous fault is not supported.
cCrashModules g_modules;
cSignalSafeText g_line;
sCrashFacts g_facts;
void* g_frames[kMaxFrames];
int g_outputs[3];
int g_outputCount = 0;

// The target must hold kPathSize bytes. Longer text is cut to kPathSize - 1 bytes so that the
// terminator fits; empty text gives an empty string, which the handler reads as "not set".
void CopyText(char* target, const std::string& text)
{
    const size_t length = std::min(text.size(), kPathSize - 1);
    std::memcpy(target, text.data(), length);
    target[length] = 0;
}

// Continues after a partial write or an interrupted call. Any other failure drops the rest
// silently, as the handler has nowhere to report it.
void WriteAll(int fd, const char* text, size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        length -= size_t(written);
    }
}

// One report line to every output.
void EmitLine()
{
    g_line.Add('\n');
    for (int i = 0; i < g_outputCount; ++i)
        WriteAll(g_outputs[i], g_line.Text(), g_line.Length());
    // Clearing here lets the next line start with a plain Add; text left in g_line would end up in
    // front of it.
    g_line.Clear();
}

struct sCivilTime
{
    int year, month, day, hour, minute, second;
};

// Local time from the clock and the offset taken at installation (localtime takes locks).
sCivilTime LocalTimeNow()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const int64_t seconds = int64_t(now.tv_sec) + g_utcOffsetSeconds;
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    // Division truncates toward zero, so a moment before 1970 leaves a negative rest: second -1
    // gives day 0 and rest -1, corrected to day -1 and 86399.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Days since 1970-01-01 to a civil date.
    days += 719468;
    // The shifted count starts at 1 March of year 0, which puts a leap day at the end of its year.
    // An era is 400 years, or 146097 days; taking off 146096 first makes a negative count round
    // down. 2024-02-29 is day 19782, shifted 739250, so era 5 and dayOfEra 8765.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    // Removes the leap days before dividing by 365: 8765 becomes 8759, which gives year 23 of the
    // era and dayOfYear 365.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0, and five of them span 153 days. Day 365 gives index 11 and day
    // 29. Indexes 10 and 11 are January and February of the next calendar year, hence the added 1:
    // 23 + 5 * 400 + 1 = 2024.
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    sCivilTime time{};
    time.day = int(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    time.month = int(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    time.year = int(yearOfEra + era * 400 + (time.month <= 2 ? 1 : 0));
    time.hour = int(rest / 3600);
    time.minute = int(rest / 60 % 60);
    time.second = int(rest % 60);
    return time;
}

void ReadContext(const siginfo_t* info, const void* context, sCrashFacts& facts)
{
    facts.code = info ? info->si_code : 0;
    // An address only for the hardware faults; for an abort the field means nothing, which is why
    // LooksLikeStackOverflow asks for SIGSEGV first.
    facts.faultAddress = info ? reinterpret_cast<uint64_t>(info->si_addr) : 0;
    facts.threadId = uint32_t(::syscall(SYS_gettid));
    const auto* uc = static_cast<const ucontext_t*>(context);
    if (!uc)
        return;
#if defined(__x86_64__)
    facts.machine = EM_X86_64;
    facts.registerCount = NGREG;
    for (int i = 0; i < NGREG; ++i)
        facts.registers[i] = uint64_t(uc->uc_mcontext.gregs[i]);
    facts.instruction = uint64_t(uc->uc_mcontext.gregs[REG_RIP]);
    facts.stackPointer = uint64_t(uc->uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
    facts.machine = EM_AARCH64;
    // X0 to X30, then sp, pc and pstate. EmitRegisters relies on this order and prints the last
    // three as R31, R32 and R33.
    facts.registerCount = 34;
    for (int i = 0; i < 31; ++i)
        facts.registers[i] = uc->uc_mcontext.regs[i];
    facts.registers[31] = uc->uc_mcontext.sp;
    facts.registers[32] = uc->uc_mcontext.pc;
    facts.registers[33] = uc->uc_mcontext.pstate;
    facts.instruction = uc->uc_mcontext.pc;
    facts.stackPointer = uc->uc_mcontext.sp;
#endif
}

// A guess from distance: a push on a full stack faults close to the stack pointer, so an address
// within 64 KiB on either side counts. With the pointer at 0x7000000, a fault at 0x6FFFFF8 matches
// and a null access does not. The margin is added to each side in turn because an unsigned
// difference would wrap.
bool LooksLikeStackOverflow(const sCrashFacts& facts)
{
    constexpr uint64_t kNear = 64 * 1024;
    return facts.signal == SIGSEGV && facts.stackPointer && facts.faultAddress + kNear >= facts.stackPointer &&
           facts.faultAddress <= facts.stackPointer + kNear;
}

// The name of the fault, in the words the crash reports have always used.
const char* FaultName(const sCrashFacts& facts)
{
    switch (facts.signal) {
    case SIGSEGV:
        return LooksLikeStackOverflow(facts) ? "EXCEPTION_STACK_OVERFLOW" : "EXCEPTION_ACCESS_VIOLATION";
    case SIGBUS:
        return facts.code == BUS_ADRALN ? "EXCEPTION_DATATYPE_MISALIGNMENT" : "EXCEPTION_IN_PAGE_ERROR";
    case SIGILL:
        return facts.code == ILL_PRVOPC || facts.code == ILL_PRVREG ? "EXCEPTION_PRIV_INSTRUCTION"
                                                                      : "EXCEPTION_ILLEGAL_INSTRUCTION";
    case SIGFPE:
        switch (facts.code) {
        case FPE_INTDIV: return "EXCEPTION_INT_DIVIDE_BY_ZERO";
        case FPE_INTOVF: return "EXCEPTION_INT_OVERFLOW";
        case FPE_FLTDIV: return "EXCEPTION_FLT_DIVIDE_BY_ZERO";
        case FPE_FLTOVF: return "EXCEPTION_FLT_OVERFLOW";
        case FPE_FLTUND: return "EXCEPTION_FLT_UNDERFLOW";
        case FPE_FLTRES: return "EXCEPTION_FLT_INEXACT_RESULT";
        case FPE_FLTSUB: return "EXCEPTION_ARRAY_BOUNDS_EXCEEDED";
        default: return "EXCEPTION_FLT_INVALID_OPERATION";
        }
    default:
        // Of the installed signals only SIGABRT gets here. The signal cannot tell why abort was
        // called, so the reason stored just before the call decides.
        switch (g_abortReason.load()) {
        case ABORT_PURE_VIRTUAL: return "pure virtual function call";
        case ABORT_UNHANDLED_EXCEPTION: return "unhandled C++ exception";
        default: return "abnormal program termination";
        }
    }
}

uint64_t CodeSegment()
{
#if defined(__x86_64__)
    // CS, GS and FS share one 64-bit slot with CS in the lowest 16 bits. A register count of 0
    // means that no context was read.
    return g_facts.registerCount ? g_facts.registers[REG_CSGSFS] & 0xFFFF : 0;
#else
    return 0;
#endif
}

// ", symbol()+0012 byte(s)" or ", symbol " when the address is the symbol's start.
void AddSymbolPart(uint64_t address)
{
    sCrashSymbol symbol;
    if (!cCrashModules::FindSymbol(address, symbol))
        return;
    // FindSymbol answers with a symbol at or below the address, so this cannot wrap.
    const uint64_t displacement = address - symbol.address;
    g_line.Add(", ").Add(symbol.name);
    if (displacement)
        g_line.Add("()+").Dec(displacement, 4).Add(" byte(s)");
    else
        g_line.Add(' ');
}

void EmitRegisters()
{
#if defined(__x86_64__)
    static const struct
    {
        const char* name;
        int index;
    } kRows[3][8] = {
        {{"RAX", REG_RAX}, {"RBX", REG_RBX}, {"RCX", REG_RCX}, {"RDX", REG_RDX},
         {"RSI", REG_RSI}, {"RDI", REG_RDI}, {"RBP", REG_RBP}, {"RSP", REG_RSP}},
        {{"R8", REG_R8}, {"R9", REG_R9}, {"R10", REG_R10}, {"R11", REG_R11},
         {"R12", REG_R12}, {"R13", REG_R13}, {"R14", REG_R14}, {"R15", REG_R15}},
        {{"RIP", REG_RIP}, {"FLG", REG_EFL}, {"ERR", REG_ERR}, {"TRAPNO", REG_TRAPNO},
         {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}},
    };
    for (const auto& row : kRows) {
        for (const auto& reg : row) {
            if (reg.name)
                g_line.Add(reg.name).Add('=').Hex(g_facts.registers[reg.index], 16).Add("  ");
        }
        // The segment registers have no slot of their own and so no entry in the table; they are
        // cut out of the shared one and appended to the last row.
        if (&row == &kRows[2]) {
            const uint64_t segments = g_facts.registers[REG_CSGSFS];
            g_line.Add("CS=").Hex(segments & 0xFFFF, 4).Add("  GS=").Hex((segments >> 16) & 0xFFFF, 4);
            g_line.Add("  FS=").Hex((segments >> 32) & 0xFFFF, 4);
        }
        EmitLine();
    }
#else
    for (uint32_t i = 0; i < g_facts.registerCount; ++i) {
        g_line.Add(i < 31 ? "X" : "R").Dec(i).Add('=').Hex(g_facts.registers[i], 16).Add("  ");
        // Eight registers to a line; the second condition sends the shorter last line, after index
        // 33 when there are 34.
        if (i % 8 == 7 || i + 1 == g_facts.registerCount)
            EmitLine();
    }
#endif
}

void EmitStackTrace()
{
    g_line.Add("Stack trace (backtrace):");
    EmitLine();
    // The first backtrace call in a process may load the unwinder and allocate, so it relies on
    // Prepare having warmed it up.
    const int count = ::backtrace(g_frames, kMaxFrames);
    // Skip the handler's own frames: start at the faulting instruction when the walk finds it.
    int first = 0;
    // When the faulting instruction is not among the frames, first stays 0 and the handler's own
    // frames are printed too.
    for (int i = 0; i < count; ++i) {
        if (reinterpret_cast<uint64_t>(g_frames[i]) == g_facts.instruction) {
            first = i;
            break;
        }
    }
    for (int i = first; i < count; ++i) {
        const uint64_t address = reinterpret_cast<uint64_t>(g_frames[i]);
        // A return address points past its call; look the call itself up.
        const uint64_t lookup = i == first && address == g_facts.instruction ? address : address - 1;
        // The line shows the walked address itself, while module and symbol come from lookup. A
        // return address of 0x1005 is printed as such but looked up as 0x1004, which stays inside
        // the caller even when the call was its last instruction.
        g_line.Hex(CodeSegment(), 4).Add(':').Hex(address, 16);
        if (const sCrashModule* module = g_modules.Find(lookup))
            g_line.Add(' ').Add(BaseName(module->path));
        AddSymbolPart(lookup);
        EmitLine();
    }
}

void StartReportProgram()
{
    if (!g_reportProgram[0])
        return;
    if (::access(g_reportProgram, X_OK) != 0) {
        g_line.Add("Crash report program not found: ").Add(g_reportProgram);
        EmitLine();
        return;
    }
    // _Fork runs no fork handlers and is async-signal-safe, as are the child's calls.
    const pid_t child = ::_Fork();
    // Descriptors from 3 up are closed so that the program does not inherit the game's files. If
    // execve fails, _exit ends the child without running the exit hooks copied from the game. The
    // parent does not wait for it.
    if (child == 0) {
        ::close_range(3, ~0u, 0);
        char* const arguments[] = {g_reportProgram, nullptr};
        ::execve(g_reportProgram, arguments, environ);
        ::_exit(127);
    }
    if (child < 0) {
        g_line.Add("Crash report program could not be started: ").Add(g_reportProgram);
        EmitLine();
    }
}

int OpenReportFile(const sCivilTime& time, const char* extension)
{
    // Before the log folder is known the report goes to standard error only.
    if (!g_logFolder[0])
        return -1;
    // The path is built in g_line, which discards what it holds, so this may only run between
    // report lines. Both files get the same time and differ only in the extension:
    // crash_log_20240229-070503.dmp and .txt.
    cSignalSafeText& path = g_line.Clear();
    path.Add(g_logFolder).Add("/crash_log_");
    path.Dec(uint64_t(time.year), 4).Dec(uint64_t(time.month), 2).Dec(uint64_t(time.day), 2).Add('-');
    path.Dec(uint64_t(time.hour), 2).Dec(uint64_t(time.minute), 2).Dec(uint64_t(time.second), 2).Add(extension);
    // The log folder is the player's own: what is left there under the name is not written through.
    int fd = ::open(path.Text(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    g_line.Clear();
    struct stat info;
    // The open flags refuse a link and do not wait on a pipe, but a device or a pipe with a reader
    // can still open. Only a regular file is kept.
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        fd = -1;
    }
    return fd;
}

void Report(int signal, siginfo_t* info, void* context)
{
    g_facts = sCrashFacts();
    g_facts.signal = signal;
    ReadContext(info, context, g_facts);
    const bool haveModules = g_modules.Snapshot();
    const sCivilTime time = LocalTimeNow();

    if (LooksLikeStackOverflow(g_facts)) {
        const char kBang[] = "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n";
        WriteAll(STDERR_FILENO, kBang, sizeof kBang - 1);
        // The length is counted by hand, 33 characters and the newline, and must follow any change
        // of the text.
        WriteAll(STDERR_FILENO, "EXCEPTION_STACK_OVERFLOW occurred\n", 34);
        WriteAll(STDERR_FILENO, kBang, sizeof kBang - 1);
    }

    // The dump is written and closed before the first line of text, so a symbol lookup or stack
    // walk that hangs later does not cost it.
    const int dumpFd = OpenReportFile(time, ".dmp");
    if (dumpFd >= 0) {
        WriteCrashDump(dumpFd, g_facts, g_modules);
        ::close(dumpFd);
    }
    const int logFileFd = OpenReportFile(time, ".txt");
    // Until this list is filled EmitLine reaches no output, so no line may be emitted above. It
    // has at most three entries, the size of g_outputs.
    g_outputCount = 0;
    g_outputs[g_outputCount++] = STDERR_FILENO;
    if (logFileFd >= 0)
        g_outputs[g_outputCount++] = logFileFd;
    if (g_logFd.load() >= 0)
        g_outputs[g_outputCount++] = g_logFd.load();

    g_line.Add("==========CRASH==========");
    EmitLine();
    g_line.Add("Date: ").Dec(uint64_t(time.month), 2).Add('-').Dec(uint64_t(time.day), 2).Add('-');
    g_line.Dec(uint64_t(time.year % 100), 2).Add(' ').Dec(uint64_t(time.hour), 2).Add(':');
    g_line.Dec(uint64_t(time.minute), 2).Add(':').Dec(uint64_t(time.second), 2);
    EmitLine();
    if (!haveModules) {
        g_line.Add("Failed getting loaded modules for this process!");
        EmitLine();
    }
    for (int i = 0; i < g_modules.Count(); ++i) {
        g_line.Add("   0x").Hex(g_modules.At(i).base, 16).Add(" - ").Add(g_modules.At(i).path);
        EmitLine();
    }
    EmitLine();

    const sCrashModule* module = g_modules.Find(g_facts.instruction);
    g_line.Add(BaseName(g_executablePath)).Add(" caused an ").Add(FaultName(g_facts)).Add(" in module ");
    g_line.Add(module ? BaseName(module->path) : "<UNKNOWN>").Add(" at ").Hex(CodeSegment(), 4).Add(':');
    g_line.Hex(g_facts.instruction, 16);
    AddSymbolPart(g_facts.instruction);
    EmitLine();
    EmitRegisters();
    EmitStackTrace();
    StartReportProgram();
    if (logFileFd >= 0)
        ::close(logFileFd);
}

void OnCrashSignal(int signal, siginfo_t* info, void* context)
{
    // The exchange returns false to exactly one thread, which goes on to report.
    if (g_reporting.exchange(true)) {
        // Another thread is reporting; it ends the process.
        for (;;)
            ::pause();
    }
    ::alarm(kWatchdogSeconds);
    Report(signal, info, context);
    // End with the signal's default action: re-raised now, delivered when the handler returns.
    struct sigaction action = {};
    // Without this reset the re-raised signal would enter this handler again and wait in the pause
    // loop above.
    action.sa_handler = SIG_DFL;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    ::raise(signal);
}

[[noreturn]] void OnTerminate()
{
    // An exception is current when a throw found no handler, and none when terminate was called
    // for another reason. The store must come before abort, because the report runs inside that
    // call.
    g_abortReason.store(std::current_exception() ? ABORT_UNHANDLED_EXCEPTION : ABORT_PLAIN);
    std::abort();
}

} // namespace

// The runtime calls this for a pure virtual call; make it a reported crash.
extern "C" [[noreturn]] void __cxa_pure_virtual()
{
    const char message[] = "pure virtual method called\n";
    WriteAll(STDERR_FILENO, message, sizeof message - 1);
    g_abortReason.store(ABORT_PURE_VIRTUAL);
    std::abort();
}

bool InstallCrashSignals(const sCrashSettings& settings)
{
    CopyText(g_logFolder, settings.logFolder);
    CopyText(g_reportProgram, settings.reportProgram);
    // The settings are copied above this test so that a later call still replaces them; what
    // follows is done once.
    if (g_installed)
        return true;

    // readlink writes no terminator, so one byte is kept for it. A failure returns -1 and leaves
    // an empty path.
    const ssize_t length = ::readlink("/proc/self/exe", g_executablePath, sizeof g_executablePath - 1);
    g_executablePath[length > 0 ? length : 0] = 0;
    cCrashModules::Prepare(g_executablePath);
    const time_t now = ::time(nullptr);
    tm local{};
    if (::localtime_r(&now, &local))
        g_utcOffsetSeconds = local.tm_gmtoff;

    stack_t stack = {};
    stack.ss_sp = g_alternateStack;
    stack.ss_size = sizeof g_alternateStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action = {};
    action.sa_sigaction = &OnCrashSignal;
    // SA_ONSTACK uses the alternate stack of the faulting thread if it has one and its ordinary
    // stack otherwise. SA_SIGINFO supplies the info and context that ReadContext takes apart.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    ::sigemptyset(&action.sa_mask);
    // A fault of another kind inside the report ends the process at once.
    for (int signal : kSignals)
        ::sigaddset(&action.sa_mask, signal);
    bool ok = true;
    // The call stands before ok in the condition, so one failure does not keep the remaining
    // signals from being set.
    for (int signal : kSignals)
        ok = ::sigaction(signal, &action, nullptr) == 0 && ok;
    std::set_terminate(&OnTerminate);
    g_installed = true;
    return ok;
}

void PrepareThreadForCrashReports()
{
    // At least 64 KiB, and more where the platform's minimum is larger, as it can be with a big
    // register state.
    const size_t size = std::max<size_t>(64 * 1024, static_cast<size_t>(MINSIGSTKSZ));
    // A thread that has one already (a runtime's own, such as a sanitizer's, which the
    // runtime also frees) keeps it.
    stack_t current = {};
    // A second call on the same thread also returns here: it finds the first call's stack, whose
    // ss_size equals size.
    if (::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE) && current.ss_size >= size)
        return;
    // Mapped, not allocated: a runtime that unmaps the current alternate stack when a
    // thread ends (the sanitizers do) must be able to. Otherwise it is kept for the life
    // of the process: the thread may die in the handler on it.
    void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return;
    stack_t stack = {};
    stack.ss_sp = memory;
    stack.ss_size = size;
    ::sigaltstack(&stack, nullptr);
}

void SetCrashLogFile(const std::string& path)
{
    const std::string native = ToNativePath(path);
    // There is no O_CREAT, so the file must exist already. O_APPEND puts each write at the current
    // end, even after another descriptor has extended the file.
    int fd = path.empty() ? -1 : ::open(native.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | PrivateOpenFlags(native));
    if (fd >= 0 && !IsUsableOpenedFile(fd, native)) {
        ::close(fd);
        fd = -1;
    }
    // The new descriptor is published before the old one is closed. A failed open publishes -1, so
    // the previous file stops receiving lines as well.
    const int previous = g_logFd.exchange(fd);
    if (previous >= 0)
        ::close(previous);
}
