// What the current player has unlocked, asked by the catalogue and the screens.
#pragma once

#include <string>

// The current progress record's flag for the name; true when the name is not listed there
// or no record is current (a name nobody locked is open).
bool IsUnlocked(const std::string& name);
