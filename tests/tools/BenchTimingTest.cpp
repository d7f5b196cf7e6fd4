// The benchmarks' comparison over rounds timed by hand: a ratio comes from the rounds'
// own ratios, and rounds that scatter too widely to tell the ratio from noise give none.
#include "BenchTiming.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct sReport
{
    bool sure;
    std::string output;
};

// Each pair is one round's seconds: ours, then the yardstick's.
sReport ReportOf(const std::vector<std::pair<double, double>>& rounds)
{
    cBenchComparison comparison("sample");
    for (const auto& [ours, yardstick] : rounds)
        comparison.AddRound(ours, 1, yardstick, 1);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool sure = comparison.Report();
    std::string output = testing::internal::GetCapturedStdout();
    output += testing::internal::GetCapturedStderr();
    return {sure, output};
}

TEST(BenchTimingTest, RoundsSlowedAsAWholeKeepTheirRatioAndItsSpread)
{
    // The machine slows whole rounds by up to twenty times; within each round ours takes
    // 1.2 to 1.3 times the yardstick's time.
    const sReport report = ReportOf({{1.2, 1.0}, {24.0, 20.0}, {2.5, 2.0}, {1.25, 1.0}, {13.0, 10.0},
                                     {1.3, 1.0}, {6.25, 5.0}, {1.2, 1.0}, {3.75, 3.0}});
    EXPECT_TRUE(report.sure);
    EXPECT_NE(report.output.find("ratio sample 1.250 spread 1.200-1.250 (4 %)\n"), std::string::npos)
        << report.output;
}

TEST(BenchTimingTest, RoundsWhoseRatiosScatterGiveNoRatioAndSayWhy)
{
    // As on a machine whose every core is busy: the sides are held up in different rounds.
    const sReport report = ReportOf({{1.1, 1.0}, {9.0, 1.0}, {1.2, 6.0}, {1.2, 1.0}, {1.1, 2.5},
                                     {4.0, 1.0}, {1.2, 1.0}, {1.1, 5.0}, {5.0, 1.0}});
    EXPECT_FALSE(report.sure);
    EXPECT_EQ(report.output.find("ratio sample"), std::string::npos) << report.output;
    EXPECT_NE(report.output.find("sample: the rounds' ratios spread too wide to tell from noise"), std::string::npos)
        << report.output;
}

TEST(BenchTimingTest, SidesThatDisagreeGiveNoRatio)
{
    cBenchComparison comparison("sample");
    comparison.AddRound(1.0, 1, 1.0, 1);
    comparison.AddRound(1.0, 1, 1.0, 2);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(comparison.Report());
    testing::internal::GetCapturedStdout();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("the sides disagree (results differ: ours 1, yardstick 2)"),
              std::string::npos);
}

} // namespace
