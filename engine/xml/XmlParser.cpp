#include "xml/XmlParser.h"

#include "xml/XmlArena.h"
#include "xml/XmlEscape.h"
#include "xml/XmlNode.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint8_t kBlank = 1;
constexpr uint8_t kDelimiter = 2;
constexpr uint8_t kQuoteStop = 4;

// Line feed and carriage return are blanks but not delimiters: a name directly followed by
// a line break keeps it.
constexpr std::array<uint8_t, 256> kClasses = [] {
    std::array<uint8_t, 256> classes{};
    for (unsigned char c : {'\0', '\t', '\n', '\r', ' '})
        classes[c] |= kBlank;
    for (unsigned char c : {'<', '>', '=', '/', '"', ' ', '\t'})
        classes[c] |= kDelimiter;
    for (unsigned char c : {'"', '&'})
        classes[c] |= kQuoteStop;
    return classes;
}();

bool IsBlank(char c)
{
    return kClasses[static_cast<unsigned char>(c)] & kBlank;
}

bool IsDelimiter(char c)
{
    return kClasses[static_cast<unsigned char>(c)] & kDelimiter;
}

// Only control characters and the space: bytes of multi-byte UTF-8 characters stay.
std::string_view TrimControls(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32)
        text.remove_suffix(1);
    return text;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool Is(std::string_view token, char c)
{
    return token.size() == 1 && token[0] == c;
}

enum class State { OutsideTag, TagOpened, InStartTag, ClosingTag };

} // namespace

XmlParser::XmlParser(const void* data, size_t size, TraceHook trace)
    : m_source(data), m_size(data ? size : 0), m_trace(trace)
{
}

void XmlParser::Next()
{
    if (m_pos < m_size)
        m_char = m_data[m_pos++];
}

void XmlParser::SkipSpace()
{
    // Same as reading on while the current character is blank, without a store per byte.
    if (!IsBlank(m_char) || m_pos == m_size)
        return;
    const char* data = m_data;
    const size_t size = m_size;
    size_t pos = m_pos;
    while (pos < size && IsBlank(data[pos]))
        ++pos;
    if (pos == size) {
        m_char = data[size - 1];
        m_pos = size;
        return;
    }
    m_char = data[pos];
    m_pos = pos + 1;
}

