// The debug keys and the research clock on a record of their own.
#include "screens/DebugKeys.h"
#include "screens/ResearchClock.h"

#include "sim/PlayerProgress.h"
#include "support/LogCapture.h"

#include "input/InputRecord.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Feeds hand-built keyboard frames to ApplyDebugKeys and time steps to AdvanceResearch, then reads
// the outcome straight from a local cPlayerProgress. The key tests tell a press from a held key by
// the previous frame's state. Records carry over between the steps of a test, so later
// expectations rest on what earlier calls left behind.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// A frame of the keyboard: the keys down now and those down the frame before.
sInputRecord Keys(std::initializer_list<uint8_t> down, std::initializer_list<uint8_t> downBefore = {})
{
    sInputRecord keys;
    for (uint8_t key : down)
        keys.current[key] = 0x80;
    // A key in both lists reads as held; one in the first list alone reads as just pressed.
    for (uint8_t key : downBefore)
        keys.previous[key] = 0x80;
    return keys;
}

TEST(DebugKeysTest, EachKeyActsOnItsPressOnlyAndTheCountersSaturate)
{
    cPlayerProgress record;
    bool overlay = false;
    ApplyDebugKeys(Keys({sDebugKeys::kStatistics, sDebugKeys::kWealth, sDebugKeys::kResearchPoints}), overlay, &record);
    EXPECT_TRUE(overlay);
    EXPECT_EQ(record.wealth, 1'000'000);
    EXPECT_EQ(record.researchPoints, 100);

    // Held down: nothing more.
    const sInputRecord held = Keys({sDebugKeys::kStatistics, sDebugKeys::kWealth, sDebugKeys::kResearchPoints},
                                   {sDebugKeys::kStatistics, sDebugKeys::kWealth, sDebugKeys::kResearchPoints});
    // Three frames, an odd number: a toggle repeated on each would end at false, whereas two would
    // restore true and hide the mistake.
    for (int frame = 0; frame < 3; ++frame)
        ApplyDebugKeys(held, overlay, &record);
    EXPECT_TRUE(overlay);
    EXPECT_EQ(record.wealth, 1'000'000);
    EXPECT_EQ(record.researchPoints, 100);

    // Only 5 below the limit, less than either step (1,000,000 and 100), so a plain addition would
    // overflow.
    record.wealth = kMax - 5;
    record.researchPoints = kMax - 5;
    ApplyDebugKeys(Keys({sDebugKeys::kWealth, sDebugKeys::kResearchPoints}), overlay, &record);
    EXPECT_EQ(record.wealth, kMax);
    EXPECT_EQ(record.researchPoints, kMax);
}

TEST(DebugKeysTest, WithoutARecordOnlyTheOverlayToggles)
{
    bool overlay = true;
    ApplyDebugKeys(Keys({sDebugKeys::kStatistics, sDebugKeys::kWealth, sDebugKeys::kResearchPoints}), overlay, nullptr);
    EXPECT_FALSE(overlay);
}

TEST(ResearchClockTest, ResearchEndsExactlyAtItsTimeAndAVanishedOneStopsWithoutUnlocking)
{
    std::map<std::string, ResearchConfig> researches;
    researches["hotel_2"].time = 10.0f;
    cPlayerProgress record;
    record.researchActive = true;
    record.currentResearch = "hotel_2";
    record.unlockFlags["hotel_2"] = false;
    // 9.5 and 0.5 are exact in binary, so their sum meets 10.0 without rounding.
    EXPECT_FALSE(AdvanceResearch(record, researches, 9.5f));
    EXPECT_TRUE(record.researchActive);
    EXPECT_TRUE(AdvanceResearch(record, researches, 0.5f)); // 10.0 exactly
    EXPECT_FALSE(record.researchActive);
    EXPECT_TRUE(record.unlockFlags["hotel_2"]);
    // Stopped: the clock stands.
    EXPECT_FALSE(AdvanceResearch(record, researches, 1.0f));
    EXPECT_FLOAT_EQ(record.researchElapsed, 10.0f);

    cLogCapture log;
    record.researchActive = true;
    record.currentResearch = "pier_3";
    record.unlockFlags["pier_3"] = false;
    // The step far exceeds 10.0, so the false result comes from the absent entry, not from time
    // still to run.
    EXPECT_FALSE(AdvanceResearch(record, researches, 100.0f));
    EXPECT_FALSE(record.researchActive);
    EXPECT_FALSE(record.unlockFlags["pier_3"]);
    EXPECT_EQ(log.Count("\"pier_3\" is not in the catalogue"), 1);
}

} // namespace
