/*
 * Stores an XML tree as a flat run of node heads, parents before children, and rebuilds it from
 * them. A head ends with its child count, which is what tells the reader where the following heads
 * belong. Writer and reader must therefore keep the same field order.
 */
#include "resource/XmlBinaryForm.h"

#include "io/StreamHelpers.h"
#include "xml/XmlNode.h"

#include <string>
#include <vector>

namespace {

// The smallest stored attribute (two empty strings) and node (two strings, two counts).
constexpr uint32_t kMinAttributeBytes = 8;
constexpr uint32_t kMinNodeBytes = 16;

void WriteNodeHead(cStream& stream, const XmlNode& node)
{
    StreamWriteString(stream, std::string(node.GetName()));
    StreamWriteString(stream, std::string(node.GetValue()));
    StreamWriteValue32(stream, node.GetAttributeCount());
    for (const XmlNode* attribute = node.GetFirstAttribute(); attribute; attribute = attribute->GetNextSibling()) {
        StreamWriteString(stream, std::string(attribute->GetName()));
        StreamWriteString(stream, std::string(attribute->GetValue()));
    }
    StreamWriteValue32(stream, node.GetChildCount());
}

bool ReadNodeHead(cStream& stream, XmlNode& node, uint32_t& childCount, std::string& problem)
{
    // Set in advance for the plain early returns below; the count checks replace it, and success
    // clears it.
    problem = "the stream ends inside a node";
    std::string text;
    if (!StreamReadString(stream, text))
        return false;
    node.SetName(text);
    if (!StreamReadString(stream, text))
        return false;
    node.SetValue(text);
    uint32_t attributeCount;
    if (!StreamReadUInt32(stream, attributeCount))
        return false;
    // Checked before the loop, so a false count adds no attributes: with 20 bytes left at most 2
    // are possible. Dividing the bytes left avoids the 32-bit overflow that multiplying a large
    // count by 8 would bring.
    if (attributeCount > stream.Remaining() / kMinAttributeBytes) {
        problem = "an attribute count beyond the bytes left";
        return false;
    }
    for (uint32_t i = 0; i < attributeCount; ++i) {
        std::string name;
        if (!StreamReadString(stream, name) || !StreamReadString(stream, text))
            return false;
        node.AddAttribute(name)->SetValue(text);
    }
    if (!StreamReadUInt32(stream, childCount))
        return false;
    if (childCount > stream.Remaining() / kMinNodeBytes) {
        problem = "a child count beyond the bytes left";
        return false;
    }
    problem.clear();
    return true;
}

} // namespace

// Both walks use the tree links or an explicit stack, so any depth fits.
void WriteXmlBinaryForm(cStream& stream, const XmlNode& node)
{
    const XmlNode* current = &node;
    while (current) {
        WriteNodeHead(stream, *current);
        if (current->GetFirstChild()) {
            current = current->GetFirstChild();
            continue;
        }
        // Climbs to the nearest ancestor with a next sibling, but not above the starting node,
        // whose own siblings are not part of the output. For a root with children a and c, where a
        // holds b, the order is root, a, b, c: after b the climb stops at a and moves on to c.
        while (current != &node && !current->GetNextSibling())
            current = current->GetParent();
        current = current == &node ? nullptr : current->GetNextSibling();
    }
}

bool ReadXmlBinaryForm(cStream& stream, XmlNode& node, std::string& problem)
{
    struct sPending
    {
        XmlNode* node;
        uint32_t childrenLeft;
    };
    std::vector<sPending> stack;
    uint32_t childCount = 0;
    if (!ReadNodeHead(stream, node, childCount, problem))
        return false;
    stack.push_back({&node, childCount});
    while (!stack.empty()) {
        sPending& top = stack.back();
        if (top.childrenLeft == 0) {
            stack.pop_back();
            continue;
        }
        // Counted down before the push below, which may move the stack's storage and leave this
        // reference dangling.
        --top.childrenLeft;
        XmlNode* child = top.node->AddChild({});
        if (!ReadNodeHead(stream, *child, childCount, problem))
            return false;
        // Every element has a name: an unnamed one is what follows a count that lies.
        if (child->GetName().empty()) {
            problem = "a child without a name";
            return false;
        }
        // Pushed even with no children: the next round pops it and returns to its parent, which
        // keeps the children in file order.
        stack.push_back({child, childCount});
    }
    return true;
}
