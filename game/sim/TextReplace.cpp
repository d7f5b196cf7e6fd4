#include "sim/TextReplace.h"

void ReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement)
{
    // An empty pattern would match at every position for ever.
    if (pattern.empty())
        return;
    for (size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at)) {
        text.replace(at, pattern.size(), replacement);
        at += replacement.size();
    }
}
