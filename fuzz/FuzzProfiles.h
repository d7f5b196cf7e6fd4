// The profile manager as the profile targets and the seed writer use it: the test kit's
// profile class and global data, a test save block per profile, the game's global block 0
// (the rated state), a per-user folder of its own.
#pragma once

#include "profile/ProfileTestKit.h"

#include <cstddef>
#include <cstdint>
#include <string>

class cProfileManager;

// Loads the configuration (short name "fz") and starts the manager with the test kit's
// classes; again after a Shutdown.
cProfileManager* StartFuzzProfiles();
cTestGlobalData& FuzzGlobalData();
// Starts the manager from a legacy profile list (no names), as after an update from the
// old format: profile files that are not wrapped are then read in the legacy form.
// Aborts with a message when the list is not taken as legacy.
cProfileManager* StartFuzzProfilesFromLegacyList();

// The bytes as they are, and wrapped with a sound length and checksum: most mutations of
// a wrapped file only break its checksum, and the payload's own reader is never reached.
void ForEachProfileFileForm(const uint8_t* data, size_t size, void (*use)(const uint8_t*, size_t));
