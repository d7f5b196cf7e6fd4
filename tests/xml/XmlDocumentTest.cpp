/*
 * Builds small XML trees or parses short texts, saves them to memory or file streams and reads
 * them back, checking both the exact bytes written and the tree that results. Trees are mostly
 * compared through DumpXml, which turns a root into one line, while Contents gives the bytes a
 * stream holds. Most tests follow the same path: fill a document, Save, seek back to the start,
 * Parse into a second document, compare. Others cover what is left after a failed parse or save,
 * very deep trees, and documents freed on another thread than the one that parsed them.
 */
#include "io/FileStream.h"
#include "io/MemoryStream.h"
#include "support/TempFolder.h"
#include "xml/XmlDocument.h"
#include "xml/XmlDump.h"
#include "xml/XmlEscape.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Takes the stream's whole content wherever its position stands, so it works straight after Save.
// The explicit size keeps zero bytes in the text.
std::string Contents(cMemoryStream& stream)
{
    return std::string(reinterpret_cast<const char*>(stream.Data()), stream.Size());
}

// Writing leaves the position behind the text, and Parse reads from the position on, so without
// the seek back a parse would start at the end and find nothing.
cMemoryStream StreamOf(const std::string& text)
{
    cMemoryStream stream;
    stream.Write(text.data(), static_cast<uint32_t>(text.size()));
    stream.Seek(0, STREAM_SEEK_BEGIN);
    return stream;
}

TEST(XmlDocument, SavesTheConfigurationLayout)
{
    XmlDocument document("config");
    for (const char* id : {"a", "b"}) {
        XmlNode* item = document.GetRoot().AddChild("item");
        item->AddAttribute("id")->SetValue(id);
        item->AddAttribute("value")->SetValue("1");
    }
    cMemoryStream stream;
    ASSERT_TRUE(document.Save(stream));
    // An element with neither text nor children closes itself, children are indented by one tab
    // per level, and no line break follows the last end tag.
    const std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<config>\n"
                                 "\t<item id=\"a\" value=\"1\"/>\n"
                                 "\t<item id=\"b\" value=\"1\"/>\n"
                                 "</config>";
    EXPECT_EQ(Contents(stream), expected);

    stream.Seek(0, STREAM_SEEK_BEGIN);
    XmlDocument reread(stream);
    // The line breaks and tabs between elements must not turn into text: otherwise config would
    // show a quoted part in the dump.
    EXPECT_EQ(DumpXml(reread.GetRoot()), "config{item[id=a][value=1],item[id=b][value=1]}");
}

TEST(XmlDocument, WritesTextLeavesAndEscapes)
{
    XmlDocument document("r");
    XmlNode& root = document.GetRoot();
    // Text of an element that also has children stands right behind the start tag, and the line
    // break and indent of the first child follow it.
    root.SetValue("top");
    root.AddChild("t")->SetValue("x<y>&\"z\"");
    XmlNode* parent = root.AddChild("p");
    parent->AddAttribute("v")->SetValue("l1\r\nl2\n");
    // A backslash in the name separates levels: this one call makes q with a child r inside it, as
    // the saved text below shows.
    parent->AddChild("q\\r");
    // This dialect writes a line feed as the pair &#xD;&#xA; and a carriage return as &#xD; alone,
    // so "\r\n" comes out as three references. The greater-than sign is written &rt;.
    EXPECT_EQ(EscapeXmlText("a\r\nb>"), "a&#xD;&#xD;&#xA;b&rt;");

    cMemoryStream stream;
    ASSERT_TRUE(document.Save(stream));
    EXPECT_EQ(Contents(stream), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<r>top\n"
                                "\t<t>x&lt;y&rt;&amp;&quot;z&quot;</t>\n"
                                "\t<p v=\"l1&#xD;&#xD;&#xA;l2&#xD;&#xA;\">\n"
                                "\t\t<q>\n"
                                "\t\t\t<r/>\n"
                                "\t\t</q>\n"
                                "\t</p>\n"
                                "</r>");
}

