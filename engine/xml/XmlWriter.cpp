#include "xml/XmlWriter.h"

#include "io/Stream.h"

#include "xml/XmlEscape.h"
#include "xml/XmlNode.h"

#include <cstdint>

namespace {

void AppendCloseTag(std::string& out, const XmlNode& node)
{
    out += "</";
    out += node.GetName();
    out += '>';
}

} // namespace

void AppendXmlNode(std::string& out, const XmlNode& start, size_t indent)
{
    // Walks the tree through its links instead of recursing, so any depth can be written.
    const XmlNode* node = &start;
    size_t depth = indent;
    for (;;) {
        out.append(depth, '\t');
        out += '<';
        out += node->GetName();
        for (const XmlNode* attribute = node->GetFirstAttribute(); attribute; attribute = attribute->GetNextSibling()) {
            out += ' ';
            out += attribute->GetName();
            out += "=\"";
            AppendEscapedXmlText(out, attribute->GetValue());
            out += '"';
        }
        if (node->GetFirstChild()) {
            out += '>';
            AppendEscapedXmlText(out, node->GetValue());
            out += '\n';
            node = node->GetFirstChild();
            ++depth;
            continue;
        }
        if (node->GetValue().empty()) {
            out += "/>";
        } else {
            out += '>';
            AppendEscapedXmlText(out, node->GetValue());
            AppendCloseTag(out, *node);
        }
        while (node != &start && !node->GetNextSibling()) {
            node = node->GetParent();
            --depth;
            out += '\n';
            out.append(depth, '\t');
            AppendCloseTag(out, *node);
        }
        if (node == &start)
            return;
        node = node->GetNextSibling();
        out += '\n';
    }
}

bool WriteXmlNode(cStream& stream, const XmlNode& node, size_t indent)
{
    std::string text;
    AppendXmlNode(text, node, indent);
    return WriteXmlBytes(stream, text);
}

bool WriteXmlBytes(cStream& stream, std::string_view text)
{
    if (text.size() > UINT32_MAX)
        return false;
    const auto size = static_cast<uint32_t>(text.size());
    return stream.Write(text.data(), size) == size;
}
