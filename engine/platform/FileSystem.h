// The few file-system facts the program's start needs; paths use "/" here.
#pragma once

#include <string>
#include <vector>

// Engine paths may use "\" as separator; the platform wants "/".
std::string ToNativePath(const std::string& path);

bool EntryExists(const std::string& path);           // a file or a folder
std::string GetWorkingDirectory();
bool SetWorkingDirectory(const std::string& path);
std::string GetExecutableFolder();                   // without a trailing separator
bool CreateFolders(const std::string& path);         // every missing level
bool ReadWholeFile(const std::string& path, std::vector<char>& bytes);
// $XDG_DATA_HOME, or ~/.local/share: the root of per-user application data.
std::string GetUserDataRoot();
