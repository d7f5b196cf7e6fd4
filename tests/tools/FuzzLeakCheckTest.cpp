// The fuzzing program's leak check beside a GL driver (a stand-in library named as Mesa
// names its drivers): the driver's own lost block is left out, and a block of ours lost in
// a callback the driver makes is reported although driver frames lie below it.
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include "leak_probe/ProbeDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FuzzLeakCheckTest, OnlyTheDriversOwnBlocksAreLeftOut)
{
#ifndef RESORT_DRIVER_LEAK_PROBE
    GTEST_SKIP() << "the leak check is the fuzzing build's";
#else
    cTempFolder output;
    sChildOptions options;
    options.env = {{"ASAN_OPTIONS", std::string("detect_leaks=1")}};
    options.stderrFile = output / "stderr";
    cChildProcess probe({BuiltProgram("driver_leak_probe")}, options);
    const int result = probe.Wait();
    const std::string report = output.ReadFile("stderr");
    EXPECT_NE(result, 0) << report;
    EXPECT_NE(report.find("leak of " + std::to_string(kProbeCallbacksBlock) + " byte"), std::string::npos) << report;
    EXPECT_EQ(report.find("leak of " + std::to_string(kProbeDriversBlock) + " byte"), std::string::npos) << report;
#endif
}

} // namespace
