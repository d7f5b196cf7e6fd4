// What the current player has unlocked, asked by the catalogue and the screens.
#pragma once

#include "sim/BuildingConfig.h"

#include <map>
#include <string>

class cPlayerProgress;

// The current progress record's flag for the name; true when the name is not listed there
// or no record is current (a name nobody locked is open).
bool IsUnlocked(const std::string& name);

// Lists every research the record does not list yet as locked, so a research added to the
// catalogue after the record was saved is never had for free; listed flags keep their values.
void LockUnlistedResearches(cPlayerProgress& record, const std::map<std::string, ResearchConfig>& researches);
