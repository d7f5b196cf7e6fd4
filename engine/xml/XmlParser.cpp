#include "xml/XmlParser.h"

#include "xml/XmlArena.h"
#include "xml/XmlEscape.h"
#include "xml/XmlNode.h"
#include "xml/XmlScanner.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class State { OutsideTag, TagOpened, InStartTag, ClosingTag };

} // namespace

XmlParser::XmlParser(const void* data, size_t size, TraceHook trace)
    : m_source(data), m_size(data ? size : 0), m_trace(trace)
{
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

std::string_view XmlParser::Decoded(std::string_view text, size_t (*decode)(char*, size_t))
{
    if (text.empty())
        return {};
    // The text is a view of the parser's own copy, so it may be rewritten.
    char* writable = m_data + (text.data() - m_data);
    return {writable, decode(writable, text.size())};
}

bool XmlParser::Parse(XmlNode& top)
{
    m_data = top.m_arena->AllocateText(m_size + 1);
    if (m_size)
        std::memcpy(m_data, m_source, m_size);
    m_data[m_size] = cXmlScanner::kStop;
    m_error.clear();
    cXmlScanner scanner(m_data, m_size);
    State state = State::OutsideTag;
    XmlNode* current = nullptr;

    while (scanner.ReadToken()) {
        const std::string_view token = scanner.Token();
        switch (state) {
        case State::OutsideTag:
            if (scanner.TokenIs('<'))
                state = State::TagOpened;
            else if (!token.starts_with(kByteOrderMark))
                return Fail(top, "XmlError::Open tag waiting, but found :%s\n", token);
            break;

        case State::TagOpened:
            if (token.starts_with("!--")) {
                scanner.SkipComment();
                scanner.SkipPastTagEnd();
                state = State::OutsideTag;
            } else if (scanner.TokenIs('/')) {
                state = State::ClosingTag;
            } else if (token == "?xml") {
                scanner.SkipPastTagEnd();
                state = State::OutsideTag;
            } else {
                if (!current) {
                    // The first top-level element names the top node; a later one merges into it.
                    top.m_name = token;
                    current = &top;
                } else {
                    current = current->AppendNewChild(token);
                }
                state = State::InStartTag;
            }
            break;

        case State::InStartTag:
            if (scanner.TokenIs('/')) {
                scanner.ReadToken();
                if (!scanner.TokenIs('>'))
                    return Fail(top, "Xml::Missed close branch in node %s\n", current->GetName());
                current = current->GetParent();
                state = State::OutsideTag;
            } else if (scanner.TokenIs('>')) {
                current->m_value = Decoded(scanner.ReadText(), &DecodeXmlText);
                state = State::OutsideTag;
            } else {
                XmlNode* attribute = current->AppendNewAttribute(token);
                scanner.ReadToken();
                if (!scanner.TokenIs('='))
                    return Fail(top, "Xml::Expected '=' but found %s\n", scanner.Token());
                const std::string_view value = scanner.ReadQuoted();
                attribute->m_value = scanner.QuotedHasEntity() ? Decoded(value, &DecodeXmlAttribute) : value;
            }
            break;

        case State::ClosingTag:
            if (!current || token != current->GetName())
                return Fail(top, "Xml::Looking for name %s but found\n", current ? current->GetName() : "");
            current = current->GetParent();
            scanner.SkipPastTagEnd();
            state = State::OutsideTag;
            break;
        }
    }
    return true;
}
