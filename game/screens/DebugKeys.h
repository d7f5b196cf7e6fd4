// The keys that help while the game is made: the statistics overlay, money and research
// points. Each acts once per press, only while the profile manager's cheat flag is on.
#pragma once

#include <cstdint>

class cPlayerProgress;
struct sInputRecord;

struct sDebugKeys
{
    static constexpr uint8_t kStatistics = 0x3B;     // F1
    static constexpr uint8_t kResearchPoints = 0x41; // F7
    static constexpr uint8_t kWealth = 0x43;         // F9
    static constexpr int32_t kWealthAdded = 1'000'000;
    static constexpr int32_t kResearchPointsAdded = 100;
};

// F1 toggles the overlay flag; F9 and F7 add to the record, never past the 32-bit limit,
// and do nothing without a record.
void ApplyDebugKeys(const sInputRecord& keys, bool& showStatistics, cPlayerProgress* record);
