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
    // A word's units' widths summed from the left; 0 for breaks and blanks.
    float width = 0.0f;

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
        return Next(token, [](char16_t) { return 0.0f; });
    }

    // The same, measuring each word with unitWidth(unit) while reading it.
    template <typename UnitWidth>
    bool Next(sTextToken& token, const UnitWidth& unitWidth)
    {
        const uint32_t start = m_next;
        if (start >= m_text.size() || m_text[start] == 0)
            return false;
        const char16_t first = m_text[start];
        token.lineBreak = IsLineBreak(first);
        token.blank = IsBlank(first);
        token.width = 0.0f;
        uint32_t i = start + 1;
        if (token.blank) {
            while (i < m_text.size() && IsBlank(m_text[i]))
                ++i;
        } else if (!token.lineBreak) {
            float width = unitWidth(first);
            while (i < m_text.size() && IsWordUnit(m_text[i]))
                width += unitWidth(m_text[i++]);
            token.width = width;
        }
        token.start = start;
        token.count = i - start;
        m_next = i;
        return true;
    }

    static bool IsBlank(char16_t c) { return c == 9 || c == 32; }

private:
    static bool IsLineBreak(char16_t c) { return c == 10 || c == 13; }
    static bool IsWordUnit(char16_t c) { return c > 32 || (c != 0 && c != 9 && c != 10 && c != 13 && c != 32); }

    std::u16string_view m_text;
    uint32_t m_next = 0;
};
