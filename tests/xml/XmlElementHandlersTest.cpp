/*
 * Parses a small list, registers a logging reader's methods under element names, dispatches first
 * the root's children and then single elements, and compares the log after each stage.
 */
#include "xml/XmlDocument.h"
#include "xml/XmlElementHandlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Reader
{
    std::vector<std::string> seen;
    void OnResource(XmlNode* node) { seen.push_back("resource:" + GetXmlAttribute(node, "name")); }
    void OnTexture(XmlNode* node) { seen.push_back("texture:" + GetXmlAttribute(node, "name")); }
};

TEST(XmlElementHandlers, DispatchesChildrenByExactName)
{
    const std::string text = "<list><resource name=\"a\"/><Resource name=\"b\"/><texture name=\"t\"/>"
                             "<other/><group><resource name=\"nested\"/></group><resource name=\"c\"/></list>";
    XmlDocument document;
    ASSERT_TRUE(document.Parse(text.data(), text.size()));

    Reader reader;
    XmlElementHandlers handlers;
    handlers.SetXmlElementHandler("resource", MakeDelegate(&reader, &Reader::OnResource));
    // The next line registers the same name again and replaces this handler, so the log holds
    // texture:t and not resource:t.
    handlers.SetXmlElementHandler("texture", MakeDelegate(&reader, &Reader::OnResource));
    handlers.SetXmlElementHandler("texture", MakeDelegate(&reader, &Reader::OnTexture));
    // An empty delegate must be harmless although the text has an other element.
    handlers.SetXmlElementHandler("other", cDelegateRef());
    handlers.DispatchXmlChildren(document);
    EXPECT_EQ(reader.seen, (std::vector<std::string>{"resource:a", "texture:t", "resource:c"}));

    reader.seen.clear();
    // The nested resource was passed over above because only direct children are dispatched.
    handlers.DispatchXmlElements(document.GetRoot().FindChild("group\\resource"));
    handlers.DispatchXmlElements(nullptr);
    XmlDocument empty;
    handlers.DispatchXmlChildren(empty);
    EXPECT_EQ(reader.seen, std::vector<std::string>{"resource:nested"});
}

} // namespace
