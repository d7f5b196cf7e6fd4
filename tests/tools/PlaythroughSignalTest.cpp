// The scripted player under a termination signal inside a level: the run stops where the
// game ended and says so, and the game quits its own way (its exit save, a complete log)
// instead of the run playing on until the termination watch ends the process.
#include "support/ChildProcess.h"
#include "support/PlayerFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The child's standard output through a named pipe, read as it is written.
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

    // Reads until the text has come; false when the child ended, or the seconds given
    // passed, before it came.
    bool WaitFor(const std::string& text, cChildProcess& child, int seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int ignored = 0;
        while (ReadAvailable().find(text) == std::string::npos) {
            if (m_fd < 0 || child.WaitFor(20, ignored) || std::chrono::steady_clock::now() > end)
                return ReadAvailable().find(text) != std::string::npos;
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
        // the level, which cannot be won before the signal however fast the frames go. A run
        // that plays on instead ends without holding, however slow its frames.
        const std::string holding = "holding the level after frame ";
        ASSERT_TRUE(printed.WaitFor(" until a termination signal arrives", run, 300))
            << printed.ReadAvailable() << output.ReadFile("stderr");
        const std::string& said = printed.ReadAvailable();
        const int heldFrame = std::atoi(said.c_str() + said.find(holding) + holding.size());
        const std::string folder = home / "data/Quillmoor's games/pz";
        const fs::path profile = PlayerFileIn(folder);
        ASSERT_FALSE(profile.empty()) << "no player's file in " << folder;
        const auto savedBefore = fs::last_write_time(profile);
        // The signal comes late; meanwhile the run plays no frame.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        run.Signal(signal);
        int result = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!run.WaitFor(20, result) && std::chrono::steady_clock::now() < end)
            printed.ReadAvailable();
        ASSERT_TRUE(run.WaitFor(0, result)) << "the run did not end";
        // The frame after the hold reads the signal, and the game has quit a frame or two
        // later: a run that played on meanwhile counts far more.
        const std::string& all = printed.ReadAvailable();
        const std::string counted = "run 1: ";
        ASSERT_NE(all.find(counted), std::string::npos) << all;
        const int frames = std::atoi(all.c_str() + all.find(counted) + counted.size());
        EXPECT_GT(frames, heldFrame) << all;
        EXPECT_LE(frames, heldFrame + 3) << all;
        const std::string told = output.ReadFile("stderr");
        // Ended by the run itself, not by the watch, and failed: it did not reach its end.
        EXPECT_EQ(result, 1) << told;
        EXPECT_NE(told.find("playthrough run 1 failed: the game ended during the level"), std::string::npos) << told;
        EXPECT_EQ(told.find("it ends now"), std::string::npos) << told;
        const std::string log = ReadFileText(folder + "/pz_0.txt");
        EXPECT_NE(log.find("A termination signal arrived: the game quits"), std::string::npos) << log;
        EXPECT_NE(log.find("Log end:"), std::string::npos) << log;
        EXPECT_GT(fs::last_write_time(profile), savedBefore) << "the player was not saved as the game quit";
    }
}

} // namespace
