// resort_playthrough --run 1|2 [--golden DIR] [--hold-for-signal] [game options]: one scripted run of
// the game on its real start-up, headless, with a fixed seed and a fixed step. Exit 0 when the run
// reached its end without a log line at error level. --hold-for-signal: the run waits in its level
// for a termination signal once its first hotel is set down.
#include "PlaythroughDriver.h"
#include "PlaythroughRuns.h"
#include "PlaythroughSteps.h"

#include "screens/GameApplication.h"

#include "app/EntryPoint.h"
#include "core/Logger.h"
#include "platform/InjectedInput.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kSeed = 20260101;
// Without a display the offscreen driver lists no full-screen modes: the start-up says so
// at error level, which is this environment's and no fault of the run.
constexpr const char* kNoFullscreenModes = "Error: can't found any fullscreen mode";
int g_run = 0;
std::string g_goldenFolder;
bool g_holdForSignal = false;
std::vector<std::string> g_errorLines;
uint32_t g_environmentErrors = 0;

void OnLogLine(DelegateWord line)
{
    const std::string text = reinterpret_cast<const char*>(line);
    if (text.find(kNoFullscreenModes) != std::string::npos)
        ++g_environmentErrors;
    else if (text.find("Error: ") != std::string::npos || text.find("PROGRAM ABORTING") != std::string::npos)
        g_errorLines.push_back(text);
}

int PlaythroughMain(const cLaunchParams& launch)
{
    int exitCode = 0;
    cLogger::Instance()->SetListener(MakeDelegate(&OnLogLine));
    std::string failure;
    const bool started = DriveGame(launch, kSeed, [&](cPlaythroughDriver& driver, cGameApplication& application) {
        driver.SetGoldenFolder(g_goldenFolder);
        driver.SetHoldForSignal(g_holdForSignal);
        if (g_run == 1)
            PlayFirstRun(driver, application);
        else
            PlaySecondRun(driver, application);
        failure = driver.Failure();
        if (failure.empty() && !driver.Rewritten().empty())
            failure = "rewrote " + std::to_string(driver.Rewritten().size()) + " golden pictures";
        std::printf("run %d: %d frames\n", g_run, driver.Frames());
    }, exitCode);
    if (!started) {
        std::fprintf(stderr, "playthrough: the game did not start\n");
        return exitCode != 0 ? exitCode : 1;
    }
    const uint32_t errors = cLogger::Instance()->ErrorCount();
    cLogger::Instance()->SetListener(cDelegateRef());
    // Every line at error level is one of those seen, or the one the environment causes.
    if (failure.empty() && (!g_errorLines.empty() || errors > g_environmentErrors))
        failure = std::to_string(errors) + " log lines at error level" +
                  (g_errorLines.empty() ? std::string() : ", the first: " + g_errorLines.front());
    if (!failure.empty()) {
        std::fprintf(stderr, "playthrough run %d failed: %s\n", g_run, failure.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> arguments = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--run") == 0 && i + 1 < argc)
            g_run = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--golden") == 0 && i + 1 < argc)
            g_goldenFolder = argv[++i];
        else if (std::strcmp(argv[i], "--hold-for-signal") == 0)
            g_holdForSignal = true;
        else
            arguments.push_back(argv[i]);
    }
    if (g_run != 1 && g_run != 2) {
        std::fprintf(stderr, "Usage: %s --run 1|2 [--golden DIR] [--hold-for-signal] [--data DIR] [game options]\n",
                     argv[0]);
        return 2;
    }
    // Lines reach the log as they happen, also when the run ends badly.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    UseHeadlessDrivers();
    return RunEntryPoint(int(arguments.size()), arguments.data(), PlaythroughMain, RESORT_BUILT_IN_DATA_FOLDER);
}
