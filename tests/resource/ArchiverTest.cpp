/*
 * Packs byte strings through the zlib archiver and the general archiver, unpacks them again and
 * compares the bytes. Helpers turn strings into rewound streams and back, and ZlibBlob supplies
 * the reference blob: a 4-byte raw size, then the zlib stream. Failure cases are made by editing
 * bytes of a good blob, with a log capture opened before the call so that its messages can be
 * counted. The byte-swap flag is global, so the test that sets it must clear it before packing
 * anything else.
 */
#include "archiver/Archiver.h"
#include "archiver/ZlibArchiver.h"
#include "io/MemoryStream.h"
#include "io/StreamHelpers.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

cMemoryStream StreamOf(const std::string& bytes)
{
    cMemoryStream stream;
    stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // Rewinds so that a consumer starts at the first byte, not where the write stopped.
    stream.Seek(0, STREAM_SEEK_BEGIN);
    return stream;
}

// Takes the whole buffer whatever the stream position is; the explicit length keeps zero bytes
// inside the data.
std::string TextOfStream(cMemoryStream& stream)
{
    return std::string(reinterpret_cast<const char*>(stream.Data()), stream.Size());
}

// Calls the zlib archiver directly, so the result can also serve as the expected output of
// cArchiver. A failed compression is recorded, but the test goes on with whatever the blob holds.
std::string ZlibBlob(const std::string& raw)
{
    cMemoryStream input = StreamOf(raw);
    cMemoryStream blob;
    cZlibArchiver zlib;
    EXPECT_TRUE(zlib.Compress(input, blob));
    return TextOfStream(blob);
}

uint32_t FirstValue(const std::string& bytes)
{
    cMemoryStream stream = StreamOf(bytes);
    uint32_t value = 0;
    StreamReadUInt32(stream, value);
    return value;
}

// Compressible text, so that a real method always wins.
const std::string kRepetitive(4000, 'a');

} // namespace

TEST(ZlibArchiver, RoundTripsAndStoresTheRawSizeFirst)
{
    // An empty input still gives a blob with a stored size of 0, and that blob must unpack
    // successfully; a blob of no bytes at all is a failure, tested further down.
    for (const std::string& raw : {std::string("0123456789"), std::string(), kRepetitive}) {
        const std::string blob = ZlibBlob(raw);
        EXPECT_EQ(FirstValue(blob), raw.size());
        cMemoryStream input = StreamOf(blob);
        cMemoryStream output;
        cZlibArchiver zlib;
        ASSERT_TRUE(zlib.Uncompress(input, output));
        EXPECT_EQ(TextOfStream(output), raw);
    }
}

TEST(ZlibArchiver, ReorderSwapsTheStoredSizeOnly)
{
    SetByteSwapFlag(true);
    const std::string swapped = ZlibBlob("0123456789");
    SetByteSwapFlag(false);
    const std::string plain = ZlibBlob("0123456789");
    // The size 10 is stored as 00 00 00 0A when swapped and 0A 00 00 00 otherwise. The length
    // argument is needed because the literal begins with zero bytes.
    EXPECT_EQ(swapped.substr(0, 4), std::string("\0\0\0\x0A", 4));
    EXPECT_EQ(swapped.substr(4), plain.substr(4));
}

TEST(ZlibArchiver, DamagedBlobsFailWithAnEmptyOutputAndALogLine)
{
    const std::string good = ZlibBlob(kRepetitive);
    std::string badStream = good;
    // Bytes 0 to 3 are the size and 4 to 5 the zlib header, so byte 6 is the first of the
    // compressed data. XOR with a nonzero value is sure to change it.
    badStream[6] = static_cast<char>(badStream[6] ^ 0x5A);
    std::string hugeSize = good;
    hugeSize.replace(0, 4, std::string("\xFF\xFF\xFF\x7F", 4));
    std::string shortSize = good;
    shortSize.replace(0, 4, std::string("\x10\0\0\0", 4)); // 16 bytes declared, 4000 packed
    struct Case
    {
        const char* what;
        std::string blob;
        // An empty blob fails silently; every other case must log exactly one line.
        bool logs;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"one byte", "\x0A", true},
        {"three bytes", std::string("\x0A\0\0", 3), true},
        {"size only", std::string("\x0A\0\0\0", 4), true},
        {"damaged stream", badStream, true},
        {"truncated stream", good.substr(0, good.size() - 5), true},
        {"absurd declared size", hugeSize, true},
        {"declared size too small", shortSize, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cLogCapture log;
        cMemoryStream input = StreamOf(c.blob);
        cMemoryStream output;
        EXPECT_FALSE(cArchiver::Instance()->Uncompress(input, output, "Zlib"));
        EXPECT_EQ(output.Size(), 0u);
        EXPECT_EQ(log.Count("zlib uncompression failed"), c.logs ? 1 : 0);
    }
}

