// A termination signal (SIGTERM, or SIGHUP when the session goes) ends the game: a main
// loop that reads it ends the game its own way, even when that takes longer than the grace
// time; one stuck in a frame is ended after the grace time, and a quit that never ends after
// the quit time. A script's call that nothing else would stop is stopped by the signal, so
// that the quit runs. "Thread" in the suite's name:
// the sanitizer run takes the watch's thread, in the child.
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

namespace {

bool WaitForReady(const cTempFolder& output)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
        if (output.ReadFile("stdout").find("ready") != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

struct sSignalCase
{
    const char* mode;
    int signal;
    int result;
    const char* told; // what the watch says on ending the game; null: nothing
};

const sSignalCase kSignalCases[] = {
    {"stuck", SIGTERM, -SIGTERM, "did not answer the termination signal"},
    {"answering", SIGTERM, 0, nullptr},
    {"hung", SIGTERM, -SIGTERM, "of reading the termination signal: it ends now"},
    {"script", SIGTERM, 0, nullptr},
    {"stuck", SIGHUP, -SIGHUP, "did not answer the termination signal"},
    {"answering", SIGHUP, 0, nullptr},
};

// Each case a test of its own: the watch's times are seconds of waiting each.
class TerminationWatchThreadTest : public ::testing::TestWithParam<sSignalCase>
{
};

TEST_P(TerminationWatchThreadTest, ASignalEndsAStuckLoopOrAHungQuitAndLetsAnAnsweringOneFinish)
{
    const sSignalCase& c = GetParam();
    SCOPED_TRACE(std::string(c.mode) + " " + strsignal(c.signal));
    cTempFolder output;
    sChildOptions options;
    options.stdoutFile = output.Path() + "/stdout";
    options.stderrFile = output.Path() + "/stderr";
    options.env = {{"ASAN_OPTIONS", std::string("detect_leaks=0")}};
    cChildProcess child({BuiltProgram("termination_child"), c.mode}, options);
    ASSERT_TRUE(WaitForReady(output)) << output.ReadFile("stderr");
    child.Signal(c.signal);
    int result = 0;
    // Generous: the watch's own times are 2 s to read the signal and 10 s to quit.
    ASSERT_TRUE(child.WaitFor(120000, result)) << "the signal did not end it";
    EXPECT_EQ(result, c.result);
    const std::string said = output.ReadFile("stderr");
    EXPECT_EQ(said.find("it ends now") != std::string::npos, c.told != nullptr) << said;
    if (c.told) {
        EXPECT_NE(said.find(c.told), std::string::npos) << said;
    } else {
        EXPECT_NE(output.ReadFile("stdout").find("saved"), std::string::npos) << "the quit ran";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCase, TerminationWatchThreadTest, ::testing::ValuesIn(kSignalCases));

} // namespace
