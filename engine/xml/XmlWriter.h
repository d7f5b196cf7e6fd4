// Writes a node and its subtree as indented XML text: one tab per level (at most 32),
// attribute values and element text escaped, "/>" for elements with neither children nor text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class XmlNode;

// Appends the node written at the given depth of tabs. No line feed follows its closing tag.
// False, with part of the text appended, when an element or attribute has no name.
bool AppendXmlNode(std::string& out, const XmlNode& node, size_t indent = 0);

class cStream;

// Writes the node at the stream's position; false when the stream took fewer bytes, or,
// without writing anything, when an element or attribute has no name.
bool WriteXmlNode(cStream& stream, const XmlNode& node, size_t indent = 0);
// Writes the text whole at the stream's position; false when the stream took fewer bytes.
bool WriteXmlBytes(cStream& stream, std::string_view text);
