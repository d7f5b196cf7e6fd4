/*
 * Pins down the byte layout that the stream helpers write and the way their readers fail. Writers
 * put a 32-bit count before strings and vectors, and obey the byte swap flag that cByteSwapScope
 * sets. Readers take little-endian data whatever the flag says, so data written under the flag
 * does not read back. The refusal tests feed hand-made bytes to the readers and check what is left
 * in the output variable.
 */
#include "io/MemoryStream.h"
#include "io/StreamHelpers.h"
#include "support/ByteStreams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {


} // namespace

TEST(StreamHelpers, WritersUseLittleEndianOrReverseUnderTheFlag)
{
    const float half = 0.5f; // 0x3F000000
    for (bool swap : {false, true}) {
        SCOPED_TRACE(swap ? "swapped" : "plain");
        cByteSwapScope scope(swap);
        cMemoryStream stream;
        EXPECT_EQ(StreamWriteValue32(stream, 0x01020304u), 4u);
        EXPECT_EQ(StreamWriteInt32(stream, &half), 4u);
        StreamWriteString(stream, "ab");
        StreamWriteStringVector(stream, {"", "c"});
        // In order: the integer, the float, the length 2 with "ab", then the vector's count 2, an
        // empty string's length 0, and length 1 with 'c'. The characters are the same in both
        // layouts.
        const std::vector<uint8_t> plain = {4, 3, 2, 1, 0, 0, 0, 0x3F, 2, 0, 0, 0, 'a', 'b',
                                            2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 'c'};
        const std::vector<uint8_t> swapped = {1, 2, 3, 4, 0x3F, 0, 0, 0, 0, 0, 0, 2, 'a', 'b',
                                              0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 'c'};
        EXPECT_EQ(BytesOf(stream), swap ? swapped : plain);
    }
}

TEST(StreamHelpers, RoundTripsAndReadersNeverSwap)
{
    cMemoryStream stream;
    StreamWriteValue32(stream, 0xDEADBEEFu);
    const float value = -2.25f;
    StreamWriteInt32(stream, &value);
    // The explicit length 9 keeps the zero byte inside the text; without it the string would stop
    // after "with".
    const std::string text("with\0zero", 9);
    StreamWriteString(stream, text);
    const std::vector<std::string> texts = {"one", "", "three"};
    StreamWriteStringVector(stream, texts);
    stream.Seek(0, STREAM_SEEK_BEGIN);

    // Opened after the writing, so the data is little-endian. A reader that obeyed the flag would
    // return 0xEFBEADDE for the first number.
    cByteSwapScope scope(true);
    int32_t number = 0;
    float real = 0;
    std::string readText;
    // Starts with an entry so that the read has to replace the old content, not append to it.
    std::vector<std::string> readTexts = {"old"};
    EXPECT_TRUE(StreamReadInt32(stream, number));
    EXPECT_EQ(static_cast<uint32_t>(number), 0xDEADBEEFu);
    EXPECT_TRUE(StreamReadFloat(stream, real));
    EXPECT_EQ(real, value);
    EXPECT_TRUE(StreamReadString(stream, readText));
    EXPECT_EQ(readText, text);
    EXPECT_TRUE(StreamReadStringVector(stream, readTexts));
    EXPECT_EQ(readTexts, texts);
    // A failed read leaves the variable alone, hence a start value other than zero.
    uint32_t beyond = 7;
    EXPECT_FALSE(StreamReadUInt32(stream, beyond));
    EXPECT_EQ(beyond, 7u);
}

TEST(StreamHelpers, StringReaderRefusesLengthsBeyondTheStream)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // Read as little-endian, the last row's length is 0x02000000, far more than the two bytes that
    // follow.
    const Case cases[] = {
        {"short length", {3, 0}},
        {"length past the end", {10, 0, 0, 0, 'a', 'b', 'c'}},
        {"huge length", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}},
        {"swapped length", {0, 0, 0, 2, 'a', 'b'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cMemoryStream stream = StreamOf(c.bytes);
        std::string text = "keep";
        EXPECT_FALSE(StreamReadString(stream, text));
        EXPECT_EQ(text, "keep");
    }
}

TEST(StreamHelpers, VectorReaderRefusesCountsBeyondTheStream)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<std::string> after;
    };
    // A string takes at least its 4 length bytes, so a count of 3 cannot fit in the 8 bytes left
    // and the vector stays as it was. In the last row a count of 2 fits in 10 bytes: "a" is
    // stored, then the second string fails and "y" remains.
    const Case cases[] = {
        {"huge count", {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}, {"x", "y"}},
        {"count past the end", {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {"x", "y"}},
        {"second string cut", {2, 0, 0, 0, 1, 0, 0, 0, 'a', 5, 0, 0, 0, 'b'}, {"a", "y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cMemoryStream stream = StreamOf(c.bytes);
        std::vector<std::string> texts = {"x", "y"};
        EXPECT_FALSE(StreamReadStringVector(stream, texts));
        EXPECT_EQ(texts, c.after);
    }
}

TEST(StreamHelpers, WideStringsKeepTheirUnitsLittleEndianAndRefuseShortData)
{
    cByteSwapScope scope(true);
    cMemoryStream stream;
    // Four bytes of count plus two units of two bytes each.
    EXPECT_EQ(StreamWriteWideString(stream, u"A\u00e9"), 8u);
    // The count follows the flag; the units never do.
    EXPECT_EQ(BytesOf(stream), (std::vector<uint8_t>{0, 0, 0, 2, 'A', 0, 0xE9, 0}));

    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"short count", {2, 0}},
        {"units past the end", {2, 0, 0, 0, 'A', 0, 'B'}},
        {"huge count", {0xFF, 0xFF, 0xFF, 0xFF, 'A', 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cMemoryStream input = StreamOf(c.bytes);
        WideString text = u"keep";
        EXPECT_FALSE(StreamReadWideString(input, text));
        EXPECT_EQ(text, u"keep");
        // A refused read also puts the stream back to where it began, even when the count itself
        // could be read.
        EXPECT_EQ(input.Position(), 0u);
    }
    cMemoryStream input = StreamOf({2, 0, 0, 0, 'A', 0, 0xE9, 0});
    WideString text;
    EXPECT_TRUE(StreamReadWideString(input, text));
    EXPECT_EQ(text, u"A\u00e9");
}