bool XmlParser::ReadToken()
{
    SkipSpace();
    if (m_pos == m_size) {
        // Nothing left to read: the token is the current character and is never processed.
        m_token = std::string_view(&m_char, 1);
        return false;
    }
    const size_t start = m_pos - 1;
    if (IsDelimiter(m_char)) {
        m_token = std::string_view(m_data + start, 1);
        Next();
        return m_pos < m_size;
    }
    const char* data = m_data;
    const size_t size = m_size;
    size_t end = m_pos;
    while (end < size && !IsDelimiter(data[end]))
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

void XmlParser::ReadQuoted()
{
    SkipSpace();
    m_token = {};
    m_tokenHasEntity = false;
    if (m_char != '"') {
        const void* quote = std::memchr(m_data + m_pos, '"', m_size - m_pos);
        if (!quote) {
            m_pos = m_size;
            m_char = 0;
            return;
        }
        m_pos = static_cast<size_t>(static_cast<const char*>(quote) - m_data) + 1;
    }
    // Values are short: a plain loop beats a library search, and it notes entities on the way.
    const char* data = m_data;
    const size_t size = m_size;
    size_t end = m_pos;
    for (;;) {
        while (end < size && !(kClasses[static_cast<unsigned char>(data[end])] & kQuoteStop))
            ++end;
        if (end == size || data[end] == '"')
            break;
        m_tokenHasEntity = true;
        ++end;
    }
    m_token = std::string_view(m_data + m_pos, end - m_pos);
    m_pos = end < m_size ? end + 1 : m_size;
    // A blank, so that the next token starts with a fresh read.
    m_char = 0;
}

void XmlParser::ReadText()
{
    SkipSpace();
    m_token = {};
    if (m_pos == 0 || m_char == '<')
        return;
    const size_t start = m_pos - 1;
    const void* open = std::memchr(m_data + m_pos, '<', m_size - m_pos);
    const size_t end = open ? static_cast<size_t>(static_cast<const char*>(open) - m_data) : m_size;
    m_token = TrimControls(std::string_view(m_data + start, end - start));
    if (open) {
        m_pos = end + 1;
        m_char = '<';
    } else {
        m_pos = m_size;
        m_char = m_data[m_size - 1];
    }
}

void XmlParser::SkipComment()
{
    // Only dashes after the opening token count towards the closing "--".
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

void XmlParser::SkipPastTagEnd()
{
    for (;;) {
        const bool more = ReadToken();
        if (!more || Is(m_token, '>'))
            return;
    }
}

bool XmlParser::Fail(XmlNode& top, const char* format, std::string_view argument)
{
    const std::string text(argument);
    const int length = std::snprintf(nullptr, 0, format, text.c_str());
    m_error.assign(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0)
        std::snprintf(m_error.data(), m_error.size() + 1, format, text.c_str());
    m_trace(format, text.c_str());
    top.Clear();
    return false;
}

std::string_view XmlParser::DecodedToken(size_t (*decode)(char*, size_t))
{
    if (m_token.empty())
        return {};
    char* text = m_data + (m_token.data() - m_data);
    return {text, decode(text, m_token.size())};
}

bool XmlParser::Parse(XmlNode& top)
{
    if (m_size) {
        m_data = top.m_arena->AllocateText(m_size);
        std::memcpy(m_data, m_source, m_size);
    }
    m_pos = 0;
    m_char = 0;
    m_error.clear();
    State state = State::OutsideTag;
    XmlNode* current = nullptr;

    while (ReadToken()) {
        switch (state) {
        case State::OutsideTag:
            if (Is(m_token, '<'))
                state = State::TagOpened;
            else if (!m_token.starts_with(kByteOrderMark))
                return Fail(top, "XmlError::Open tag waiting, but found :%s\n", m_token);
            break;

        case State::TagOpened:
            if (m_token.starts_with("!--")) {
                SkipComment();
                SkipPastTagEnd();
                state = State::OutsideTag;
            } else if (Is(m_token, '/')) {
                state = State::ClosingTag;
            } else if (m_token == "?xml") {
                SkipPastTagEnd();
                state = State::OutsideTag;
            } else {
                if (!current) {
                    // The first top-level element names the top node; a later one merges into it.
                    top.m_name = m_token;
                    current = &top;
                } else {
                    current = current->AppendNewChild(m_token);
                }
                state = State::InStartTag;
            }
            break;

        case State::InStartTag:
            if (Is(m_token, '/')) {
                ReadToken();
                if (!Is(m_token, '>'))
                    return Fail(top, "Xml::Missed close branch in node %s\n", current->GetName());
                current = current->GetParent();
                state = State::OutsideTag;
            } else if (Is(m_token, '>')) {
                ReadText();
                current->m_value = DecodedToken(&DecodeXmlText);
                state = State::OutsideTag;
            } else {
                XmlNode* attribute = current->AppendNewAttribute(m_token);
                ReadToken();
                if (!Is(m_token, '='))
                    return Fail(top, "Xml::Expected '=' but found %s\n", m_token);
                ReadQuoted();
                attribute->m_value = m_tokenHasEntity ? DecodedToken(&DecodeXmlAttribute) : m_token;
            }
            break;

        case State::ClosingTag:
            if (!current || m_token != current->GetName())
                return Fail(top, "Xml::Looking for name %s but found\n", current ? current->GetName() : "");
            current = current->GetParent();
            SkipPastTagEnd();
            state = State::OutsideTag;
            break;
        }
    }
    return true;
}
