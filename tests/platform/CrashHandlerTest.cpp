/*
 * Crashes a helper program on purpose and checks what its crash handler leaves behind. Each
 * parameterized case runs the helper in a fresh folder, finds the time-stamped dump and text log
 * there, matches the log against patterns, and reads the binary dump field by field through
 * cDumpReader. A report program may also be planted to see whether the handler starts it. The last
 * test exhausts the stack and also looks at standard error.
 */
#include "platform/Process.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path)
{
    return ReadFileText(path.string());
}

// Reads the crash file's fields in order and checks that they add up to its size.
class cDumpReader
{
public:
    explicit cDumpReader(std::string bytes) : m_bytes(std::move(bytes)) {}
    bool Has(size_t size) const { return m_at + size <= m_bytes.size(); }
    // Reads a little-endian number, lowest byte first: 34 12 gives 0x1234. A short read returns 0,
    // stays where it is and marks the reader as failed. The cast to uint8_t keeps bytes from 0x80
    // up from being sign-extended over the higher ones.
    uint64_t Get(int size)
    {
        if (!Has(size_t(size))) {
            m_failed = true;
            return 0;
        }
        uint64_t value = 0;
        for (int i = 0; i < size; ++i)
            value |= uint64_t(uint8_t(m_bytes[m_at + size_t(i)])) << (8 * i);
        m_at += size_t(size);
        return value;
    }
    std::string Take(size_t size)
    {
        if (!Has(size)) {
            m_failed = true;
            return {};
        }
        m_at += size;
        return m_bytes.substr(m_at - size, size);
    }
    // A single check at the end is enough: a failed read is remembered, and leftover bytes show
    // that a count or field size did not match.
    bool AtEnd() const { return !m_failed && m_at == m_bytes.size(); }

private:
    std::string m_bytes;
    size_t m_at = 0;
    // Never cleared, so one short read spoils the final result even if later reads succeed.
    bool m_failed = false;
};

struct CrashCase
{
    // Serves as the helper's argument, part of the folder name and the test name, so it must stay
    // within letters, digits and underscores.
    const char* mode;
    // Both abort cases expect signal 6, so only faultName tells them apart.
    int signal;
    const char* faultName;
    bool withReportProgram;
};

class CrashHandlerTest : public ::testing::TestWithParam<CrashCase>
{
protected:
    void SetUp() override
    {
        // The clock ticks keep repeated runs apart. A leftover dump from an earlier run could
        // otherwise be picked up by the folder scan.
        m_folder = fs::temp_directory_path() /
                   ("crash_test_" + std::string(GetParam().mode) + "_" +
                    std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
};

TEST_P(CrashHandlerTest, CrashLeavesDumpLogLinesAndStartsTheReportProgram)
{
    const CrashCase& c = GetParam();
    if (c.withReportProgram) {
        fs::create_directories(m_folder / "bin");
        // A shell script takes the place of the report program. It writes its marker to the
        // current directory, so the later check also shows that it was started in m_folder. The
        // temporary stream closes at the end of this statement, so the script is complete before
        // the helper runs.
        std::ofstream(m_folder / "bin" / "vbz.dll") << "#!/bin/sh\necho started > \"$PWD/report_started\"\n";
        // A newly written file has no execute permission, and without it the script could not be
        // started.
        fs::permissions(m_folder / "bin" / "vbz.dll", fs::perms::owner_all);
    }
    // The helper opens the game's log (short name "pz") in the same folder.
    const fs::path logFile = m_folder / "pz_0.txt";
    const std::string helper = std::string(RESORT_TEST_BIN_DIR) + "/crash_helper";
    // The helper dies from the signal: no exit code.
    EXPECT_EQ(SpawnProcessAndWait({helper, c.mode, m_folder.string(), "pz"}), -1);

    fs::path dump;
    fs::path crashLog;
    // The names carry the time of the crash, so the files have to be found by pattern.
    for (const auto& entry : fs::directory_iterator(m_folder)) {
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, std::regex(R"(crash_log_\d{8}-\d{6}\.dmp)")))
            dump = entry.path();
        if (std::regex_match(name, std::regex(R"(crash_log_\d{8}-\d{6}\.txt)")))
            crashLog = entry.path();
    }
    ASSERT_FALSE(dump.empty());
    ASSERT_FALSE(crashLog.empty());

