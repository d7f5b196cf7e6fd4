/*
 * Converts written line breaks in phrases to line feeds by successive literal replacements.
 */
#include "text/PhraseText.h"

namespace {

// Left to right; replaced text is not scanned again.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    // The searched text must not be empty: an empty match would never move start forward.
    std::string result;
    result.reserve(text.size());
    size_t start = 0;
    for (size_t found = text.find(from); found != std::string_view::npos; found = text.find(from, start)) {
        result.append(text.substr(start, found - start));
        result.append(to);
        start = found + from.size();
    }
    result.append(text.substr(start));
    return result;
}

} // namespace

std::string ExpandLineBreaks(std::string_view text)
{
    return ReplaceAll(text, "\\n", "\n");
}

std::string DecodeTextsPhrase(std::string_view text)
{
    const std::string lines = ExpandLineBreaks(text);
    // Joining the pair first yields one line feed without a leftover carriage-return entity; a
    // lone one stays as text.
    const std::string joined = ReplaceAll(lines, "&#xD;&#xA;", "&#xA;");
    return ReplaceAll(joined, "&#xA;", "\n");
}
