// Trimming without a copy, for readers that keep views into text they do not own.
#pragma once

#include <cstdint>
#include <string_view>

// The text without the bytes whose signed value is 32 or less at either end (blanks and
// control characters, and with them every byte of a multi-byte UTF-8 sequence there).
inline std::string_view TrimmedView(std::string_view text)
{
    const auto blank = [](char c) { return static_cast<int8_t>(c) <= 32; };
    size_t begin = 0;
    while (begin < text.size() && blank(text[begin]))
        ++begin;
    size_t end = text.size();
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}
