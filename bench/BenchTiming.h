// The comparing benchmarks' one harness. Our side and the yardstick run in paired rounds
// (both sides in every round, the first side alternating, so neither always meets a warm
// or a cold machine); each round gives one ratio of our time to the yardstick's, and the
// ratio printed is their median, with the middle half of the rounds' ratios beside it.
// Every run reports a digest of what it produced (checksum, count, byte count); a ratio
// is printed only when every run of both sides produced the same digest.
// The ratio is judged here, and only here, against its goal in bench/goals (the most it may
// be): met when the whole middle half lies within the goal, over when the whole of it lies
// past the goal, undecided otherwise, when more rounds are run, up to a bound. The benchmark
// exits with 0 only when its sides agree and each ratio with a goal is met: a ratio still
// undecided after its extra rounds is not shown to be within its goal, and a noisy machine
// would let an over ratio pass as undecided.
// With RESORT_BENCH_AGREEMENT set (CI) a benchmark runs two short rounds, one in each
// order, and only checks that its sides agree: no timing, no ratio, no goal.
#pragma once

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// What one run produced; none when it failed (a parse failure, a missing result).
using BenchResult = std::optional<uint64_t>;

inline double Seconds(const std::function<void()>& body)
{
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One round of both sides; which runs first alternates by round, so neither always
// finds the caches the other left warm.
inline void RunInterleaved(int round, const std::function<void()>& ours, const std::function<void()>& yardstick)
{
    if (round % 2 == 0) {
        ours();
        yardstick();
    } else {
        yardstick();
        ours();
    }
}

inline double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Whether this run only checks that the sides agree (see the top of this file).
inline bool BenchAgreementOnly()
{
    static const bool only = [] {
        const char* value = std::getenv("RESORT_BENCH_AGREEMENT");
        return value && *value && std::string(value) != "0";
    }();
    return only;
}

// The rounds a comparison runs: its own count, or one in each order when only agreement
// is checked.
inline int BenchRounds(int rounds)
{
    return BenchAgreementOnly() ? std::min(rounds, 2) : rounds;
}

// A side's work in one round (frames, repeats, items): the timed count, or a tenth of it
// when only agreement is checked, which needs the same paths, not their time; at least two
// (unless the count is less), so that a side that repeats its first frame's work is seen.
inline int BenchWork(int count)
{
    return BenchAgreementOnly() ? std::min(count, std::max(2, count / 10)) : count;
}

// A ratio whose middle half straddles its goal gets more rounds, up to this many times the
// rounds its benchmark asks for: a busy machine spreads the rounds' ratios whatever their count.
constexpr int kBenchMoreRounds = 3;

// The goals of bench/goals: a line a ratio, its name and the most it may be; '#' starts a
// comment. A line that is not so is reported and leaves its ratio without a goal.
inline std::map<std::string, double> ReadBenchGoals(std::istream& in, const std::string& source)
{
    std::map<std::string, double> goals;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        std::string name, rest;
        double goal = 0;
        if (!(fields >> name))
            continue;
        if (!(fields >> goal) || goal <= 0 || (fields >> rest))
            std::fprintf(stderr, "%s:%d: not a ratio's name and goal: %s\n", source.c_str(), number, line.c_str());
        else
            goals[name] = goal;
    }
    return goals;
}

// The goal of the ratio of that name in the build's bench/goals; none when it has none.
inline std::optional<double> BenchGoal(const std::string& name)
{
    static const std::map<std::string, double> goals = [] {
        std::ifstream file(RESORT_BENCH_GOALS);
        if (!file)
            std::fprintf(stderr, "can't read the goals in %s: no ratio is judged\n", RESORT_BENCH_GOALS);
        return ReadBenchGoals(file, RESORT_BENCH_GOALS);
    }();
    const auto found = goals.find(name);
    return found != goals.end() ? std::optional<double>(found->second) : std::nullopt;
}

enum class eBenchVerdict
{
    Met,       // the middle half within the goal
    Over,      // the middle half past the goal
    Undecided, // the goal inside the middle half
    NoGoal,
};

