#include "xml/XmlNode.h"
#include "xml/XmlDump.h"

#include <gtest/gtest.h>

namespace {

// a{b{c},b{d},e}
struct SampleTree
{
    XmlNode root{"a"};
    XmlNode* firstB = root.AddChild("b");
    XmlNode* c = firstB->AddChild("c");
    XmlNode* secondB = root.AddChild("b");
    XmlNode* d = secondB->AddChild("d");
    XmlNode* e = root.AddChild("e");
};

TEST(XmlNode, FindChildFollowsBackslashPaths)
{
    SampleTree tree;
    const struct
    {
        const char* path;
        XmlNode* expected;
    } cases[] = {
        {"", tree.firstB},
        {"b", tree.firstB},
        {"b\\", tree.firstB},
        {"b\\c", tree.c},
        {"b\\d", nullptr}, // only the first "b" is searched
        {"e", tree.e},
        {"E", nullptr},
        {"x\\c", nullptr},
        {"b\\\\c", nullptr},
    };
    for (const auto& test : cases)
        EXPECT_EQ(tree.root.FindChild(test.path), test.expected) << test.path;
    EXPECT_EQ(XmlNode("leaf").FindChild(""), nullptr);
}

TEST(XmlNode, AddChildReusesInnerPartsAndAlwaysCreatesTheLast)
{
    XmlNode root("config");
    XmlNode* first = root.AddChild("group\\item");
    XmlNode* second = root.AddChild("group\\item");
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetParent(), second->GetParent());
    root.AddChild("group");
    EXPECT_EQ(DumpXml(root), "config{group{item,item},group}");
}

TEST(XmlNode, AttributesKeepOrderAndDuplicates)
{
    XmlNode node("n");
    node.AddAttribute("k")->SetValue("1");
    node.AddAttribute("empty");
    node.AddAttribute("k")->SetValue("2");
    EXPECT_EQ(node.GetAttributeCount(), 3u);
    EXPECT_EQ(node.GetChildCount(), 0u);
    EXPECT_EQ(node.FindAttribute("k")->GetValue(), "1");
    EXPECT_EQ(GetXmlAttribute(&node, "k", "d"), "1");
    EXPECT_EQ(GetXmlAttribute(&node, "empty", "d"), "");
    EXPECT_EQ(GetXmlAttribute(&node, "missing", "d"), "d");
    EXPECT_EQ(GetXmlAttribute(nullptr, "k", "d"), "d");
}

TEST(XmlNode, AppendChildMovesBetweenParentsAndRefusesCycles)
{
    SampleTree tree;
    XmlNode* attribute = tree.firstB->AddAttribute("x");
    tree.secondB->AppendChild(tree.firstB);
    EXPECT_EQ(DumpXml(tree.root), "a{b{d,b[x=]{c}},e}");
    EXPECT_EQ(tree.firstB->GetParent(), tree.secondB);

    // An attribute can become a child; its old list stays consistent.
    tree.e->AppendChild(attribute);
    EXPECT_EQ(tree.firstB->GetFirstAttribute(), nullptr);
    EXPECT_EQ(DumpXml(tree.root), "a{b{d,b{c}},e{x}}");

    tree.c->AppendChild(&tree.root);
    tree.c->AppendChild(tree.secondB);
    tree.c->AppendChild(tree.c);
    EXPECT_EQ(DumpXml(tree.root), "a{b{d,b{c}},e{x}}");

    // Appending the last child again keeps the list intact.
    tree.root.AppendChild(tree.e);
    tree.root.AppendChild(tree.secondB);
    EXPECT_EQ(DumpXml(tree.root), "a{e{x},b{d,b{c}}}");
    EXPECT_EQ(tree.root.GetFirstChild()->GetPrevSibling(), nullptr);
}

TEST(XmlNode, SwapExchangesContentAndReparents)
{
    SampleTree tree;
    XmlNode other("o");
    other.SetValue("text");
    other.AddAttribute("k")->SetValue("v");
    tree.secondB->Swap(other);
    EXPECT_EQ(DumpXml(tree.root), "a{b{c},o[k=v]'text',e}");
    EXPECT_EQ(DumpXml(other), "b{d}");
    EXPECT_EQ(tree.d->GetParent(), &other);
    EXPECT_EQ(tree.secondB->GetFirstAttribute()->GetParent(), tree.secondB);
    EXPECT_EQ(tree.secondB->GetParent(), &tree.root);
}

TEST(XmlNode, ClearAndDestroyKeepTheParentConsistent)
{
    SampleTree tree;
    tree.root.AddAttribute("x");
    delete tree.secondB;
    EXPECT_EQ(DumpXml(tree.root), "a[x=]{b{c},e}");
    tree.root.Clear();
    EXPECT_EQ(DumpXml(tree.root), "a");
    XmlNode* added = tree.root.AddChild("n");
    EXPECT_EQ(tree.root.FindChild(""), added);
}

} // namespace
