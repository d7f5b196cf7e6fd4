// The profile manager as the game runs it: every profile a progress record, the product
// counters in the profile list. Until the profile screens exist the game plays as the
// profile "Player", made on the first start.
#pragma once

#include "core/TextConversion.h"

inline const WideString kDefaultProfileName = u"Player";

// Reads the profile list and makes a profile current: the listed one, else "Player".
void StartPlayerProfiles();
// The current profile, then the profile list.
void SavePlayerProfiles();
