// Replacing every occurrence of a pattern in a text.
#pragma once

#include <string>
#include <string_view>

// Replaces every occurrence of the pattern in place, searching on behind each inserted
// replacement, so that a replacement holding the pattern is not replaced again. An
// empty pattern changes nothing.
void ReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement);
