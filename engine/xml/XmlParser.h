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
    // its document. The end of the
    // input ends the parse successfully with what was read so far. A syntax error clears the
    // top node's children and attributes and returns false.
    bool Parse(XmlNode& top);
    // The formatted text of the syntax error that ended the last parse; empty after a success.
    const std::string& GetError() const { return m_error; }

private:
    void Next();
    void SkipSpace();
    bool ReadToken();
    void ReadQuoted();
    void ReadText();
    void SkipComment();
    void SkipPastTagEnd();
    bool Fail(XmlNode& top, const char* format, std::string_view argument);

    // The decoded text of the token, rewritten in place in the parser's copy of the input.
    std::string_view DecodedToken(size_t (*decode)(char*, size_t));

    const void* m_source;
    size_t m_size;
    // The copy being parsed.
    char* m_data = nullptr;
    // Bytes consumed so far; the current character is the last of them (or a 0 not in the data).
    size_t m_pos = 0;
    char m_char = 0;
    std::string_view m_token;
    // Whether the last quoted value holds an "&" and so may need decoding.
    bool m_tokenHasEntity = false;
    TraceHook m_trace;
    std::string m_error;
};