inline const char* VerdictName(eBenchVerdict verdict)
{
    switch (verdict) {
    case eBenchVerdict::Met:
        return "met";
    case eBenchVerdict::Over:
        return "over";
    case eBenchVerdict::Undecided:
        return "undecided";
    case eBenchVerdict::NoGoal:
        break;
    }
    return "no goal";
}

// Mixes a value into a running digest (FNV-1a over its bytes).
inline uint64_t BenchDigest(uint64_t digest, uint64_t value)
{
    for (int shift = 0; shift < 64; shift += 8)
        digest = (digest ^ ((value >> shift) & 0xFF)) * 0x100000001B3ull;
    return digest;
}
constexpr uint64_t kBenchDigestStart = 0xCBF29CE484222325ull;

class cBenchComparison
{
public:
    explicit cBenchComparison(std::string name) : m_name(std::move(name)), m_goal(BenchGoal(m_name)) {}
    cBenchComparison(std::string name, std::optional<double> goal) : m_name(std::move(name)), m_goal(goal) {}

    // Whether to run another round: the rounds asked for, then more while the ratio is
    // undecided, up to kBenchMoreRounds times as many. A loop over rounds asks before each.
    bool WantsRound(int rounds) const
    {
        const int done = int(m_ours.size());
        if (done < rounds)
            return true;
        if (BenchAgreementOnly() || !m_disagreement.empty() || done >= rounds * kBenchMoreRounds)
            return false;
        const std::optional<sRatio> ratio = Ratio();
        return ratio && ratio->verdict == eBenchVerdict::Undecided;
    }

    // One round: both sides timed, in alternating order from round to round.
    void Round(const std::function<BenchResult()>& ours, const std::function<BenchResult()>& yardstick)
    {
        BenchResult oursResult, yardstickResult;
        const auto runOurs = [&] { return Seconds([&] { oursResult = ours(); }); };
        const auto runYardstick = [&] { return Seconds([&] { yardstickResult = yardstick(); }); };
        double oursTime = 0, yardstickTime = 0;
        if (m_ours.size() % 2 == 0) {
            oursTime = runOurs();
            yardstickTime = runYardstick();
        } else {
            yardstickTime = runYardstick();
            oursTime = runOurs();
        }
        AddRound(oursTime, oursResult, yardstickTime, yardstickResult);
    }

    // A round whose sides were timed by the caller (sides that measure themselves).
    void AddRound(double oursSeconds, BenchResult ours, double yardstickSeconds, BenchResult yardstick)
    {
        m_ours.push_back(oursSeconds);
        m_yardstick.push_back(yardstickSeconds);
        if (!ours || !yardstick)
            Disagree(!ours ? "our side failed" : "the yardstick failed");
        else if (*ours != *yardstick)
            Disagree("results differ: ours " + std::to_string(*ours) + ", yardstick " + std::to_string(*yardstick));
        else if (m_result && *m_result != *ours)
            Disagree("results differ between rounds");
        m_result = ours;
    }

    // A disagreement found by the caller (images, statistics).
    void Disagree(const std::string& reason)
    {
        if (m_disagreement.empty())
            m_disagreement = reason;
    }

    // For a yardstick that is a part of our own side (our frame against the same frame
    // without what is measured): the ratio alone would improve when the shared part slows,
    // so our absolute figure per frame or call and the shared part's share of it are
    // printed too. `calls` is the frames or calls a side runs in one round.
    void ReportSharedPart(const char* per, double calls) const
    {
        if (m_ours.empty() || BenchAgreementOnly())
            return;
        const double ours = Median(m_ours) / calls * 1e6, shared = Median(m_yardstick) / calls * 1e6;
        std::printf("%s: ours %.3f us per %s, of which the shared part %.3f us (%.0f %%)\n", m_name.c_str(), ours, per,
                    shared, ours > 0 ? shared / ours * 100 : 0.0);
    }

