#include "xml/XmlParser.h"

#include "xml/XmlArena.h"
#include "xml/XmlEscape.h"
#include "xml/XmlNode.h"
#include "xml/XmlScanner.h"

#include <cstring>
#include <string>
#include <utility>

namespace {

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

XmlParser XmlParser::InPlace(char* text, size_t size, TraceHook trace)
{
    XmlParser parser(nullptr, 0, trace);
    parser.m_data = text;
    parser.m_size = text ? size : 0;
    return parser;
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

std::string_view XmlParser::ElementText(cXmlScanner& scanner, cXmlArena& arena)
{
    const std::string_view piece = scanner.ReadTextPiece();
    if (!scanner.SkipCommentHere())
        return Decoded(cXmlScanner::TrimControls(piece));
    // Comments inside the text are cut out and the pieces around them joined as they
    // stand. That is rare, so the joined text gets room of its own.
    std::string joined(piece);
    do {
        joined.append(scanner.ReadTextPiece());
    } while (scanner.SkipCommentHere());
    const std::string_view trimmed = cXmlScanner::TrimControls(joined);
    if (trimmed.empty())
        return {};
    char* copy = arena.AllocateText(trimmed.size());
    std::memcpy(copy, trimmed.data(), trimmed.size());
    return {copy, DecodeXmlText(copy, trimmed.size())};
}

bool XmlParser::Parse(XmlNode& top)
{
    if (m_source) {
        m_data = top.m_arena->AllocateText(m_size + 1);
        std::memcpy(m_data, m_source, m_size);
    } else if (!m_data) {
        m_data = top.m_arena->AllocateText(1);
    }
    m_data[m_size] = cXmlScanner::kStop;
    m_error.clear();
    m_endedOpen = false;
    cXmlScanner scanner(m_data, m_size);
    // Only as the first bytes: anywhere else it is text out of place.
    scanner.SkipByteOrderMark();
    State state = State::OutsideTag;
    XmlNode* current = nullptr;
    // The name in the start tag of the open top-level element: a later one merges into the
    // top node without renaming it, and its closing tag must match its own name.
    std::string_view topTag;
    const auto openName = [&] { return current == &top ? topTag : current->GetName(); };

    while (scanner.ReadToken()) {
        const std::string_view token = scanner.Token();
        switch (state) {
        case State::OutsideTag:
            if (!scanner.TokenIs('<'))
                return Fail(top, scanner, Text("XmlError::Open tag waiting, but found :", token));
            state = State::TagOpened;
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
                    if (top.m_name.empty())
                        top.m_name = token;
                    topTag = token;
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
                                Text("Xml::Missed close branch in node ", openName(), " but found ", scanner.Token()));
                current = current->GetParent();
                state = State::OutsideTag;
            } else if (scanner.TokenIs('>')) {
                current->m_value = ElementText(scanner, *top.m_arena);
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
            if (!current || token != openName())
                return Fail(top, scanner, Text("Xml::Looking for name ", current ? openName() : "", " but found ", token));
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
    m_endedOpen = current != nullptr;
    return true;
}