// Write, read back and write again: the tree and the bytes must survive.
TEST(XmlDocument, RoundTripsTheDialect)
{
    // Together these cover a byte order mark, a declaration, a comment, an empty attribute,
    // entities, text before children, a second top-level element and multi-byte characters.
    const char* inputs[] = {
        "\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- note --><a x=\"1 &amp; &lt;2&rt;\" y=\"\"/>",
        "<a>text &amp; more<b k=\"line&#xA;break\"/><b>inner</b></a>",
        "<a k=\"q&quot;uote\"><b><c><d v=\"deep\"/></c></b></a><a second=\"1\"><e/></a>",
        "<a>caf\xC3\xA9 \xE2\x82\xAC</a>",
    };
    for (const char* input : inputs) {
        XmlDocument first;
        ASSERT_TRUE(first.Parse(input, std::char_traits<char>::length(input))) << input;
        cMemoryStream written;
        ASSERT_TRUE(first.Save(written));
        written.Seek(0, STREAM_SEEK_BEGIN);
        XmlDocument second;
        ASSERT_TRUE(second.Parse(written)) << Contents(written);
        EXPECT_EQ(DumpXml(second.GetRoot()), DumpXml(first.GetRoot())) << Contents(written);
        cMemoryStream rewritten;
        second.Save(rewritten);
        // The first writing is compared with the second, not with the input, whose layout the
        // writer need not keep.
        EXPECT_EQ(Contents(rewritten), Contents(written));
    }
}

// Whatever the writer writes reads back as the same value, as element text (of a leaf and
// before a child) and as attribute value.
TEST(XmlDocument, EveryTextReadsBackAsWritten)
{
    // Texts that already look like entities must gain a level of escaping, or "&amp;" would read
    // back as "&". The text with a zero byte gives its length, 8, because a plain literal would
    // end at that byte.
    const std::string texts[] = {
        "plain", "two words", "a\nb", "a\rb", "a\r\nb", "\n", "\r", "\r\n", "\n\r", "\t", " ", "\ttab\tinside\t",
        " lead", "trail ", "  \t both \t  ", "line1\n\tline2\n", "\x01control\x1F", std::string("nul\0byte", 8),
        "\"quoted\"", "it's", "a&b", "&", "&amp;", "&amp;amp;", "&lt;&rt;&gt;&quot;&apos;", "&#xA;", "&#xD;&#xA;",
        "&#x9;", "&#x", "<tag attr=\"v\">", "a>b<c", "]]>", "<!-- not a comment -->", "--",
        "caf\xC3\xA9 \xE2\x82\xAC", "\xC2\xA0" "edge\xC2\xA0", "\xEF\xBB\xBFmark",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(::testing::PrintToString(text));
        XmlDocument document("r");
        XmlNode& root = document.GetRoot();
        root.SetValue(text);
        root.AddAttribute("v")->SetValue(text);
        root.AddChild("leaf")->SetValue(text);
        cMemoryStream written;
        ASSERT_TRUE(document.Save(written));
        written.Seek(0, STREAM_SEEK_BEGIN);
        XmlDocument reread;
        ASSERT_TRUE(reread.Parse(written)) << Contents(written);
        const XmlNode& again = reread.GetRoot();
        EXPECT_EQ(again.GetValue(), text) << Contents(written);
        EXPECT_EQ(GetXmlAttribute(&again, "v"), text) << Contents(written);
        ASSERT_NE(again.FindChild("leaf"), nullptr);
        EXPECT_EQ(again.FindChild("leaf")->GetValue(), text) << Contents(written);
    }
}

