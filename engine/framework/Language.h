// The language chosen with "-lang" at the entry.
#pragma once

#include <string>

void SetLanguage(const std::string& language);
// The chosen language when a file or folder "localization.<language>" exists in the
// working directory; "en" otherwise.
std::string GetLanguage();
