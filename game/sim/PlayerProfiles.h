// The profile manager as the game runs it: every profile a progress record, the product
// counters in the profile list, the debug keys live. A first start has no profile: the
// main menu asks for a name.
#pragma once

// Reads the profile list; its current profile, when it names one, becomes current. The
// manager's notices wait for the screens (ProfileNotices.h).
void StartPlayerProfiles();
// The current profile, then the profile list; false when either could not be written.
bool SavePlayerProfiles();
