// The few entity texts the XML dialect knows. Reading decodes them step by step
// (a later step sees what an earlier one produced); writing escapes per character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Decoding never makes a text longer, so it happens in place; the new size is returned.
// Element text: "&amp;", "&quot;", "&lt;", "&rt;" in that order. Line-break entities stay.
size_t DecodeXmlText(char* text, size_t size);
// Attribute values: the element-text steps, then "&#xD;&#xA;" to "&#xA;", then "&#xA;" to a line feed.
size_t DecodeXmlAttribute(char* text, size_t size);

// "&" to "&amp;", line feed to "&#xD;&#xA;", carriage return dropped, double quote to
// "&quot;", "<" to "&lt;", ">" to "&rt;".
std::string EscapeXmlText(std::string_view text);
void AppendEscapedXmlText(std::string& out, std::string_view text);
