/*
 * Applies the debug key presses of one input record to the overlay flag and the player's record.
 */
#include "screens/DebugKeys.h"

#include "sim/PlayerProgress.h"
#include "sim/SaturatedSum.h"

#include "input/InputRecord.h"

void ApplyDebugKeys(const sInputRecord& keys, bool& showStatistics, cPlayerProgress* record)
{
    if (keys.WasPressed(sDebugKeys::kStatistics))
        showStatistics = !showStatistics;
    // Checked after the overlay key, which therefore works without a record.
    if (!record)
        return;
    // A wealth of 2,147,000,000 ends at 2,147,483,647 instead of wrapping to a negative number.
    if (keys.WasPressed(sDebugKeys::kWealth))
        record->wealth = SaturatedSum(record->wealth, sDebugKeys::kWealthAdded);
    if (keys.WasPressed(sDebugKeys::kResearchPoints))
        record->researchPoints = SaturatedSum(record->researchPoints, sDebugKeys::kResearchPointsAdded);
}
