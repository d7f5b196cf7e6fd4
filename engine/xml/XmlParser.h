// The byte-wise parser of the engine's XML dialect: double-quoted attributes, element
// text before the first child, comments, the declaration and a UTF-8 byte-order mark.
// It copies its input once into the memory of the document it builds into, takes names and
// values as views of that copy (decoding entities in place) and never reads outside it.
#pragma once

#include "core/DoNothing.h"

#include <cstddef>
#include <string>
#include <string_view>

class XmlNode;

class XmlParser
{
public:
    // Receives the error format and its one argument; by default the messages go nowhere.
    using TraceHook = void (*)(const char* format, const char* argument);

    XmlParser(const void* data, size_t size, TraceHook trace = &DoNothing<const char*, const char*>);

    // Builds the document into the top node (expected empty, name ignored) and the memory of
    // its document. The end of the input ends the parse successfully with what was read so
    // far. A syntax error clears the top node's children and attributes and returns false.
    bool Parse(XmlNode& top);
    // The formatted text of the syntax error that ended the last parse; empty after a success.
    const std::string& GetError() const { return m_error; }

private:
    bool Fail(XmlNode& top, const char* format, std::string_view argument);
    // The text (a view of the parser's copy of the input) decoded in place.
    std::string_view Decoded(std::string_view text, size_t (*decode)(char*, size_t));

    const void* m_source;
    size_t m_size;
    // The copy being parsed, followed by one byte that stops the scanning loops.
    char* m_data = nullptr;
    TraceHook m_trace;
    std::string m_error;
};
