/*
 * Builds small trees in memory and compares them, mostly through their text dumps, after each kind
 * of change: adding by path, moving, swapping, detaching, clearing and copying between documents.
 * A dump writes a node's name, its attributes in square brackets, its value in single quotes and
 * its children in braces. Several tests use the same sample tree, made anew for each of them, and
 * also check parent and sibling links, which a dump does not show.
 */
#include "xml/XmlDocument.h"
#include "xml/XmlDump.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// a{b{c},b{d},e}
struct SampleTree
{
    // Members are initialised in the order they are declared, so the document must stay first and
    // each parent above its children.
    XmlDocument document{"a"};
    XmlNode& root = document.GetRoot();
    XmlNode* firstB = root.AddChild("b");
    XmlNode* c = firstB->AddChild("c");
    XmlNode* secondB = root.AddChild("b");
    XmlNode* d = secondB->AddChild("d");
    XmlNode* e = root.AddChild("e");
};

TEST(XmlNode, FindChildFollowsBackslashPaths)
{
    SampleTree tree;
    // An empty path gives the first child and a closing backslash is ignored, but an empty part
    // between two backslashes matches nothing.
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
    EXPECT_EQ(XmlDocument("leaf").GetRoot().FindChild(""), nullptr);
}

TEST(XmlNode, AddChildReusesInnerPartsAndAlwaysCreatesTheLast)
{
    XmlDocument document("config");
    XmlNode& root = document.GetRoot();
    XmlNode* first = root.AddChild("group\\item");
    XmlNode* second = root.AddChild("group\\item");
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetParent(), second->GetParent());
    root.AddChild("group");
    EXPECT_EQ(DumpXml(root), "config{group{item,item},group}");
}

TEST(XmlNode, AttributesKeepOrderAndDuplicates)
{
    XmlDocument document("n");
    XmlNode& node = document.GetRoot();
    node.AddAttribute("k")->SetValue("1");
    // Left without a value, it reads as an empty string; the default d is returned only for an
    // attribute or node that is missing.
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

    // c lies below both root and secondB, so each of these three calls would put a node under
    // itself; the dump must stay as it was.
    tree.c->AppendChild(&tree.root);
    tree.c->AppendChild(tree.secondB);
    tree.c->AppendChild(tree.c);
    EXPECT_EQ(DumpXml(tree.root), "a{b{d,b{c}},e{x}}");

    // Appending the last child again keeps the list intact.
    tree.root.AppendChild(tree.e);
    // secondB was the first child; moving it to the end makes e the first, whose link to a
    // previous sibling must be cleared.
    tree.root.AppendChild(tree.secondB);
    EXPECT_EQ(DumpXml(tree.root), "a{e{x},b{d,b{c}}}");
    EXPECT_EQ(tree.root.GetFirstChild()->GetPrevSibling(), nullptr);
}

TEST(XmlNode, SwapExchangesContentAndReparents)
{
    SampleTree tree;
    XmlNode& other = *tree.document.CreateNode("o");
    other.SetValue("text");
    other.AddAttribute("k")->SetValue("v");
    // Name, value, attributes and children change places, while each node keeps its position:
    // secondB stays under root and other stays outside the tree. The parent links of moved
    // children and attributes must follow.
    EXPECT_TRUE(tree.secondB->Swap(other));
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
    tree.secondB->Detach();
    EXPECT_EQ(DumpXml(tree.root), "a[x=]{b{c},e}");
    tree.root.Clear();
    EXPECT_EQ(DumpXml(tree.root), "a");
    // A list link left over from before Clear would show here: the new node must be the first
    // child.
    XmlNode* added = tree.root.AddChild("n");
    EXPECT_EQ(tree.root.FindChild(""), added);
}

// Texts set later are copied into the document, so callers may pass short-lived strings.
TEST(XmlNode, SetTextsAreCopiedIntoTheDocument)
{
    XmlDocument document("r");
    XmlNode* child;
    {
        std::string name = "child";
        std::string value(100, 'v');
        child = document.GetRoot().AddChild(name);
        child->AddAttribute(name + "_attribute")->SetValue(value);
        child->SetValue(value);
        child->SetName(child->GetValue().substr(0, 2));
        // Both strings are overwritten in place at the same length, so a node that merely pointed
        // at them would dump x's.
        name.assign(name.size(), 'x');
        value.assign(value.size(), 'x');
    }
    EXPECT_EQ(DumpXml(document.GetRoot()), "r{vv[child_attribute=" + std::string(100, 'v') + "]'" + std::string(100, 'v') + "'}");
}

// A subtree from another document is copied in whole (deep trees included) and the
// original is only detached, so the copy outlives its source document.
TEST(XmlNode, AppendChildCopiesNodesOfAnotherDocument)
{
    // Copying or freeing a chain this long by recursion could exhaust the stack.
    constexpr int kDepth = 100000;
    XmlDocument target("t");
    XmlNode* copy = nullptr;
    {
        SampleTree tree;
        tree.c->AddAttribute("k")->SetValue("v");
        tree.c->SetValue("text");
        XmlNode* node = tree.c;
        for (int i = 0; i < kDepth; ++i)
            node = node->AddChild("deep");
        copy = target.GetRoot().AppendChild(tree.firstB);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, tree.firstB);
        EXPECT_EQ(tree.firstB->GetParent(), nullptr);
        EXPECT_EQ(DumpXml(tree.root), "a{b{d},e}");

        // A node and its copy are independent; lists are never exchanged across documents.
        tree.firstB->SetName("changed");
        EXPECT_FALSE(target.GetRoot().Swap(tree.root));
        EXPECT_EQ(DumpXml(tree.root), "a{b{d},e}");
    }
    // The source document is destroyed by now, so everything read from here on must belong to
    // target.
    EXPECT_EQ(copy->GetParent(), &target.GetRoot());
    EXPECT_EQ(copy->GetName(), "b");
    const XmlNode* c = copy->FindChild("c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetValue(), "text");
    EXPECT_EQ(GetXmlAttribute(c, "k"), "v");
    int depth = 0;
    for (const XmlNode* node = c->GetFirstChild(); node; node = node->GetFirstChild()) {
        EXPECT_EQ(node->GetName(), "deep");
        ++depth;
    }
    EXPECT_EQ(depth, kDepth);
    EXPECT_EQ(target.GetRoot().GetChildCount(), 1u);
}

} // namespace
