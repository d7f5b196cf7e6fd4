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

bool ReadNodeHead(cStream& stream, XmlNode& node, uint32_t& childCount)
{
    std::string text;
    if (!StreamReadString(stream, text))
        return false;
    node.SetName(text);
    if (!StreamReadString(stream, text))
        return false;
    node.SetValue(text);
    uint32_t attributeCount;
    if (!StreamReadUInt32(stream, attributeCount) || attributeCount > stream.Remaining() / kMinAttributeBytes)
        return false;
    for (uint32_t i = 0; i < attributeCount; ++i) {
        std::string name;
        if (!StreamReadString(stream, name) || !StreamReadString(stream, text))
            return false;
        node.AddAttribute(name)->SetValue(text);
    }
    return StreamReadUInt32(stream, childCount) && childCount <= stream.Remaining() / kMinNodeBytes;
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
        while (current != &node && !current->GetNextSibling())
            current = current->GetParent();
        current = current == &node ? nullptr : current->GetNextSibling();
    }
}

bool ReadXmlBinaryForm(cStream& stream, XmlNode& node)
{
    struct sPending
    {
        XmlNode* node;
        uint32_t childrenLeft;
    };
    std::vector<sPending> stack;
    uint32_t childCount = 0;
    if (!ReadNodeHead(stream, node, childCount))
        return false;
    stack.push_back({&node, childCount});
    while (!stack.empty()) {
        sPending& top = stack.back();
        if (top.childrenLeft == 0) {
            stack.pop_back();
            continue;
        }
        --top.childrenLeft;
        XmlNode* child = top.node->AddChild({});
        if (!ReadNodeHead(stream, *child, childCount))
            return false;
        stack.push_back({child, childCount});
    }
    return true;
}
