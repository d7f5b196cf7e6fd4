// The scripted player under a termination signal inside a level: the run stops where the
// game ended and says so, and the game quits its own way (its exit save, a complete log)
// instead of the run playing on until the termination watch ends the process.
#include "support/ChildProcess.h"
#include "support/PlayerFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The child's standard output through a named pipe, read as it is written: the level
// takes a tenth of a second, too short to find a line by reading a file now and then.
class cOutputPipe
{
public:
    explicit cOutputPipe(const std::string& path)
    {
        if (::mkfifo(path.c_str(), 0600) == 0)
            m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    }
    ~cOutputPipe()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    cOutputPipe(const cOutputPipe&) = delete;
    cOutputPipe& operator=(const cOutputPipe&) = delete;

    // Reads until the text has come; false when it has not within the milliseconds given.
    bool WaitFor(const std::string& text, int milliseconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (m_read.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (m_fd < 0 || left.count() <= 0)
                return false;
            pollfd wait{m_fd, POLLIN, 0};
            // Until the writer opens its end, a read finds nothing and the pipe reports no data.
            if (::poll(&wait, 1, int(std::min<int64_t>(left.count(), 20))) >= 0)
                ReadAvailable();
        }
        return true;
    }

    // What has come so far, without waiting; read on while the child runs, so that it
    // never blocks on a full pipe.
    const std::string& ReadAvailable()
    {
        char buffer[4096];
        ssize_t count = 0;
        while (m_fd >= 0 && (count = ::read(m_fd, buffer, sizeof buffer)) > 0)
            m_read.append(buffer, size_t(count));
        return m_read;
    }

private:
    int m_fd = -1;
    std::string m_read;
};

TEST(PlaythroughSignalTest, ATerminationSignalInsideALevelEndsTheRunAndTheGameSavesAsItQuits)
{
    // SIGHUP: the terminal or the session that started the game went.
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        cTempFolder home, runtime, output;
        sChildOptions options;
        options.env = {{"HOME", home.Path()},
                       {"XDG_DATA_HOME", home / "data"},
                       {"XDG_CONFIG_HOME", home / "config"},
                       {"XDG_RUNTIME_DIR", runtime.Path()},
                       // The GL driver keeps allocations of its own until the process ends.
                       {"ASAN_OPTIONS", std::string("detect_leaks=0")}};
        options.stdoutFile = output / "stdout";
        options.stderrFile = output / "stderr";
        cOutputPipe printed(options.stdoutFile);
        cChildProcess run({BuiltProgram("resort_playthrough"), "--run", "1", "--hold-for-signal", "--data",
                           ContentFolder()},
                          options);
        // The first hotel is set down as the run starts playing the level; the run then holds
        // the level, which cannot be won before the signal however fast the frames go.
        ASSERT_TRUE(printed.WaitFor("hotel set down", 120000))
            << printed.ReadAvailable() << output.ReadFile("stderr");
        const std::string folder = home / "data/Quillmoor's games/pz";
        const fs::path profile = PlayerFileIn(folder);
        ASSERT_FALSE(profile.empty()) << "no player's file in " << folder;
        const auto savedBefore = fs::last_write_time(profile);
        run.Signal(signal);
        int result = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!run.WaitFor(20, result) && std::chrono::steady_clock::now() < end)
            printed.ReadAvailable();
        ASSERT_TRUE(run.WaitFor(0, result)) << "the run did not end";
        const std::string said = output.ReadFile("stderr");
        // Ended by the run itself, not by the watch, and failed: it did not reach its end.
        EXPECT_EQ(result, 1) << said;
        EXPECT_NE(said.find("playthrough run 1 failed: the game ended during the level"), std::string::npos) << said;
        EXPECT_EQ(said.find("it ends now"), std::string::npos) << said;
        const std::string log = ReadFileText(folder + "/pz_0.txt");
        EXPECT_NE(log.find("A termination signal arrived: the game quits"), std::string::npos) << log;
        EXPECT_NE(log.find("Log end:"), std::string::npos) << log;
        EXPECT_GT(fs::last_write_time(profile), savedBefore) << "the player was not saved as the game quit";
    }
}

} // namespace
