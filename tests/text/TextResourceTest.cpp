/*
 * Checks the binary form of text chapters and the resource that loads it. Encode writes a chapter
 * map to bytes, ReadTextChapters turns bytes back into a map, and ResourceOver puts the same bytes
 * behind a resource as its source stream. The tests cut, repeat or overstate the data to fix what
 * a failed read leaves behind. The last one fills a resource from XML instead and sends it through
 * the same binary form.
 */
#include "io/MemoryStream.h"
#include "io/StreamHelpers.h"
#include "support/ByteStreams.h"
#include "support/LogCapture.h"
#include "text/TextBinary.h"
#include "text/TextResource.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {


Bytes Encode(const TextChapterMap& chapters)
{
    cMemoryStream stream;
    EXPECT_TRUE(WriteTextChapters(stream, chapters));
    return BytesOf(stream);
}

// The counted reference takes over the new stream, so the resource keeps it alive and nothing has
// to be deleted by the caller.
cTextResource ResourceOver(const Bytes& bytes)
{
    auto* stream = new cMemoryStream(StreamOf(bytes));
    return cTextResource("strings", cResourceSource(cCountedRef<cStream>(stream), "", "", false));
}

// Two chapters, so that a cut can fall after the first one is complete.
const TextChapterMap kTwoChapters = {
    {"a", {{"s", {{"p", u"Hi"}}}}},
    {"b", {{"t", {{"q", u"\u00E9\uFFFF"}, {"r", u""}}}}},
};

} // namespace

TEST(TextBinary, WritesCountsAndLengthsSwappedOnlyUnderTheFlag)
{
    const TextChapterMap one = {{"c", {{"s", {{"p", u"Hi"}}}}}};
    // Counts and lengths take four bytes each: one chapter, name length 1, "c", one section,
    // length 1, "s", one phrase, length 1, "p", then 2 as the text's length in units, not bytes,
    // and its four bytes. That makes 35 bytes in all.
    const Bytes plain = {1, 0, 0, 0, 1, 0, 0, 0, 'c', 1, 0, 0, 0, 1, 0, 0, 0, 's',
                         1, 0, 0, 0, 1, 0, 0, 0, 'p', 2, 0, 0, 0, 'H', 0, 'i', 0};
    // The units of the text keep their low byte first even under the flag; only the numbers are
    // turned round.
    const Bytes reordered = {0, 0, 0, 1, 0, 0, 0, 1, 'c', 0, 0, 0, 1, 0, 0, 0, 1, 's',
                             0, 0, 0, 1, 0, 0, 0, 1, 'p', 0, 0, 0, 2, 'H', 0, 'i', 0};
    {
        cByteSwapScope scope(false);
        EXPECT_EQ(Encode(one), plain);
    }
    {
        cByteSwapScope scope(true);
        EXPECT_EQ(Encode(one), reordered);
    }
}

TEST(TextBinary, RoundTripKeepsNamesOrderAndEveryUnit)
{
    TextChapterMap chapters = kTwoChapters;
    // Empty names and an empty text are legal at every level and must come back as entries.
    chapters[""][""][""] = u"";
    // The last character lies beyond FFFF and takes two units, so this text also checks that a
    // pair is not split or dropped.
    chapters["\xC3\xA9"]["z"]["line"] = u"one\ntwo \u20AC \U0001F600";
    chapters["a"]["s"]["A"] = u"upper";

    const Bytes bytes = Encode(chapters);
    cMemoryStream stream = StreamOf(bytes);
    // The entry already in the map must be gone afterwards: a read replaces the content and does
    // not add to it.
    TextChapterMap read = {{"stale", {}}};
    ASSERT_TRUE(ReadTextChapters(stream, read));
    EXPECT_EQ(read, chapters);
    // Nothing may be left over, or data following in the same stream would be read from the wrong
    // place.
    EXPECT_TRUE(stream.IsEnd());
}

