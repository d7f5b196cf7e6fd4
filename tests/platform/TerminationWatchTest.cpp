// A termination signal ends the game: a main loop that reads it ends the game its own way,
// however long that takes; one stuck in a frame is ended after the grace time. "Thread" in
// the suite's name: the sanitizer run takes the watch's thread, in the child.
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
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

TEST(TerminationWatchThreadTest, ASignalEndsAStuckLoopAndLetsAnAnsweringOneFinish)
{
    struct Case
    {
        const char* mode;
        int result;
        bool told;
    };
    for (const Case& c : {Case{"stuck", -SIGTERM, true}, Case{"answering", 0, false}}) {
        SCOPED_TRACE(c.mode);
        cTempFolder output;
        sChildOptions options;
        options.stdoutFile = output.Path() + "/stdout";
        options.stderrFile = output.Path() + "/stderr";
        options.env = {{"ASAN_OPTIONS", std::string("detect_leaks=0")}};
        cChildProcess child({BuiltProgram("termination_child"), c.mode}, options);
        ASSERT_TRUE(WaitForReady(output)) << output.ReadFile("stderr");
        child.Signal(SIGTERM);
        int result = 0;
        ASSERT_TRUE(child.WaitFor(20000, result)) << "the signal did not end it";
        EXPECT_EQ(result, c.result);
        const bool told = output.ReadFile("stderr").find("did not answer the termination signal") != std::string::npos;
        EXPECT_EQ(told, c.told);
    }
}

} // namespace
