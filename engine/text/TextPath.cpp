/*
 * Cuts a path from its right end into views of the caller's characters, which must outlive the
 * returned parts.
 */
#include "text/TextPath.h"

namespace {

constexpr std::string_view kDefaultPart = "default";
constexpr std::string_view kSeparators = "/\\";

} // namespace

sTextPath SplitTextPath(std::string_view path)
{
    sTextPath parts{kDefaultPart, kDefaultPart, path};
    const size_t nameSeparator = path.find_last_of(kSeparators);
    if (nameSeparator == std::string_view::npos)
        return parts;
    parts.name = path.substr(nameSeparator + 1);
    const std::string_view rest = path.substr(0, nameSeparator);
    const size_t sectionSeparator = rest.find_last_of(kSeparators);
    if (sectionSeparator == std::string_view::npos) {
        // A leading separator gives an empty section, not "default": "/x" has section "" and name
        // "x".
        parts.section = rest;
        return parts;
    }
    // For example, "a/b/c/d" gives name "d", section "c" and chapter "a/b".
    parts.section = rest.substr(sectionSeparator + 1);
    parts.chapter = rest.substr(0, sectionSeparator);
    return parts;
}
