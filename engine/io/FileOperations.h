// Creating folders, deleting and moving files, and the per-user data folder.
#pragma once

#include <string>

// Creates the folder and any missing parents; false only when the folder itself could
// not be created. An empty path or an existing folder gives true.
bool CreateFolder(const std::string& path);
// Deletes a file; the result is not reported.
void RemoveFile(const std::string& path);
// Moves the file over the target, replacing it; a missing source leaves both names alone.
void MoveFileTo(const std::string& from, const std::string& to);
// The user's application-data folder, created when missing.
std::string GetAppDataFolder();
