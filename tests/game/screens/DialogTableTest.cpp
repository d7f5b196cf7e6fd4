// The story dialogs as read from the text of "strings".
#include "screens/DialogTable.h"

#include "support/LogCapture.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

namespace {

// Checks how story dialogs are read from XML into a table of shared entry lists by dialog name,
// and how a command's text splits into word and argument. Read parses the text, expects
// ReadDialogTable to return expectRead and hands back the table. The document is gone by then, so
// the entries must hold their own strings. Reading twice into one table needs a direct call to
// ReadDialogTable, since Read starts with an empty one.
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
    // Only a leading '@' opens a word, and the next '@' ends it; later ones belong to the
    // argument, so "@music@theme@2" gives "music" and "theme@2".
    const struct
    {
        const char* text;
        const char* word;
        const char* argument;
    } kCases[] = {
        {"@animation@wave", "animation", "wave"},
        {"@wait", "wait", ""},
        {"@music@theme@2", "music", "theme@2"},
        {"@@x", "", "x"},
        {"plain text", "", "plain text"},
        {"", "", ""},
    };
    for (const auto& test : kCases) {
        // Preset so that a split which finds no word has to clear it, as for "plain text".
        std::string_view word = "stale";
        EXPECT_EQ(SplitDialogCommand(test.text, word), test.argument) << test.text;
        EXPECT_EQ(word, test.word) << test.text;
    }
}

TEST(DialogTableTest, EntriesKeepDocumentOrderTrimmedNamesAndRepeatedDialogsExtend)
{
    const DialogTable table = Read(R"(<group><group name="other"><d name="a"><e name="x" text="no"/></d></group>
        <group name="dialogs">
          <d name="a"><e name=" host " text="Hi @there@"/><e name=" command " text="@sound@été"/><e text="@wait"/></d>
          <any name="Lower"/>
          <d name="a"><line name="guest" text="Bye"/></d>
        </group></group>)");
    // "a" and "Lower": the repeated "a" shares one entry, and the group "other" adds nothing.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_TRUE(table.at("Lower")->empty());
    const DialogEntries& entries = *table.at("a");
    // Three entries from the first "a" and one from the second; the element names, e or line, make
    // no difference.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, "host");
    EXPECT_EQ(entries[0].command, "");
    // Only entries named "command" are split, so a speaker's line keeps its '@' signs.
    EXPECT_EQ(entries[0].text, "Hi @there@");
    EXPECT_EQ(entries[1].name, "command");
    EXPECT_EQ(entries[1].command, "sound");
    EXPECT_EQ(entries[1].text, "\u00e9t\u00e9");
    EXPECT_EQ(entries[2].name, "");
    // Without a name this is no command either, and the text stays whole.
    EXPECT_EQ(entries[2].text, "@wait");
    EXPECT_EQ(entries[3].name, "guest");
}

TEST(DialogTableTest, ASecondReadContinuesEarlierListsAndListsOutliveTheirTable)
{
    std::shared_ptr<DialogEntries> kept;
    {
        DialogTable table = Read(R"(<group><group name="dialogs"><d name="a"><e name="host" text="Café one"/></d>
            <d name="b"><e name="host" text="Stays"/></d></group></group>)");
        // Holds the list from the first read, as an open window would.
        const std::shared_ptr<DialogEntries> before = table.at("a");
        XmlDocument document;
        const std::string xml = R"(<group><group name="dialogs"><d name="a"><e name="guest" text="Two"/></d></group></group>)";
        ASSERT_TRUE(document.Parse(xml.data(), xml.size()));
        ASSERT_TRUE(ReadDialogTable(document.GetRoot(), table));
        // An open window's list stays as it was; the table's list goes on with the new entries.
        EXPECT_EQ(before->size(), 1u);
        ASSERT_EQ(table.at("a")->size(), 2u);
        kept = table.at("a");
        // A dialog that the second text does not mention keeps its entries.
        EXPECT_EQ(table.at("b")->at(0).text, "Stays");
    }
    // The table and both documents are gone here; this pointer alone keeps the list alive.
    EXPECT_EQ((*kept)[0].text, "Caf\u00e9 one");
    EXPECT_EQ((*kept)[1].text, "Two");
}

TEST(DialogTableTest, AMissingContainerOrGroupIsLoggedAndReadsNothing)
{
    // The first text has the wrong outer element; the second differs only in the capital of
    // "Dialogs", as names are matched by case.
    for (const char* xml : {"<texts><group name=\"dialogs\"><d name=\"a\"/></group></texts>",
                            "<group><group name=\"Dialogs\"><d name=\"a\"/></group></group>"}) {
        cLogCapture log;
        EXPECT_TRUE(Read(xml, false).empty()) << xml;
        EXPECT_EQ(log.Count("there are no story dialogs"), 1) << xml;
    }
}

} // namespace