TEST(TextBinary, ALaterEntryOfTheSameNameReplacesTheEarlierOne)
{
    // Both chapters are named "c". The second replaces the first as a whole, so phrase "p"
    // disappears instead of being merged with "q".
    const Bytes bytes = {2, 0, 0, 0,
                         1, 0, 0, 0, 'c', 1, 0, 0, 0, 1, 0, 0, 0, 's', 1, 0, 0, 0, 1, 0, 0, 0, 'p', 1, 0, 0, 0, 'A', 0,
                         1, 0, 0, 0, 'c', 1, 0, 0, 0, 1, 0, 0, 0, 's', 1, 0, 0, 0, 1, 0, 0, 0, 'q', 1, 0, 0, 0, 'B', 0};
    cMemoryStream stream = StreamOf(bytes);
    TextChapterMap read;
    ASSERT_TRUE(ReadTextChapters(stream, read));
    const TextChapterMap expected = {{"c", {{"s", {{"q", u"B"}}}}}};
    EXPECT_EQ(read, expected);
}

TEST(TextBinary, DamagedDataKeepsWhatWasReadBeforeIt)
{
    const Bytes whole = Encode(kTwoChapters);
    // Offsets in the encoding of kTwoChapters: chapter "a" ends at 35, "b" starts with its name.
    struct Case
    {
        size_t cut;
        TextChapterMap expected;
    };
    // A chapter or section is entered as soon as its name is complete, a phrase only once its
    // whole text is. A cut at 9 falls right after the name "a" and leaves that chapter empty; at
    // 34 one byte of "Hi" is missing, so section "s" has no phrase. The whole is 75 bytes long:
    // the cuts at 67 and 74 fall in the name length and the text length of "r", and "q" before it
    // is kept.
    const Case cases[] = {
        {0, {}},
        {3, {}},
        {4, {}},
        {9, {{"a", {}}}},
        {18, {{"a", {{"s", {}}}}}},
        {34, {{"a", {{"s", {}}}}}},
        {35, {{"a", {{"s", {{"p", u"Hi"}}}}}}},
        {40, {{"a", {{"s", {{"p", u"Hi"}}}}}, {"b", {}}}},
        {whole.size() - 8, {{"a", {{"s", {{"p", u"Hi"}}}}}, {"b", {{"t", {{"q", u"\u00E9\uFFFF"}}}}}}},
        {whole.size() - 1, {{"a", {{"s", {{"p", u"Hi"}}}}}, {"b", {{"t", {{"q", u"\u00E9\uFFFF"}}}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cut at " + std::to_string(c.cut));
        cMemoryStream stream = StreamOf(Bytes(whole.begin(), whole.begin() + static_cast<long>(c.cut)));
        TextChapterMap read;
        EXPECT_FALSE(ReadTextChapters(stream, read));
        EXPECT_EQ(read, c.expected);
    }
    // Every other cut fails cleanly too.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        cMemoryStream stream = StreamOf(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
        TextChapterMap read;
        EXPECT_FALSE(ReadTextChapters(stream, read)) << "cut at " << cut;
    }
}

TEST(TextBinary, CountsAndLengthsBeyondTheDataStopTheRead)
{
    // In turn these overstate the chapter count, a name length (7FFFFFFF with one byte behind it),
    // a section count with no data after it and a text length with one unit present. The read has
    // to end where the data does, not trust the number.
    const Bytes cases[] = {
        {0xFF, 0xFF, 0xFF, 0xFF},
        {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'c'},
        {1, 0, 0, 0, 1, 0, 0, 0, 'c', 0x00, 0x00, 0x00, 0x40},
        {1, 0, 0, 0, 1, 0, 0, 0, 'c', 1, 0, 0, 0, 1, 0, 0, 0, 's', 1, 0, 0, 0, 1, 0, 0, 0, 'p', 0xFF, 0xFF, 0xFF, 0xFF, 'H', 0},
    };
    for (const Bytes& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        cMemoryStream stream = StreamOf(bytes);
        TextChapterMap read;
        EXPECT_FALSE(ReadTextChapters(stream, read));
        // A huge count must not fill the map with made-up chapters; no case holds more than one
        // real name.
        EXPECT_LE(read.size(), 1u);
    }
}

TEST(TextResource, LoadsThePackFormAndLogsDamage)
{
    const Bytes whole = Encode(kTwoChapters);
    {
        cTextResource resource = ResourceOver(whole);
        cLogCapture log;
        EXPECT_TRUE(resource.Load());
        EXPECT_EQ(resource.Chapters(), kTwoChapters);
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_TRUE(resource.Unload());
        EXPECT_TRUE(resource.Chapters().empty());
    }
    {
        // Forty bytes hold all of chapter "a" and just the name of "b", hence two chapters. Load
        // still reports success, so the log line is the only sign of damage.
        cTextResource resource = ResourceOver(Bytes(whole.begin(), whole.begin() + 40));
        cLogCapture log;
        EXPECT_TRUE(resource.Load());
        EXPECT_EQ(resource.Chapters().size(), 2u);
        EXPECT_EQ(log.Count("text resource strings: damaged text data"), 1);
    }
    {
        // No bytes at all (a missing file) is no text, not damage.
        cTextResource resource = ResourceOver(Bytes());
        cLogCapture log;
        EXPECT_TRUE(resource.Load());
        EXPECT_TRUE(resource.Chapters().empty());
        EXPECT_TRUE(log.Lines().empty());
    }
    // Without any source Load succeeds as well and leaves the chapters empty.
    cTextResource unreadable("strings", cResourceSource());
    EXPECT_TRUE(unreadable.Load());
    EXPECT_TRUE(unreadable.Chapters().empty());
}

// The defaults are those of the texts form, but groups are not: here a phrase inside a nested
// group is passed over, not lifted into the section.
TEST(TextResource, FillsFromItsDescriptionAndWritesThatAsThePackForm)
{
    const std::string description = R"(<resources><resource name="strings" type="text_resource">
        <chapter name="c">
          <section name="s">
            <phrase name="p" text="set below"/>
            <phrase text="unnamed"/>
            <phrase name="empty"/>
            <group><phrase name="nested" text="ignored"/></group>
          </section>
          <section><phrase name="p" text="default section"/></section>
          <group name="ignored"/>
        </chapter>
        <chapter><section name="s"/></chapter>
      </resource></resources>)";
    XmlDocument document;
    ASSERT_TRUE(document.Parse(description.data(), description.size()));
    // Line-break entities that reach this form undecoded stay as they are.
    XmlNode* phrase = document.GetRoot().FindChild("resource\\chapter\\section\\phrase");
    ASSERT_NE(phrase, nullptr);
    phrase->FindAttribute("text")->SetValue("one\\ntwo&#xA;three");
    cTextResource resource("strings", cResourceSource());
    // The root is the list of resources; its first child is the element that describes this one.
    resource.LoadFromXml(document.GetRoot().GetFirstChild());

    // The nameless second chapter has a section without phrases, and both are kept although they
    // hold no text.
    const TextChapterMap expected = {
        {"c", {{"s", {{"p", u"one\ntwo&#xA;three"}, {"def", u"unnamed"}, {"empty", u"def"}}},
               {"default", {{"p", u"default section"}}}}},
        {"default", {{"s", {}}}},
    };
    EXPECT_EQ(resource.Chapters(), expected);

    // A resource filled from its description keeps those texts when loaded.
    EXPECT_TRUE(resource.Load());
    EXPECT_EQ(resource.Chapters(), expected);

    // Read back through a stream, the written bytes must give the same map, the empty section
    // included.
    cMemoryStream packed;
    EXPECT_TRUE(resource.WriteData(packed));
    cTextResource reread = ResourceOver(BytesOf(packed));
    EXPECT_TRUE(reread.Load());
    EXPECT_EQ(reread.Chapters(), expected);
}
