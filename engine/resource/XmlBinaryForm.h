// The binary node form of an XML tree in packs: a node is its name, its value, an
// attribute count with (name, value) pairs and a child count with the children in the
// same form. Strings and counts as in StreamHelpers.h.
#pragma once

#include <string>

class XmlNode;
class cStream;

// Writes the node and everything below it.
void WriteXmlBinaryForm(cStream& stream, const XmlNode& node);
// Reads into the node (name, value, attributes, children in file order). False, with the
// problem in words, when the stream ends early, holds counts it cannot or a child without
// a name; the node then holds what was read.
bool ReadXmlBinaryForm(cStream& stream, XmlNode& node, std::string& problem);
