/*
 * Moves a running research forward and reports true on the one call that completes it, after which
 * the cleared active flag makes further calls return false.
 */
#include "screens/ResearchClock.h"

#include "sim/PlayerProgress.h"

#include "core/Logger.h"

bool AdvanceResearch(cPlayerProgress& record, const std::map<std::string, ResearchConfig>& researches, float dt)
{
    if (!record.researchActive)
        return false;
    record.researchElapsed += dt;
    const auto found = researches.find(record.currentResearch);
    if (found == researches.end()) {
        LOG_ERROR("The research \"%s\" is not in the catalogue: it stops and unlocks nothing",
                  record.currentResearch.c_str());
        record.researchActive = false;
        return false;
    }
    // Reaching the time exactly is enough: for a time of 60, an elapsed 59.5 plus a dt of 0.5
    // completes it.
    if (record.researchElapsed < found->second.time)
        return false;
    record.researchActive = false;
    record.unlockFlags[record.currentResearch] = true;
    return true;
}
