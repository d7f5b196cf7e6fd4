// The few entity texts the XML dialect knows. Reading decodes them step by step
// (a later step sees what an earlier one produced); writing escapes per character.
#pragma once

#include <string>
#include <string_view>

// Element text: "&amp;", "&quot;", "&lt;", "&rt;" in that order. Line-break entities stay.
void DecodeXmlText(std::string& text);
// Attribute values: the element-text steps, then "&#xD;&#xA;" to "&#xA;", then "&#xA;" to a line feed.
void DecodeXmlAttribute(std::string& text);

// "&" to "&amp;", line feed to "&#xD;&#xA;", carriage return dropped, double quote to
// "&quot;", "<" to "&lt;", ">" to "&rt;".
std::string EscapeXmlText(std::string_view text);
void AppendEscapedXmlText(std::string& out, std::string_view text);
