/*
 * Checks the binary form of XML trees in both directions. A parsed document is written, loaded
 * back through cXmlResource and compared by its dump, while hand-built byte strings with wrong
 * child counts must load as a bare root and log one line each. Node builds those strings from node
 * heads laid out parent first, and LoadPacked turns any byte string into a loaded resource.
 */
#include "io/MemoryStream.h"
#include "io/StreamHelpers.h"
#include "resource/XmlBinaryForm.h"
#include "resource/XmlResource.h"
#include "support/LogCapture.h"
#include "xml/XmlDump.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// One node's head in the binary form: name, value, no attributes, the child count.
std::string Node(const std::string& name, uint32_t children)
{
    cMemoryStream stream;
    StreamWriteString(stream, name);
    StreamWriteString(stream, "");
    StreamWriteValue32(stream, 0);
    StreamWriteValue32(stream, children);
    return std::string(reinterpret_cast<const char*>(stream.Data()), stream.Size());
}

std::unique_ptr<cXmlResource> LoadPacked(const std::string& bytes)
{
    auto* stream = new cMemoryStream();
    stream->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // Writing leaves the position at the end, so the stream is rewound for the loader.
    stream->Seek(0, STREAM_SEEK_BEGIN);
    auto resource = std::make_unique<cXmlResource>("menu", cResourceSource(cCountedRef<cStream>(stream), "", "", false));
    // Load succeeds for damaged bytes too; the damage shows only in the log and in the missing
    // tree.
    EXPECT_TRUE(resource->Load());
    return resource;
}

TEST(XmlBinaryForm, WrittenTreeReadsBackWhole)
{
    XmlDocument document;
    const std::string text = "<menu id=\"main\">title<item k=\"1\"/><item><deep v=\"&lt;\"/></item></menu>";
    ASSERT_TRUE(document.Parse(text.data(), text.size()));
    cMemoryStream stream;
    WriteXmlBinaryForm(stream, document.GetRoot());
    // The length is passed explicitly because the bytes contain zeros.
    const std::string bytes(reinterpret_cast<const char*>(stream.Data()), stream.Size());
    cLogCapture log;
    EXPECT_EQ(DumpXml(LoadPacked(bytes)->Document().GetRoot()), DumpXml(document.GetRoot()));
    EXPECT_TRUE(log.Lines().empty());
}

// A child count that does not match the children that follow is refused whole, and said.
TEST(XmlBinaryForm, CountsThatLieAreRefusedWithALogLine)
{
    const std::string zeros(16, '\0');
    // In the second case "item" claims "x" as its child, which leaves nothing for the second child
    // of "menu"; in the third, "menu" claims one child and the other "item" is left over.
    const std::pair<std::string, const char*> cases[] = {
        {Node("menu", 2) + Node("item", 0) + zeros, "a child without a name"},
        {Node("menu", 2) + Node("item", 1) + Node("x", 0), "the stream ends inside a node"},
        {Node("menu", 1) + Node("item", 0) + Node("item", 0), "bytes after the tree"},
        {Node("menu", 0x10000000) + Node("item", 0), "a child count beyond the bytes left"},
    };
    for (const auto& [bytes, problem] : cases) {
        SCOPED_TRACE(problem);
        cLogCapture log;
        std::unique_ptr<cXmlResource> resource = LoadPacked(bytes);
        EXPECT_EQ(DumpXml(resource->Document().GetRoot()), "menu") << "nothing of the tree is kept";
        EXPECT_EQ(log.Count(std::string("damaged binary xml in resource menu: ") + problem), 1);
    }
}

} // namespace
