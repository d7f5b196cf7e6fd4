// File-name patterns as the original file system matched them: "*" any run of characters,
// "?" one character, letters in any case, and a final ".*" also matching names without a
// dot (so "*.*" matches every name).
#pragma once

#include <string>

bool MatchesWildcard(const std::string& pattern, const std::string& name);
