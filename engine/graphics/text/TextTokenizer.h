// Cuts a text into the pieces that multi-line layout distributes over lines: each
// CR or LF alone is a line break, a run of tabs and blanks is one blank, any other
// run is a word.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct sTextToken
{
    bool lineBreak = false;
    bool blank = false;
    uint32_t start = 0;
    uint32_t count = 0;

    bool operator==(const sTextToken& other) const = default;
};

// Replaces the tokens; the text ends at its first 0 unit.
void TokenizeText(std::u16string_view text, std::vector<sTextToken>& tokens);
