#include "xml/XmlParser.h"

#include "xml/XmlArena.h"
#include "xml/XmlEscape.h"
#include "xml/XmlNode.h"
#include "xml/XmlScanner.h"

#include <cstring>
#include <string>
#include <utility>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class State { OutsideTag, TagOpened, InStartTag, ClosingTag };

template <class... Parts>
std::string Text(const Parts&... parts)
{
    std::string text;
    (text.append(std::string_view(parts)), ...);
    return text;
}

} // namespace

XmlParser::XmlParser(const void* data, size_t size, TraceHook trace)
    : m_source(data), m_size(data ? size : 0), m_trace(trace)
{
}

bool XmlParser::Fail(XmlNode& top, const cXmlScanner& scanner, std::string message)
{
    m_error = std::move(message);
    m_error.append(" at line ").append(std::to_string(scanner.TokenLine()));
    m_trace(m_error.c_str());
    top.Clear();
    return false;
}

std::string_view XmlParser::Decoded(std::string_view text)
{
    if (text.empty())
        return {};
    // The text is a view of the parser's own copy, so it may be rewritten.
    char* writable = m_data + (text.data() - m_data);
    return {writable, DecodeXmlText(writable, text.size())};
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
                return Fail(top, scanner, Text("XmlError::Open tag waiting, but found :", token));
            break;

        case State::TagOpened:
            if (token.starts_with("!--")) {
                scanner.SkipComment();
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
                if (!scanner.ReadToken())
                    break;
                if (!scanner.TokenIs('>'))
                    return Fail(top, scanner,
                                Text("Xml::Missed close branch in node ", current->GetName(), " but found ", scanner.Token()));
                current = current->GetParent();
                state = State::OutsideTag;
            } else if (scanner.TokenIs('>')) {
                current->m_value = Decoded(scanner.ReadText());
                state = State::OutsideTag;
            } else {
                XmlNode* attribute = current->AppendNewAttribute(token);
                if (!scanner.ReadToken())
                    break;
                if (!scanner.TokenIs('='))
                    return Fail(top, scanner, Text("Xml::Expected '=' but found ", scanner.Token()));
                std::string_view value;
                if (!scanner.ReadQuoted(value))
                    return Fail(top, scanner, Text("Xml::Expected a quoted value for ", token, " but found ", scanner.Token()));
                attribute->m_value = scanner.QuotedHasEntity() ? Decoded(value) : value;
            }
            break;

        case State::ClosingTag:
            if (!current || token != current->GetName())
                return Fail(top, scanner,
                            Text("Xml::Looking for name ", current ? current->GetName() : "", " but found ", token));
            current = current->GetParent();
            scanner.SkipPastTagEnd();
            state = State::OutsideTag;
            break;
        }
    }
    // The end of the input ends the parse, also with elements left open; but it must have
    // held an element.
    if (top.m_name.empty())
        return Fail(top, scanner, "Xml::No element found");
    return true;
}
