// The log keeps the last five files "<short name>_<n>.txt" of a folder: 0 the oldest, 4 the
// newest. Choosing the name of a new file makes room by dropping the oldest ones and
// moving the others down, so that at most five remain once the new file is created.
#pragma once

#include <string>

// Works in the folder (empty: the current one); returns the name for the new file.
std::string RotateLogFiles(const std::string& folder, const std::string& shortName);
