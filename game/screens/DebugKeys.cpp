#include "screens/DebugKeys.h"

#include "sim/PlayerProgress.h"

#include "input/InputRecord.h"

#include <limits>

int32_t SaturatingAdd(int32_t value, int32_t amount)
{
    const int64_t sum = int64_t(value) + amount;
    if (sum > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(sum);
}

void ApplyDebugKeys(const sInputRecord& keys, bool& showStatistics, cPlayerProgress* record)
{
    if (keys.WasPressed(sDebugKeys::kStatistics))
        showStatistics = !showStatistics;
    if (!record)
        return;
    if (keys.WasPressed(sDebugKeys::kWealth))
        record->wealth = SaturatingAdd(record->wealth, sDebugKeys::kWealthAdded);
    if (keys.WasPressed(sDebugKeys::kResearchPoints))
        record->researchPoints = SaturatingAdd(record->researchPoints, sDebugKeys::kResearchPointsAdded);
}
