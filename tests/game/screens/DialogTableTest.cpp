// The story dialogs as read from the text of "strings".
#include "screens/DialogTable.h"

#include "support/LogCapture.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

namespace {

DialogTable Read(const std::string& xml, bool expectRead = true)
{
    XmlDocument document;
    EXPECT_TRUE(document.Parse(xml.data(), xml.size()));
    DialogTable table;
    EXPECT_EQ(ReadDialogTable(document.GetRoot(), table), expectRead);
    return table;
}

TEST(DialogTableTest, CommandTextsSplitIntoWordAndArgument)
{
    const struct
    {
        const char* text;
        const char* word;
        const char16_t* argument;
    } kCases[] = {
        {"@animation@wave", "animation", u"wave"},
        {"@wait", "wait", u""},
        {"@music@theme@2", "music", u"theme@2"},
        {"@@x", "", u"x"},
        {"plain text", "", u"plain text"},
        {"", "", u""},
        {"@sound@\xc3\xa9t\xc3\xa9", "sound", u"\u00e9t\u00e9"},
    };
    for (const auto& test : kCases) {
        std::string word = "stale";
        WideString argument = u"stale";
        SplitDialogCommand(test.text, word, argument);
        EXPECT_EQ(word, test.word) << test.text;
        EXPECT_EQ(argument, test.argument) << test.text;
    }
}

TEST(DialogTableTest, EntriesKeepDocumentOrderTrimmedNamesAndRepeatedDialogsExtend)
{
    const DialogTable table = Read(R"(<group><group name="other"><d name="a"><e name="x" text="no"/></d></group>
        <group name="dialogs">
          <d name="a"><e name=" host " text="Hi @there@"/><e name=" command " text="@wait"/><e text="@wait"/></d>
          <any name="Lower"/>
          <d name="a"><line name="guest" text="Bye"/></d>
        </group></group>)");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_TRUE(table.at("Lower")->empty());
    const DialogEntries& entries = *table.at("a");
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, "host");
    EXPECT_EQ(entries[0].command, "");
    EXPECT_EQ(entries[0].text, u"Hi @there@");
    EXPECT_EQ(entries[1].name, "command");
    EXPECT_EQ(entries[1].command, "wait");
    EXPECT_EQ(entries[2].name, "");
    EXPECT_EQ(entries[2].text, u"@wait");
    EXPECT_EQ(entries[3].name, "guest");
}

TEST(DialogTableTest, AMissingContainerOrGroupIsLoggedAndReadsNothing)
{
    for (const char* xml : {"<texts><group name=\"dialogs\"><d name=\"a\"/></group></texts>",
                            "<group><group name=\"Dialogs\"><d name=\"a\"/></group></group>"}) {
        cLogCapture log;
        EXPECT_TRUE(Read(xml, false).empty()) << xml;
        EXPECT_EQ(log.Count("there are no story dialogs"), 1) << xml;
    }
}

} // namespace
