// A compact one-line picture of an XML tree for comparing parse results:
// name[attr=value]...'text'{child,child}
#pragma once

#include "xml/XmlNode.h"

#include <string>

// Keeps siblings in their order, so trees that differ only in order give different pictures. Names
// and values go in unescaped.
inline std::string DumpXml(const XmlNode& node)
{
    std::string out(node.GetName());
    for (const XmlNode* attribute = node.GetFirstAttribute(); attribute; attribute = attribute->GetNextSibling())
        out.append("[").append(attribute->GetName()).append("=").append(attribute->GetValue()).append("]");
    // Empty text leaves no quotes, so an element without text and one with empty text look alike.
    if (!node.GetValue().empty())
        out.append("'").append(node.GetValue()).append("'");
    if (const XmlNode* child = node.GetFirstChild()) {
        out += "{";
        for (; child; child = child->GetNextSibling())
            out += DumpXml(*child) + (child->GetNextSibling() ? "," : "");
        out += "}";
    }
    return out;
}