    const std::string lines = ReadText(crashLog);
    // The open log gets the same report after its header.
    const std::string log = ReadText(logFile);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(log.rfind("======== pz Log: ", 0), 0u);
    EXPECT_GE(log.size(), lines.size());
    // The report must be the very end of the game's log, byte for byte.
    EXPECT_EQ(log.substr(log.size() - lines.size()), lines);
    EXPECT_EQ(lines.rfind("==========CRASH==========\n", 0), 0u);
    EXPECT_TRUE(std::regex_search(lines, std::regex(R"(\nDate: \d\d-\d\d-\d\d \d\d:\d\d:\d\d\n)")));
    EXPECT_TRUE(std::regex_search(lines, std::regex(R"(\n   0x[0-9A-F]{16} - \S*crash_helper\n)")));
    EXPECT_NE(lines.find("crash_helper caused an " + std::string(c.faultName) + " in module "), std::string::npos);
    EXPECT_TRUE(std::regex_search(lines, std::regex(R"(\nRAX=[0-9A-F]{16} .*\nR8=.*\nRIP=[0-9A-F]{16} )")));
    // At least one frame of the helper's own code, named.
    EXPECT_TRUE(std::regex_search(lines, std::regex(R"(Stack trace \(backtrace\):\n(.*\n)*[0-9A-F]{4}:[0-9A-F]{16} crash_helper, main(\.cold)?\(\))")))
        << lines;

    if (c.withReportProgram) {
        // The report program runs on its own: a busy machine may start it late.
        const fs::path marker = m_folder / "report_started";
        // Polls every 10 ms for up to 60 seconds. The steady clock keeps the limit right even if
        // the system time is changed.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(marker) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(fs::exists(marker));
    } else {
        EXPECT_NE(lines.find("Crash report program not found: " + (m_folder / "bin/vbz.dll").string()), std::string::npos);
    }

    // The dump has no field names, so the reads must follow the exact order and widths in which it
    // was written. Values that vary between runs are read only to move on.
    cDumpReader reader(ReadText(dump));
    EXPECT_EQ(reader.Take(4), "RSCD");
    EXPECT_EQ(reader.Get(4), 1u);
    EXPECT_EQ(reader.Get(4), uint64_t(c.signal));
    reader.Get(4);                         // signal code
    reader.Get(8);                         // fault address
    const uint64_t instruction = reader.Get(8);
    EXPECT_NE(instruction, 0u);
    EXPECT_NE(reader.Get(4), 0u);          // thread id
    reader.Get(4);                         // machine
    // The count comes before the values, 8 bytes each, so the loop below is not tied to one
    // processor's register set.
    const uint64_t registers = reader.Get(4);
    EXPECT_GT(registers, 0u);
    for (uint64_t i = 0; i < registers; ++i)
        reader.Get(8);
    reader.Get(8);                         // stack start
    const uint64_t stackBytes = reader.Get(4);
    EXPECT_GT(stackBytes, 0u);
    // The stack contents differ on each run; only their stated size matters for reaching the next
    // field.
    reader.Take(stackBytes);
    const uint64_t modules = reader.Get(4);
    EXPECT_GT(modules, 1u);
    for (uint64_t i = 0; i < modules; ++i) {
        // Kept in a variable so that the two reads happen in file order; the second address must
        // lie above this one.
        const uint64_t base = reader.Get(8);
        EXPECT_GT(reader.Get(8), base);
        // The inner call reads the length of the entry's last field, the outer one skips that many
        // bytes.
        reader.Take(reader.Get(4));
    }
    EXPECT_TRUE(reader.AtEnd());
}

INSTANTIATE_TEST_SUITE_P(Faults, CrashHandlerTest,
                         ::testing::Values(CrashCase{"segv", 11, "EXCEPTION_ACCESS_VIOLATION", true},
                                           CrashCase{"pure_virtual", 6, "pure virtual function call", false},
                                           CrashCase{"exception", 6, "unhandled C++ exception", false}),
                         [](const auto& info) { return std::string(info.param.mode); });

// A thread that runs out of stack is reported: the main thread and every worker have an
// alternate stack for the handler. The three warning lines come first, on standard error.
TEST(CrashHandlerOverflowTest, StackOverflowIsReported)
{
    for (const char* mode : {"worker_overflow", "main_overflow"}) {
        SCOPED_TRACE(mode);
        cTempFolder temp;
        // Kept apart from the crash folder, so that the scan below sees only what the helper wrote
        // there.
        cTempFolder output;
        const fs::path folder = temp.Path();
        sChildOptions options;
        options.stderrFile = output / "stderr";
        // Wait gives the negated signal number, which shows that the process still died from
        // SIGSEGV after the handler had run.
        EXPECT_EQ(cChildProcess({BuiltProgram("crash_helper"), mode, folder.string()}, options).Wait(), -SIGSEGV);
        // Stays empty if no log was written, and the prefix check below then fails.
        std::string lines;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".txt")
                lines = ReadText(entry.path());
        }
        EXPECT_EQ(lines.rfind("==========CRASH==========\n", 0), 0u) << lines;
        const std::string bang(33, '!');
        const std::string errors = output.ReadFile("stderr");
        EXPECT_EQ(errors.rfind(bang + "\nEXCEPTION_STACK_OVERFLOW occurred\n" + bang + "\n==========CRASH==========\n", 0),
                  0u)
            << errors;
        EXPECT_NE(errors.find("crash_helper caused an EXCEPTION_STACK_OVERFLOW in module "), std::string::npos);
    }
}

} // namespace
