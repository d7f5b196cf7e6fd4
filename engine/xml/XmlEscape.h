// The entity texts of the XML dialect. Whatever the escaping writes, decoding reads back
// as the same text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Decodes in one pass, left to right (the text a reference stands for is not looked at
// again): "&amp;", "&quot;", "&lt;", "&rt;" (the dialect's own spelling for ">"), the pair
// "&#xD;&#xA;" as one line feed, and hexadecimal references to ASCII characters such as
// "&#xD;" and "&#x9;". Anything else stays as written. Decoding never makes a text longer,
// so it happens in place; the new size is returned.
size_t DecodeXmlText(char* text, size_t size);

// For attribute values: "&" to "&amp;", line feed to "&#xD;&#xA;", carriage return to
// "&#xD;", double quote to "&quot;", "<" to "&lt;", ">" to "&rt;".
std::string EscapeXmlText(std::string_view text);
void AppendEscapedXmlText(std::string& out, std::string_view text);
// For element text, which the reader trims: as above, and a blank or control character
// that begins or ends the text is written as a reference.
void AppendEscapedXmlElementText(std::string& out, std::string_view text);
