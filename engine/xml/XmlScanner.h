// Reads the characters and tokens of the XML dialect from a parser's copy of its input.
// Everything is inline so that the parser's loop keeps the position and the current
// character in registers.
//
// The scanning loops run without bounds checks: the copy ends with a double quote that is
// not part of the input, which stops every one of them (it is a delimiter, ends a quoted
// value and is not blank); each loop then tells the end apart by its position.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

class cXmlScanner
{
public:
    static constexpr char kStop = '"';

    // The text must be followed by the stop character.
    cXmlScanner(const char* text, size_t size) : m_data(text), m_size(size) {}

    std::string_view Token() const { return m_token; }
    bool TokenIs(char c) const { return m_token.size() == 1 && m_token[0] == c; }
    // Whether the last quoted value holds an "&" and so may need decoding.
    bool QuotedHasEntity() const { return m_hasEntity; }

    // While the current character is blank, reads the next one (stops at the end).
    void SkipSpace()
    {
        if (!IsBlank(m_char) || m_pos == m_size)
            return;
        size_t pos = m_pos;
        while (IsBlank(m_data[pos]))
            ++pos;
        if (pos == m_size) {
            m_char = m_data[pos - 1];
            m_pos = pos;
            return;
        }
        m_char = m_data[pos];
        m_pos = pos + 1;
    }

    // Skips blanks; a delimiter is a token of its own, anything else runs up to the next
    // delimiter. False once the input is used up: such a token is not to be processed.
    bool ReadToken()
    {
        SkipSpace();
        if (m_pos == m_size) {
            // The token is the current character: 0 or the last byte of the input.
            m_token = m_char ? std::string_view(m_data + m_size - 1, 1) : std::string_view("", 1);
            return false;
        }
        const size_t start = m_pos - 1;
        if (IsDelimiter(m_char)) {
            m_token = std::string_view(m_data + start, 1);
            m_char = m_data[m_pos++];
            return m_pos < m_size;
        }
        size_t end = m_pos;
        while (!IsDelimiter(m_data[end]))
            ++end;
        m_token = std::string_view(m_data + start, end - start);
        if (end == m_size) {
            m_pos = m_size;
            m_char = m_data[m_size - 1];
            return false;
        }
        m_char = m_data[end];
        m_pos = end + 1;
        return m_pos < m_size;
    }

    // Skips blanks, reads on to a double quote and returns everything up to the next one,
    // unchanged. The current character becomes 0 (a blank), so the next token starts afresh.
    std::string_view ReadQuoted()
    {
        SkipSpace();
        m_hasEntity = false;
        if (m_char != '"') {
            const void* quote = std::memchr(m_data + m_pos, '"', m_size - m_pos);
            if (!quote) {
                m_pos = m_size;
                m_char = 0;
                return {};
            }
            m_pos = static_cast<size_t>(static_cast<const char*>(quote) - m_data) + 1;
        }
        // Values are short: a plain loop beats a library search, and it notes entities on the way.
        size_t end = m_pos;
        for (;;) {
            while (!(ClassOf(m_data[end]) & kQuoteStop))
                ++end;
            if (end == m_size || m_data[end] == '"')
                break;
            m_hasEntity = true;
            ++end;
        }
        const std::string_view value(m_data + m_pos, end - m_pos);
        m_pos = end < m_size ? end + 1 : m_size;
        m_char = 0;
        return value;
    }

    // Skips blanks; the text up to the next "<" (or the end), without leading and trailing
    // control characters and spaces.
    std::string_view ReadText()
    {
        SkipSpace();
        if (m_pos == 0 || m_char == '<')
            return {};
        const size_t start = m_pos - 1;
        const void* open = std::memchr(m_data + m_pos, '<', m_size - m_pos);
        const size_t end = open ? static_cast<size_t>(static_cast<const char*>(open) - m_data) : m_size;
        if (open) {
            m_pos = end + 1;
            m_char = '<';
        } else {
            m_pos = m_size;
            m_char = m_data[m_size - 1];
        }
        return TrimControls(std::string_view(m_data + start, end - start));
    }

    // Reads on past the next two dashes in a row; only dashes after the current token count.
    void SkipComment()
    {
        const std::string_view rest(m_data + m_pos, m_size - m_pos);
        const size_t dashes = rest.find("--");
        if (dashes == std::string_view::npos) {
            m_pos = m_size;
            if (m_size)
                m_char = m_data[m_size - 1];
            return;
        }
        m_pos += dashes + 2;
        m_char = '-';
    }

    // Drops tokens up to and including the next ">".
    void SkipPastTagEnd()
    {
        while (ReadToken() && !TokenIs('>')) {
        }
    }

private:
    static constexpr uint8_t kBlank = 1;
    static constexpr uint8_t kDelimiter = 2;
    static constexpr uint8_t kQuoteStop = 4;

    // Line feed and carriage return are blanks but not delimiters: a name directly followed
    // by a line break keeps it.
    static constexpr std::array<uint8_t, 256> kClasses = [] {
        std::array<uint8_t, 256> classes{};
        for (unsigned char c : {'\0', '\t', '\n', '\r', ' '})
            classes[c] |= kBlank;
        for (unsigned char c : {'<', '>', '=', '/', '"', ' ', '\t'})
            classes[c] |= kDelimiter;
        for (unsigned char c : {'"', '&'})
            classes[c] |= kQuoteStop;
        return classes;
    }();

    static uint8_t ClassOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }
    static bool IsBlank(char c) { return ClassOf(c) & kBlank; }
    static bool IsDelimiter(char c) { return ClassOf(c) & kDelimiter; }

    // Only control characters and the space: bytes of multi-byte UTF-8 characters stay.
    static std::string_view TrimControls(std::string_view text)
    {
        while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32)
            text.remove_prefix(1);
        while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32)
            text.remove_suffix(1);
        return text;
    }

    const char* m_data;
    size_t m_size;
    // Bytes consumed so far; the current character is the last of them (or a 0 not in the data).
    size_t m_pos = 0;
    char m_char = 0;
    std::string_view m_token;
    bool m_hasEntity = false;
};
