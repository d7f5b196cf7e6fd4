// The game on a real X server that goes away under it (a logout, a dropped remote
// display): it writes the player's file as a quit would and ends with a failure code, where
// Xlib's own handler would leave it spinning in its exit hooks over the dead connection.
#include "support/ChildProcess.h"
#include "support/PlayerFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Starting the sanitizers' build on a busy machine takes its time; ending it does not.
constexpr int kGameStartMs = 180000;
constexpr int kGameEndMs = 30000;

std::string ProgramOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && ::access((folder + "/" + name).c_str(), X_OK) == 0)
            return folder + "/" + name;
    return {};
}

bool WaitForCondition(const std::function<bool()>& done, int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// A private X server on a display number it chose itself among the free ones.
class cPrivateXServer
{
public:
    explicit cPrivateXServer(const std::string& program)
    {
        sChildOptions options;
        options.stdoutFile = m_output / "display";
        options.stderrFile = m_output / "stderr";
        // The number goes to standard output once the server takes connections.
        m_server.emplace(std::vector<std::string>{program, "-displayfd", "1", "-nolisten", "tcp", "-screen", "0",
                                                  "1024x768x24"},
                         options);
        WaitForCondition([this] { return m_output.ReadFile("display").find('\n') != std::string::npos; }, 60000);
        const std::string number = m_output.ReadFile("display");
        if (!number.empty() && number.back() == '\n')
            m_display = ":" + number.substr(0, number.size() - 1);
    }

    // Empty when the server did not start.
    const std::string& Display() const { return m_display; }
    std::string Said() const { return m_output.ReadFile("stderr"); }
    void Kill()
    {
        m_server->Signal(SIGKILL);
        m_server->Wait();
    }

private:
    cTempFolder m_output;
    std::optional<cChildProcess> m_server;
    std::string m_display;
};

TEST(LostDisplayTest, TheGameSavesThePlayerAndEndsWhenItsXServerGoes)
{
    const std::string xvfb = ProgramOnPath("Xvfb");
    if (xvfb.empty())
        GTEST_SKIP() << "Xvfb is not installed (tools/setup.sh installs it): the loss of the display is not tried";
    cTempFolder home, runtime, output;
    // A player made and chosen beforehand, whom the game reads as it starts.
    ASSERT_EQ(cChildProcess({BuiltProgram("level_save_child"), home.Path(), "-1"}, {}).Wait(), 0);
    const std::string folder = home / "Quillmoor's games/pz";
    const fs::path profile = PlayerFileIn(folder);
    ASSERT_FALSE(profile.empty()) << "no player's file in " << folder;

    cPrivateXServer server(xvfb);
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start: " << server.Said();
    sChildOptions options;
    options.workingFolder = ContentFolder();
    options.env = {{"XDG_DATA_HOME", home.Path()},
                   {"XDG_RUNTIME_DIR", runtime.Path()},
                   {"SDL_VIDEODRIVER", std::string("x11")},
                   {"DISPLAY", server.Display()},
                   {"WAYLAND_DISPLAY", std::nullopt},
                   // The GL driver keeps allocations of its own until the process ends.
                   {"ASAN_OPTIONS", std::string("detect_leaks=0")}};
    options.stdoutFile = output / "stdout";
    options.stderrFile = output / "stderr";
    cChildProcess game({BuiltProgram("resort")}, options);
    const std::string log = folder + "/pz_0.txt";
    const auto loaded = [&] { return ReadFileText(log).find("The game's screens are loaded") != std::string::npos; };
    ASSERT_TRUE(WaitForCondition(loaded, kGameStartMs)) << output.ReadFile("stderr");

    // Dated back, so that the exit save shows whatever the clock's grain.
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    fs::last_write_time(profile, longAgo);
    server.Kill();
    int result = 0;
    ASSERT_TRUE(game.WaitFor(kGameEndMs, result)) << "the game did not end: " << output.ReadFile("stderr");
    const std::string said = output.ReadFile("stderr");
    EXPECT_EQ(result, 1) << said;
    EXPECT_NE(said.find("The connection to the display was lost: the game saves and ends"), std::string::npos)
        << said;
    EXPECT_NE(ReadFileText(log).find("The display was lost: the game saves the player and ends"), std::string::npos);
    EXPECT_GT(fs::last_write_time(profile), longAgo) << "the player was not saved";
    EXPECT_GT(fs::file_size(profile), 0u);
}

} // namespace
