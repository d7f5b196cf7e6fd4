// The benchmarks' comparison over rounds timed by hand: a ratio comes from the rounds'
// own ratios, and is judged against its goal by the middle half of them: met within it,
// over past it, undecided across it, when more rounds are asked for, up to a bound.
#include "BenchTiming.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct sReport
{
    bool sure;
    std::string output;
};

using Rounds = std::vector<std::pair<double, double>>;

// Each pair is one round's seconds: ours, then the yardstick's.
sReport ReportOf(const Rounds& rounds, std::optional<double> goal = std::nullopt)
{
    cBenchComparison comparison("sample", goal);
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
    EXPECT_NE(report.output.find("ratio sample 1.250 spread 1.200-1.250 (4 %) no goal\n"), std::string::npos)
        << report.output;
}

// The middle half of these rounds' ratios is 0.44-4.0: a wide spread, as on a machine whose
// every core is busy, judged by where the goal stands against it; only a met goal passes.
TEST(BenchTimingTest, ARatioIsJudgedByItsMiddleHalfAgainstItsGoal)
{
    const Rounds scattered = {{1.1, 1.0}, {9.0, 1.0}, {1.2, 6.0}, {1.2, 1.0}, {1.1, 2.5},
                              {4.0, 1.0}, {1.2, 1.0}, {1.1, 5.0}, {5.0, 1.0}};
    const struct
    {
        double goal;
        bool passes;
        const char* line;
    } cases[] = {
        {4.0, true, "ratio sample 1.200 spread 0.440-4.000 (297 %) goal 4 met\n"},
        {0.4, false, "ratio sample 1.200 spread 0.440-4.000 (297 %) goal 0.4 over\n"},
        {1.5, false, "ratio sample 1.200 spread 0.440-4.000 (297 %) goal 1.5 undecided\n"},
    };
    for (const auto& c : cases) {
        const sReport report = ReportOf(scattered, c.goal);
        EXPECT_EQ(report.sure, c.passes) << c.goal;
        EXPECT_NE(report.output.find(c.line), std::string::npos) << report.output;
    }
}

// Rounds are run as asked; a ratio still undecided gets more, up to three times as many.
TEST(BenchTimingTest, AnUndecidedRatioGetsMoreRoundsUpToABound)
{
    const auto roundsRun = [](double goal) {
        cBenchComparison comparison("sample", goal);
        int rounds = 0;
        // Ours takes 1.0 and 2.0 times the yardstick's time by turns.
        for (; comparison.WantsRound(5) && rounds < 100; ++rounds)
            comparison.AddRound(rounds % 2 ? 2.0 : 1.0, 1, 1.0, 1);
        return rounds;
    };
    EXPECT_EQ(roundsRun(3.0), 5);
    EXPECT_EQ(roundsRun(0.5), 5);
    EXPECT_EQ(roundsRun(1.5), 15);
}

// Ours truly takes 1.7 times the yardstick's time, each round's ratio scattered by up to 40 %
// either way: the middle half keeps straddling the goal of 1.5 however many rounds are run,
// and a ratio left undecided fails, so that noise cannot pass it.
TEST(BenchTimingTest, ARatioOverItsGoalFailsThroughNoiseThatLeavesItUndecided)
{
    std::mt19937 random(17);
    std::uniform_real_distribution<double> noise(0.6, 1.4);
    cBenchComparison comparison("sample", 1.5);
    while (comparison.WantsRound(9))
        comparison.AddRound(1.7 * noise(random), 1, 1.0, 1);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(comparison.Report());
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("goal 1.5 undecided\n"), std::string::npos) << output;
}

TEST(BenchTimingTest, GoalsAreReadAsANameAndTheMostTheRatioMayBe)
{
    std::istringstream text("# comment\nxml_1m 1.0\n\n  model_load 3   # a quiet core\nbroken\nnegative -1\nextra 1 2\n");
    testing::internal::CaptureStderr();
    const std::map<std::string, double> goals = ReadBenchGoals(text, "goals");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(goals, (std::map<std::string, double>{{"xml_1m", 1.0}, {"model_load", 3.0}}));
    for (const char* line : {"goals:5: not a ratio's name and goal: broken", "goals:6:", "goals:7:"})
        EXPECT_NE(said.find(line), std::string::npos) << said;
}

// The goals the benchmarks are judged against, every line of them readable.
TEST(BenchTimingTest, TheBenchmarksGoalsFileReadsWhole)
{
    std::ifstream file(RESORT_BENCH_GOALS);
    ASSERT_TRUE(file);
    testing::internal::CaptureStderr();
    const std::map<std::string, double> goals = ReadBenchGoals(file, RESORT_BENCH_GOALS);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(goals.at("script_event"), 1.3);
    EXPECT_EQ(BenchGoal("target_merge"), 0.2);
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
