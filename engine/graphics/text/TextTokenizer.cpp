/*
 * Cuts a whole text into a list of tokens that follow each other without gaps up to the first 0
 * unit, leaving their widths 0.
 */
#include "graphics/text/TextTokenizer.h"

#include <algorithm>

namespace {

bool IsLineBreak(char16_t c)
{
    return c == 10 || c == 13;
}

bool IsBlank(char16_t c)
{
    return c == 9 || c == 32;
}

} // namespace

void TokenizeText(std::u16string_view text, std::vector<sTextToken>& tokens)
{
    tokens.clear();
    const uint32_t length = uint32_t(std::min(text.find(u'\0'), text.size()));
    uint32_t i = 0;
    // Each pass takes at least one unit. "ab", two blanks, "c", CR and LF give counts 2, 2, 1, 1
    // and 1.
    while (i < length) {
        sTextToken token;
        token.start = i;
        const char16_t c = text[i];
        if (IsLineBreak(c)) {
            token.lineBreak = true;
            ++i;
        } else if (IsBlank(c)) {
            token.blank = true;
            while (i < length && IsBlank(text[i]))
                ++i;
        } else {
            while (i < length && !IsBlank(text[i]) && !IsLineBreak(text[i]))
                ++i;
        }
        token.count = i - token.start;
        tokens.push_back(token);
    }
}
