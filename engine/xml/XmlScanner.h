// Reads the characters and tokens of the XML dialect from a parser's copy of its input.
// Everything is inline so that the parser's loop keeps the position in registers.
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
    // The line (from 1) on which the current token starts.
    size_t TokenLine() const
    {
        const size_t end = m_token.data() ? static_cast<size_t>(m_token.data() - m_data) : m_pos;
        size_t line = 1;
        for (size_t i = 0; i < end; ++i)
            line += m_data[i] == '\n';
        return line;
    }

    // Skips blanks; a sign is a token of its own, anything else runs up to the next sign or
    // blank. False (with an empty token) once nothing but blanks is left.
    bool ReadToken()
    {
        SkipSpace();
        const size_t start = m_pos;
        if (start == m_size) {
            m_token = std::string_view(m_data + start, 0);
            return false;
        }
        size_t end = start + 1;
        if (!IsDelimiter(m_data[start])) {
            while (!IsDelimiter(m_data[end]))
                ++end;
        }
        m_token = std::string_view(m_data + start, end - start);
        m_pos = end;
        return true;
    }

    // Skips blanks and reads a value in double or single quotes, unchanged, up to the
    // matching quote (or the end). False, with the position at what was found instead, when
    // something other than a quote comes; at the end of the input the value is empty.
    bool ReadQuoted(std::string_view& value)
    {
        SkipSpace();
        m_hasEntity = false;
        value = {};
        if (m_pos == m_size)
            return true;
        const char quote = m_data[m_pos];
        if (quote != '"' && quote != '\'') {
            m_token = std::string_view(m_data + m_pos, 1);
            return false;
        }
        // Values are short: a plain loop beats a library search, and it notes entities on the way.
        const size_t start = m_pos + 1;
        size_t end = start;
        for (;;) {
            while (!(ClassOf(m_data[end]) & kQuoteStop))
                ++end;
            if (end == m_size || m_data[end] == quote)
                break;
            m_hasEntity |= m_data[end] == '&';
            ++end;
        }
        value = std::string_view(m_data + start, end - start);
        m_pos = end < m_size ? end + 1 : m_size;
        return true;
    }

    // The text up to the next "<" (or the end), untrimmed; the "<" stays unread.
    std::string_view ReadTextPiece()
    {
        const size_t start = m_pos;
        const void* open = std::memchr(m_data + start, '<', m_size - start);
        const size_t end = open ? static_cast<size_t>(static_cast<const char*>(open) - m_data) : m_size;
        m_pos = end;
        return std::string_view(m_data + start, end - start);
    }

    // When a comment opens at the position, reads on past its first "-->" (or to the end).
    bool SkipCommentHere()
    {
        if (std::string_view(m_data + m_pos, m_size - m_pos).substr(0, 4) != "<!--")
            return false;
        const size_t end = std::string_view(m_data, m_size).find("-->", m_pos + 4);
        m_pos = end == std::string_view::npos ? m_size : end + 3;
        return true;
    }

    // Steps over a UTF-8 byte-order mark at the very start of the input.
    void SkipByteOrderMark()
    {
        if (m_pos == 0 && std::string_view(m_data, m_size).starts_with("\xEF\xBB\xBF"))
            m_pos = 3;
    }

    // Without leading and trailing control characters and spaces; bytes of multi-byte
    // UTF-8 characters stay.
    static std::string_view TrimControls(std::string_view text)
    {
        while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32)
            text.remove_prefix(1);
        while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32)
            text.remove_suffix(1);
        return text;
    }

    // Reads on past the first "-->" that follows the "<!--" whose "!--" starts the current
    // token (or to the end when there is none).
    void SkipComment()
    {
        const size_t body = static_cast<size_t>(m_token.data() - m_data) + 3;
        const size_t end = std::string_view(m_data, m_size).find("-->", body);
        m_pos = end == std::string_view::npos ? m_size : end + 3;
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

    // Every blank ends a name, as do the signs of the markup.
    static constexpr std::array<uint8_t, 256> kClasses = [] {
        std::array<uint8_t, 256> classes{};
        for (unsigned char c : {'\0', '\t', '\n', '\r', ' '})
            classes[c] |= kBlank | kDelimiter;
        for (unsigned char c : {'<', '>', '=', '/', '"'})
            classes[c] |= kDelimiter;
        for (unsigned char c : {'"', '\'', '&'})
            classes[c] |= kQuoteStop;
        return classes;
    }();

    static uint8_t ClassOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }
    static bool IsBlank(char c) { return ClassOf(c) & kBlank; }
    static bool IsDelimiter(char c) { return ClassOf(c) & kDelimiter; }

    void SkipSpace()
    {
        while (IsBlank(m_data[m_pos]))
            ++m_pos;
    }

    const char* m_data;
    size_t m_size;
    // The next byte to read.
    size_t m_pos = 0;
    std::string_view m_token;
    bool m_hasEntity = false;
};
