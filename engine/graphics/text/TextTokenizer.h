// Cuts a text into the pieces that multi-line layout distributes over lines: each
// CR or LF alone is a line break, a run of tabs and blanks is one blank, any other
// run is a word. The text ends at its first 0 unit.
#pragma once

#include <cstdint>
#include <string_view>

struct sTextToken
{
    bool lineBreak = false;
    bool blank = false;
    uint32_t start = 0;
    uint32_t count = 0;

    bool operator==(const sTextToken& other) const = default;
};

// Reads the tokens one at a time, so that layout keeps no list of them.
class cTextTokenizer
{
public:
    explicit cTextTokenizer(std::u16string_view text) : m_text(text) {}

    // The next token; false at the end of the text.
    bool Next(sTextToken& token)
    {
        const uint32_t start = m_next;
        if (start >= m_text.size() || m_text[start] == 0)
            return false;
        const char16_t first = m_text[start];
        token.lineBreak = IsLineBreak(first);
        token.blank = IsBlank(first);
        uint32_t i = start + 1;
        if (token.blank) {
            while (i < m_text.size() && IsBlank(m_text[i]))
                ++i;
        } else if (!token.lineBreak) {
            while (i < m_text.size() && IsWordUnit(m_text[i]))
                ++i;
        }
        token.start = start;
        token.count = i - start;
        m_next = i;
        return true;
    }

private:
    static bool IsLineBreak(char16_t c) { return c == 10 || c == 13; }
    static bool IsBlank(char16_t c) { return c == 9 || c == 32; }
    static bool IsWordUnit(char16_t c) { return c > 32 || (c != 0 && c != 9 && c != 10 && c != 13 && c != 32); }

    std::u16string_view m_text;
    uint32_t m_next = 0;
};
