// Replacing a settings or profile file so that a crash or a full disk at any moment
// leaves either the old file or the new one whole: the bytes go to a temporary file in
// the target's folder, are flushed to the disk, and the temporary file is renamed over
// the target.
#pragma once

#include <cstddef>
#include <string>

// The path of the name in the folder of the target.
std::string SiblingPath(const std::string& target, const std::string& name);

// False, with the target untouched, when the temporary file could not be written or
// renamed; the failure is logged.
bool SaveFileSafely(const std::string& target, const std::string& tempName, const void* data, size_t size);

// Called after the temporary file is flushed and before the rename; false stops the save
// there, as a crash at that moment would. Tests use it to stand in for the crash.
using SafeSaveCheckpoint = bool (*)(const std::string& tempPath);
void SetSafeSaveCheckpoint(SafeSaveCheckpoint checkpoint);