// A document that could not be read back is not written: the stream stays as it was.
TEST(XmlDocument, NamelessNodesAreNotWritten)
{
    // A document made from an empty stream has a root without a name, which is the first of the
    // three cases.
    cMemoryStream empty;
    XmlDocument unnamed(empty);
    XmlDocument namelessChild("r");
    namelessChild.GetRoot().AddChild("a")->AddChild("");
    XmlDocument namelessAttribute("r");
    namelessAttribute.GetRoot().AddChild("a")->AddAttribute("")->SetValue("1");
    for (const XmlDocument* document : {&unnamed, &namelessChild, &namelessAttribute}) {
        // The stream already holds text and stands at its start, so even a partly written document
        // would show as a change to "<keep/>".
        cMemoryStream stream = StreamOf("<keep/>");
        EXPECT_FALSE(document->Save(stream));
        EXPECT_EQ(Contents(stream), "<keep/>");
    }
}

TEST(XmlDocument, ParsesFromTheStreamPositionOrFromTheStart)
{
    cMemoryStream stream = StreamOf("<a/>\n<b/>\n");
    // "<a/>" and its line break take bytes 0 to 4, so offset 5 is where "<b/>" begins.
    stream.Seek(5, STREAM_SEEK_BEGIN);
    XmlDocument document;
    ASSERT_TRUE(document.Parse(stream));
    EXPECT_EQ(DumpXml(document.GetRoot()), "b");

    // Unlike Parse, the constructor reads from the start of the stream, wherever the call before
    // left the position.
    XmlDocument whole(stream);
    EXPECT_EQ(DumpXml(whole.GetRoot()), "a");

    // The constructor returns no result, so a failed parse shows only as a root without a name; a
    // document made without a stream has the name "default" instead.
    cMemoryStream broken = StreamOf("<a></b>\n");
    XmlDocument failed(broken);
    EXPECT_EQ(DumpXml(failed.GetRoot()), "");
    cMemoryStream empty;
    XmlDocument nothing(empty);
    EXPECT_EQ(DumpXml(nothing.GetRoot()), "");
    EXPECT_EQ(XmlDocument().GetRoot().GetName(), "default");
}

// Each parse replaces the document's memory; the root keeps working throughout.
TEST(XmlDocument, ParsingAgainReplacesTheTree)
{
    // The reference to the root is taken once, before the parses, and must stay valid through all
    // of them. The last text is broken: the root keeps the name c from the parse before but loses
    // the attribute y, and it still accepts new children and text.
    XmlDocument document("start");
    XmlNode& root = document.GetRoot();
    for (const std::string text : {"<a x=\"1\"><b>t</b></a>", "<c y=\"&amp;\"/>", "<d></e>\n"})
        document.Parse(text.data(), text.size());
    EXPECT_EQ(&document.GetRoot(), &root);
    EXPECT_EQ(DumpXml(root), "c");
    root.AddChild("e")->SetValue("v");
    root.SetValue("w");
    EXPECT_EQ(DumpXml(root), "c'w'{e'v'}");
}