TEST(ZlibArchiver, OutputMustMatchTheDeclaredSize)
{
    const std::string ten = ZlibBlob("0123456789");
    // The 13 bytes are 4 of size, 2 of zlib header, 3 of compressed data and 4 of checksum.
    std::string hugeDeclared = ZlibBlob("x"); // 13 bytes in all
    hugeDeclared.replace(0, 4, std::string("\0\0\0\x10", 4));
    std::string shortByOne = ten;
    // The size is stored low byte first, so replacing byte 0 turns 10 into 11 and leaves the
    // stream itself intact.
    shortByOne[0] = 11;
    std::string longByOne = ten;
    longByOne[0] = 9;
    struct Case
    {
        const char* what;
        std::string blob;
        const char* reason;
    };
    const Case cases[] = {
        {"13 bytes declaring 256 MiB", hugeDeclared, "holds 1 of the declared 268435456 bytes"},
        {"short by one", shortByOne, "holds 10 of the declared 11 bytes"},
        {"long by one", longByOne, "more than the declared 9 bytes"},
    };
    ASSERT_EQ(hugeDeclared.size(), 13u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cLogCapture log;
        cMemoryStream input = StreamOf(c.blob);
        cMemoryStream output;
        cZlibArchiver zlib;
        EXPECT_FALSE(zlib.Uncompress(input, output, "resource r of pack p"));
        EXPECT_EQ(output.Size(), 0u);
        // The declared size reserved nothing: the room follows what the stream delivered.
        EXPECT_LT(output.Capacity(), 1u << 20);
        EXPECT_EQ(log.Count(c.reason), 1);
        EXPECT_EQ(log.Count("(resource r of pack p)"), 1);
    }
}

TEST(ZlibArchiver, LargeOutputsGrowInStepsAndIncompressibleInputRoundTrips)
{
    // 4 MB that zlib cannot shrink, and 4 MB that it shrinks a thousandfold.
    std::string noise(4u << 20, '\0');
    // A fixed seed gives the same noise on every run. The top byte of the state is used because
    // the low bits of such a generator repeat in short cycles, which zlib could shrink.
    uint32_t state = 12345;
    for (char& byte : noise) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    const std::string zeros(4u << 20, '\0');
    const std::string* const raws[] = {&noise, &zeros};
    for (const std::string* raw : raws) {
        cLogCapture log;
        cMemoryStream input = StreamOf(*raw);
        cMemoryStream blob;
        std::string method;
        cArchiver::Instance()->Compress(input, blob, COMPRESS_DEFAULT, method);
        EXPECT_EQ(method, "Zlib");
        cMemoryStream output;
        ASSERT_TRUE(cArchiver::Instance()->Uncompress(blob, output, method));
        // Compared inside EXPECT_TRUE so that a mismatch does not print two 4 MB strings.
        EXPECT_TRUE(TextOfStream(output) == *raw);
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(Archiver, ListsRawFirstThenTheMethods)
{
    // The list starts with an entry to show that the call appends to it and does not clear it.
    std::vector<std::string> names{"kept"};
    cArchiver::Instance()->ListMethodNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "", "Zlib"}));
}

TEST(Archiver, CompressModesChooseTheMethod)
{
    // Ten distinct bytes do not shrink under zlib.
    const std::string small = "0123456789";
    struct Case
    {
        int mode;
        std::string input;
        const char* method;
    };
    // For the ten-byte input, the size, zlib header and checksum alone take 4 + 2 + 4 = 10 bytes,
    // so the blob must be larger and the best mode keeps the raw bytes. Mode 7 is expected to
    // store as well, even though its input would compress well.
    const Case cases[] = {
        {COMPRESS_DEFAULT, kRepetitive, "Zlib"},
        {COMPRESS_DEFAULT, small, "Zlib"}, // the default method even when larger
        {COMPRESS_BEST, kRepetitive, "Zlib"},
        {COMPRESS_BEST, small, ""},
        {COMPRESS_STORED, kRepetitive, ""},
        {7, kRepetitive, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.input.size() << " bytes");
        cMemoryStream input = StreamOf(c.input);
        cMemoryStream output;
        // Starts with a wrong name, so a Compress that left it unset for raw output would be
        // noticed.
        std::string method = "stale";
        EXPECT_TRUE(cArchiver::Instance()->Compress(input, output, c.mode, method));
        EXPECT_EQ(method, c.method);
        if (method.empty())
            EXPECT_EQ(TextOfStream(output), c.input);
        else
            EXPECT_EQ(TextOfStream(output), ZlibBlob(c.input));
        cMemoryStream unpacked;
        ASSERT_TRUE(cArchiver::Instance()->Uncompress(output, unpacked, method));
        EXPECT_EQ(TextOfStream(unpacked), c.input);
    }
}

TEST(Archiver, UnknownMethodFailsAndLogs)
{
    cLogCapture log;
    cMemoryStream input = StreamOf("abc");
    cMemoryStream output;
    EXPECT_FALSE(cArchiver::Instance()->Uncompress(input, output, "Lzma"));
    cMemoryStream copy = StreamOf("keep");
    EXPECT_FALSE(cArchiver::Instance()->UncompressCopy(input, copy, "Lzma"));
    EXPECT_EQ(TextOfStream(copy), "keep");
    EXPECT_EQ(log.Count("archiver method not found "), 2);
}

TEST(Archiver, UncompressCopyLeavesTheOutputAloneOnFailure)
{
    std::string bad = ZlibBlob(kRepetitive);
    // Byte 8 lies behind the 4-byte size and the 2-byte zlib header, so the failure comes only
    // once unpacking is under way.
    bad[8] = static_cast<char>(bad[8] ^ 0x33);
    cMemoryStream input = StreamOf(bad);
    cMemoryStream output = StreamOf("keep");
    cLogCapture log;
    EXPECT_FALSE(cArchiver::Instance()->UncompressCopy(input, output, "Zlib"));
    EXPECT_EQ(TextOfStream(output), "keep");

    cMemoryStream good = StreamOf(ZlibBlob(kRepetitive));
    cMemoryStream fresh;
    EXPECT_TRUE(cArchiver::Instance()->UncompressCopy(good, fresh, "Zlib"));
    EXPECT_EQ(TextOfStream(fresh), kRepetitive);
}
