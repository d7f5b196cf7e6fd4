/*
 * Reads the current progress record's unlock flags and adds locked entries for researches it
 * lacks.
 */
#include "sim/UnlockFlags.h"

#include "sim/PlayerProgress.h"

bool IsUnlocked(const std::string& name)
{
    const cPlayerProgress* record = cPlayerProgress::Current();
    if (!record)
        return true;
    const auto found = record->unlockFlags.find(name);
    return found == record->unlockFlags.end() || found->second;
}

void LockUnlistedResearches(cPlayerProgress& record, const std::map<std::string, ResearchConfig>& researches)
{
    // try_emplace leaves an existing entry alone, so a flag already true stays true.
    for (const auto& [name, research] : researches)
        record.unlockFlags.try_emplace(name, false);
}