// The file starts with 4000 bytes, far more than the document needs, so any tail that Save left
// behind would show in the comparison of the whole file.
TEST(XmlDocument, SaveCutsALongerFileAndReadsBackFromFile)
{
    cTempFolder folder;
    const std::string path = folder.WriteFile("config.xml", std::string(4000, 'x'));
    XmlDocument document("config");
    document.GetRoot().AddChild("item")->AddAttribute("id")->SetValue("v");
    {
        // The inner block destroys this stream before the file is read again.
        cFileStream file(path, 2, 6, 2);
        ASSERT_TRUE(document.Save(file));
    }
    EXPECT_EQ(folder.ReadFile("config.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n\t<item id=\"v\"/>\n</config>");

    cFileStream reader(path, 3, 2, 2);
    XmlDocument reread(reader);
    EXPECT_EQ(DumpXml(reread.GetRoot()), "config{item[id=v]}");

    // The folder in this path does not exist, so the stream has no file behind it and Save must
    // report failure.
    cFileStream missing(folder / "missing/none.xml", 2, 6, 2);
    EXPECT_FALSE(document.Save(missing));
}

// A file is read into the document's own memory and decoded there; a broken file leaves
// the root cleared with its name.
TEST(XmlDocument, ReadsAFileIntoItsOwnMemory)
{
    cTempFolder folder;
    const std::string good = folder.WriteFile("good.xml", "<a t=\"x &amp; y\">p &lt; q<b/></a>");
    const std::string broken = folder.WriteFile("broken.xml", "<c><b></c>");
    XmlDocument document;
    cFileStream goodFile(good, 3, 2, 2);
    ASSERT_TRUE(document.Parse(goodFile));
    EXPECT_EQ(DumpXml(document.GetRoot()), "a[t=x & y]'p < q'{b}");
    cFileStream brokenFile(broken, 3, 2, 2);
    EXPECT_FALSE(document.Parse(brokenFile));
    // After the failure the attribute and the child are gone, but the name and the text of the
    // earlier parse remain.
    EXPECT_EQ(DumpXml(document.GetRoot()), "a'p < q'");
}

TEST(XmlDocument, DeepTreesRoundTrip)
{
    constexpr int kDepth = 3000;
    XmlDocument document("e");
    XmlNode* node = &document.GetRoot();
    // The root is level 1, so the loop starts at 1 and adds 2999 children, each inside the last.
    for (int i = 1; i < kDepth; ++i)
        node = node->AddChild("e");
    node->SetValue("leaf");
    cMemoryStream stream;
    ASSERT_TRUE(document.Save(stream));
    // The indent stops growing, so the text grows with the depth, not with its square.
    const std::string text = Contents(stream);
    EXPECT_NE(text.find("\n" + std::string(32, '\t') + "<e>"), std::string::npos);
    EXPECT_EQ(text.find(std::string(33, '\t')), std::string::npos);
    // With at most 32 tabs, a level's start and end lines take up to 36 and 37 bytes, below the
    // 100 allowed. An indent growing with each level would need about 9 million tabs.
    EXPECT_LT(text.size(), size_t{kDepth} * 100);
    stream.Seek(0, STREAM_SEEK_BEGIN);
    XmlDocument reread(stream);
    int depth = 0;
    const XmlNode* last = nullptr;
    // A loop rather than DumpXml, which would call itself once for each of the 3000 levels.
    for (const XmlNode* walk = &reread.GetRoot(); walk; walk = walk->GetFirstChild(), ++depth)
        last = walk;
    EXPECT_EQ(depth, kDepth);
    EXPECT_EQ(last->GetValue(), "leaf");
}

// Each document owns its memory: documents parsed on one thread may be freed on another,
// and threads may end while their documents live on.
TEST(XmlDocument, DocumentsMoveBetweenThreads)
{
    const std::string text = "<a><b x=\"1\"/><b x=\"2\"/><c>t</c></a>";
    // The four slots exist before any thread starts, so the references the threads hold stay
    // valid, and each thread writes only its own slot.
    std::vector<std::unique_ptr<XmlDocument>> documents(4);
    std::vector<std::thread> threads;
    for (auto& document : documents) {
        threads.emplace_back([&document, &text] {
            for (int round = 0; round < 200; ++round) {
                // Each round frees the document of the round before on this thread; only the last
                // one is left for the main thread to free.
                document = std::make_unique<XmlDocument>();
                document->Parse(text.data(), text.size());
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (auto& document : documents) {
        EXPECT_EQ(DumpXml(document->GetRoot()), "a{b[x=1],b[x=2],c't'}");
        document.reset();
    }
    // Parsing once more shows that freeing the other threads' documents here left this thread able
    // to parse.
    XmlDocument after;
    ASSERT_TRUE(after.Parse(text.data(), text.size()));
    EXPECT_EQ(DumpXml(after.GetRoot()), "a{b[x=1],b[x=2],c't'}");
}

} // namespace
