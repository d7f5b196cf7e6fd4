// The byte-wise parser of the engine's XML dialect: attributes in double or single quotes, element
// text before the first child (comments inside it cut out), comments, the declaration and a
// UTF-8 byte-order mark at the start.
// It copies its input once into the memory of the document it builds into (or is given it
// there already), takes names and values as views of that text (decoding entities in place)
// and never reads outside it.
#pragma once

#include "core/DoNothing.h"

#include <cstddef>
#include <string>
#include <string_view>

class XmlNode;
class cXmlArena;
class cXmlScanner;

class XmlParser
{
public:
    // Receives the text of a syntax error; by default the messages go nowhere.
    using TraceHook = void (*)(const char* message);

    XmlParser(const void* data, size_t size, TraceHook trace = &DoNothing<const char*>);
    // Parses the text where it lies: it must live in the memory of the document parsed
    // into and have one more byte of room after it, which the parser overwrites. Such a
    // parser parses once: its text is decoded as it goes.
    static XmlParser InPlace(char* text, size_t size, TraceHook trace = &DoNothing<const char*>);

    // Builds the document into the top node (expected empty, name ignored) and the memory of
    // its document. The end of the input ends the parse successfully with what was read so
    // far, as long as it held an element. A syntax error (or no element) clears the top node's children and attributes and returns false.
    bool Parse(XmlNode& top);
    // The syntax error that ended the last parse, with its line; empty after a success.
    const std::string& GetError() const { return m_error; }
    // The last parse succeeded with elements still open as the input ended: the text was
    // cut short, and the tree holds what came before the cut.
    bool EndedWithElementsOpen() const { return m_endedOpen; }

private:
    // Records the message with the line of the scanner's current token.
    bool Fail(XmlNode& top, const cXmlScanner& scanner, std::string message);
    // The text (a view of the parser's copy of the input) decoded in place.
    std::string_view Decoded(std::string_view text);
    // An element's text after its start tag, up to its first child or its end, decoded.
    std::string_view ElementText(cXmlScanner& scanner, cXmlArena& arena);

    // Null when the text is parsed in place.
    const void* m_source;
    size_t m_size;
    // The text being parsed, followed by one byte that stops the scanning loops.
    char* m_data = nullptr;
    TraceHook m_trace;
    std::string m_error;
    bool m_endedOpen = false;
};
