/*
 * Matches names against patterns in one loop that remembers only the last star, with a second
 * attempt for a final ".*".
 */
#include "core/Wildcard.h"

namespace {

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Matches(const std::string& pattern, const std::string& name)
{
    size_t p = 0;
    size_t n = 0;
    size_t starPattern = std::string::npos;
    size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starPattern = p++;
            starName = n;
        } else if (starPattern != std::string::npos) {
            // Let the last star take one more character and try again.
            p = starPattern + 1;
            // For "*ab" and "aab" the first try fails at the second 'a'; the star then takes one
            // character and "ab" matches the rest.
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool MatchesWildcard(const std::string& pattern, const std::string& name)
{
    if (Matches(pattern, name))
        return true;
    const size_t length = pattern.size();
    // "readme.*" fails on "readme" for want of a dot, so "readme" alone is tried.
    if (length >= 2 && pattern.compare(length - 2, 2, ".*") == 0 && name.find('.') == std::string::npos)
        return Matches(pattern.substr(0, length - 2), name);
    return false;
}
