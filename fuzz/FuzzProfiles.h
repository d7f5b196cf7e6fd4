// The profile manager as the profile targets and the seed writer use it: the game's own
// progress record as the profile class, its product counters as the global data and its
// global block 0 (the rated state), in a per-user folder of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class cProfileManager;

// Loads the configuration (short name "fz") and starts the manager with the game's
// classes; again after a Shutdown.
cProfileManager* StartFuzzProfiles();
// Starts the manager from a legacy profile list (no names), as after an update from the
// old format: profile files that are not wrapped are then read in the legacy form.
// Aborts with a message when the list is not taken as legacy.
cProfileManager* StartFuzzProfilesFromLegacyList();

// Writes a profile file the manager reads after removing the copies of it that earlier
// inputs left aside ("<path>.damaged", ".damaged.1", ...): each input starts from none.
bool WriteFuzzProfileFile(const std::string& path, const uint8_t* data, size_t size);

// The bytes as they are, and wrapped with a sound length and checksum: most mutations of
// a wrapped file only break its checksum, and the payload's own reader is never reached.
void ForEachProfileFileForm(const uint8_t* data, size_t size, void (*use)(const uint8_t*, size_t));
