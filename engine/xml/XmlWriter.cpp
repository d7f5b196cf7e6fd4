/*
 * Formats a tree of nodes as indented text in memory, then hands the finished text to a stream in
 * a single write. AppendXmlNode does the formatting, and WriteXmlNode passes it a local string, so
 * a tree refused halfway leaves the stream untouched. WriteXmlBytes is the one place that writes
 * to the stream.
 */
#include "xml/XmlWriter.h"

#include "io/Stream.h"

#include "xml/XmlEscape.h"
#include "xml/XmlNode.h"

#include <cstdint>

namespace {

// Deeper levels are written at this indent, so the output stays linear in the tree's size.
constexpr size_t kMaxIndent = 32;

void AppendIndent(std::string& out, size_t depth)
{
    out.append(depth < kMaxIndent ? depth : kMaxIndent, '\t');
}

void AppendCloseTag(std::string& out, const XmlNode& node)
{
    out += "</";
    out += node.GetName();
    out += '>';
}

} // namespace

bool AppendXmlNode(std::string& out, const XmlNode& start, size_t indent)
{
    // Walks the tree through its links instead of recursing, so any depth can be written.
    const XmlNode* node = &start;
    size_t depth = indent;
    for (;;) {
        // A nameless element or attribute would not read back.
        if (node->GetName().empty())
            return false;
        AppendIndent(out, depth);
        out += '<';
        out += node->GetName();
        for (const XmlNode* attribute = node->GetFirstAttribute(); attribute; attribute = attribute->GetNextSibling()) {
            if (attribute->GetName().empty())
                return false;
            out += ' ';
            out += attribute->GetName();
            out += "=\"";
            AppendEscapedXmlText(out, attribute->GetValue());
            out += '"';
        }
        // Text of an element with children stays on the opening line: a holding "t" and an empty
        // child b gives "<a>t", then a tab and "<b/>", then "</a>", each on its own line.
        if (node->GetFirstChild()) {
            out += '>';
            AppendEscapedXmlElementText(out, node->GetValue());
            out += '\n';
            node = node->GetFirstChild();
            ++depth;
            continue;
        }
        if (node->GetValue().empty()) {
            out += "/>";
        } else {
            out += '>';
            AppendEscapedXmlElementText(out, node->GetValue());
            AppendCloseTag(out, *node);
        }
        // Closes each ancestor whose last child is now written. Testing for the start node first
        // keeps the walk inside the subtree: the start's own siblings are not visited.
        while (node != &start && !node->GetNextSibling()) {
            node = node->GetParent();
            --depth;
            out += '\n';
            AppendIndent(out, depth);
            AppendCloseTag(out, *node);
        }
        if (node == &start)
            return true;
        node = node->GetNextSibling();
        out += '\n';
    }
}

bool WriteXmlNode(cStream& stream, const XmlNode& node, size_t indent)
{
    std::string text;
    return AppendXmlNode(text, node, indent) && WriteXmlBytes(stream, text);
}

bool WriteXmlBytes(cStream& stream, std::string_view text)
{
    // Must come before the cast: 4294967301 bytes would become 5, and writing those 5 would count
    // as success.
    if (text.size() > UINT32_MAX)
        return false;
    const auto size = static_cast<uint32_t>(text.size());
    return stream.Write(text.data(), size) == size;
}
