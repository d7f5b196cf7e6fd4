// The research the player runs between levels: its clock and its end.
#pragma once

#include "sim/BuildingConfig.h"

#include <map>
#include <string>

class cPlayerProgress;

// Advances the record's running research by dt. At or past the research's time it stops
// and unlocks its name; true then. A research the records no longer hold stops, unlocks
// nothing and is logged: left running it would hold the lab for good.
bool AdvanceResearch(cPlayerProgress& record, const std::map<std::string, ResearchConfig>& researches, float dt);