    // Prints both medians scaled by the unit factor and, when the sides agreed, the ratio,
    // the middle half of the rounds' ratios and the verdict against the goal. False when the
    // sides disagreed, nothing was measured or the ratio is over its goal or undecided: the
    // benchmark must fail. When only agreement is checked, says whether the sides agreed.
    bool Report(const char* unit = "ms", double scale = 1e3) const
    {
        if (m_ours.empty()) {
            std::fprintf(stderr, "%s: nothing measured\n", m_name.c_str());
            return false;
        }
        if (!BenchAgreementOnly())
            std::printf("%s: ours %.3f %s, yardstick %.3f %s (median of %zu paired rounds)\n", m_name.c_str(),
                        Median(m_ours) * scale, unit, Median(m_yardstick) * scale, unit, m_ours.size());
        if (!m_disagreement.empty()) {
            std::fprintf(stderr, "%s: the sides disagree (%s): no ratio\n", m_name.c_str(), m_disagreement.c_str());
            return false;
        }
        if (BenchAgreementOnly()) {
            std::printf("%s: the sides agree over %zu rounds (agreement only: no timing)\n", m_name.c_str(),
                        m_ours.size());
            return true;
        }
        const std::optional<sRatio> ratio = Ratio();
        if (!ratio) {
            std::fprintf(stderr, "%s: the rounds took no time: no ratio\n", m_name.c_str());
            return false;
        }
        std::string judged = "no goal";
        if (m_goal) {
            char goal[64];
            std::snprintf(goal, sizeof goal, "goal %.3g ", *m_goal);
            judged = goal + std::string(VerdictName(ratio->verdict));
        }
        std::printf("ratio %s %.3f spread %.3f-%.3f (%.0f %%) %s\n", m_name.c_str(), ratio->median, ratio->low,
                    ratio->high, (ratio->high - ratio->low) / ratio->median * 100, judged.c_str());
        return ratio->verdict == eBenchVerdict::Met || ratio->verdict == eBenchVerdict::NoGoal;
    }

private:
    struct sRatio
    {
        double median, low, high; // the rounds' ratios: their median and their middle half
        eBenchVerdict verdict;
    };

    std::optional<sRatio> Ratio() const
    {
        if (m_ours.empty())
            return std::nullopt;
        std::vector<double> ratios;
        for (size_t i = 0; i < m_ours.size(); ++i)
            ratios.push_back(m_yardstick[i] > 0 ? m_ours[i] / m_yardstick[i] : 0.0);
        std::sort(ratios.begin(), ratios.end());
        sRatio ratio{Median(ratios), ratios[ratios.size() / 4], ratios[ratios.size() - 1 - ratios.size() / 4],
                     eBenchVerdict::NoGoal};
        if (ratio.median <= 0)
            return std::nullopt;
        if (m_goal)
            ratio.verdict = ratio.high <= *m_goal ? eBenchVerdict::Met
                            : ratio.low > *m_goal ? eBenchVerdict::Over
                                                  : eBenchVerdict::Undecided;
        return ratio;
    }

    std::string m_name;
    std::optional<double> m_goal;
    std::vector<double> m_ours, m_yardstick;
    BenchResult m_result;
    std::string m_disagreement;
};

// Rounds of `frames` frames a side, the sides alternating as the comparison orders them;
// each frame is told its number in the round, which its result must depend on (a picture
// cleared to a colour of that frame), and a side's result digests every frame's, so that one
// that answers a frame with an earlier frame's work does not agree; none when a frame gave none.
inline void RunFrameRounds(cBenchComparison& comparison, int rounds, int frames,
                           const std::function<BenchResult(bool ours, int frame)>& frame)
{
    auto side = [&](bool ours) -> BenchResult {
        uint64_t digest = kBenchDigestStart;
        for (int i = 0; i < frames; ++i) {
            const BenchResult result = frame(ours, i);
            if (!result)
                return std::nullopt;
            digest = BenchDigest(digest, *result);
        }
        return digest;
    };
    while (comparison.WantsRound(rounds))
        comparison.Round([&] { return side(true); }, [&] { return side(false); });
}
