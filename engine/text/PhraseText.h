// Phrase attribute text as the text files write it: "\n" (a backslash and the letter n)
// stands for a line break.
#pragma once

#include <string>
#include <string_view>

// Every backslash-n pair becomes a line feed.
std::string ExpandLineBreaks(std::string_view text);
// The line-break pairs first, then "&#xD;&#xA;" to "&#xA;", then "&#xA;" to a line feed:
// the form of the "texts" files, whose editors leave line-break entities in attributes.
std::string DecodeTextsPhrase(std::string_view text);
