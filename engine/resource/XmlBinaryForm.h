// The binary node form of an XML tree in packs: a node is its name, its value, an
// attribute count with (name, value) pairs and a child count with the children in the
// same form. Strings and counts as in StreamHelpers.h.
#pragma once

class XmlNode;
class cStream;

// Writes the node and everything below it.
void WriteXmlBinaryForm(cStream& stream, const XmlNode& node);
// Reads into the node (name, value, attributes, children in file order). False when the
// stream ends early or holds counts it cannot; the node then holds what was read.
bool ReadXmlBinaryForm(cStream& stream, XmlNode& node);
