/*
 * Exercises the file, memory and range streams through the calls they share: read, write, seek,
 * resize and copy. File tests work on real files in a temporary folder and often close the stream
 * in an inner scope before looking at the result. The copy tests run the same cases through the
 * chunked copy of cStream and the direct one of cMemoryStream, which have to agree. The two main
 * streams differ in their end flag: a file stream sets it when a read finds nothing left, a memory
 * stream as soon as the position equals the size.
 */
#include "io/FileStream.h"
#include "io/MemoryStream.h"
#include "io/StreamRange.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Gives 0, 1, 2 and so on, so that up to 256 bytes a value also tells the offset it came from.
// Beyond that the values wrap to 0.
std::vector<uint8_t> Counting(uint32_t count)
{
    std::vector<uint8_t> bytes(count);
    std::iota(bytes.begin(), bytes.end(), uint8_t(0));
    return bytes;
}

void Fill(cMemoryStream& stream, const std::vector<uint8_t>& bytes)
{
    stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// Returns the whole content whatever the current position, since ReadAll starts from the
// beginning. The position is put back afterwards so that a check does not disturb the stream it
// looks at.
std::vector<uint8_t> Content(cStream& stream)
{
    const uint32_t position = stream.Position();
    std::vector<uint8_t> bytes = stream.ReadAll();
    stream.Seek(static_cast<int32_t>(position), STREAM_SEEK_BEGIN);
    return bytes;
}

// Records the size of every write it receives.
class cRecordingStream : public cMemoryStream
{
public:
    // Notes the requested size, then lets the memory stream store the bytes, so the content can be
    // checked as well as the sizes.
    uint32_t Write(const void* source, uint32_t count) override
    {
        m_writes.push_back(count);
        return cMemoryStream::Write(source, count);
    }
    std::vector<uint32_t> m_writes;
};

} // namespace

TEST(FileStream, MissingFileIsAnEmptyEndedStreamAndLogsOnce)
{
    cTempFolder folder;
    const std::string path = folder / "missing.bin";
    cLogCapture log;
    cFileStream stream(path, FILE_OPEN_EXISTING, FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
    ASSERT_EQ(log.Lines().size(), 1u);
    // The line names the file and line of its log site.
    EXPECT_THAT(log.Lines()[0], ::testing::StartsWith("engine/platform/Win32File.cpp("));
    // 2 is the Win32 code for a file that was not found.
    EXPECT_THAT(log.Lines()[0], ::testing::EndsWith("): Error: Could not open file: " + path + " error: 2"));
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_TRUE(stream.IsEnd());
    EXPECT_EQ(stream.Size(), 0u);
    char byte = 'x';
    EXPECT_EQ(stream.Read(&byte, 1), 0u);
    EXPECT_EQ(stream.Write(&byte, 1), 0u);
    EXPECT_EQ(stream.Seek(3, STREAM_SEEK_BEGIN), 0u);
    EXPECT_FALSE(stream.SetSize(4));
    // The calls on the closed stream above fail quietly; the failed open remains the one logged
    // line.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(FileStream, EndIsSetOnlyByAReadPastTheEndAndClearedBySeek)
{
    cTempFolder folder;
    const std::string path = folder.WriteFile("four.bin", "abcd");
    cFileStream stream(path, FILE_OPEN_EXISTING, FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
    char bytes[8];
    EXPECT_EQ(stream.Size(), 4u);
    // Takes exactly what is there. Reaching the end this way does not set the flag; the next read,
    // which gets 0 bytes, does.
    EXPECT_EQ(stream.Read(bytes, 4), 4u);
    EXPECT_FALSE(stream.IsEnd());
    EXPECT_EQ(stream.Read(bytes, 4), 0u);
    EXPECT_TRUE(stream.IsEnd());
    EXPECT_EQ(stream.Seek(-1, STREAM_SEEK_END), 3u);
    EXPECT_FALSE(stream.IsEnd());
    // A short read, 1 byte of the 8 asked for, still counts as a success and leaves the flag
    // clear.
    EXPECT_EQ(stream.Read(bytes, 8), 1u);
    EXPECT_FALSE(stream.IsEnd());
    EXPECT_EQ(stream.Seek(-2, STREAM_SEEK_CURRENT), 2u);
}

TEST(FileStream, CreationModes)
{
    struct Case
    {
        int mode;
        bool existing;
        bool opens;
        std::string contentAfterWritingX;
    };
    const Case cases[] = {
        {FILE_CREATE_ALWAYS, true, true, "X"},
        {FILE_CREATE_ALWAYS, false, true, "X"},
        {FILE_CREATE_NEW, true, false, "old"},
        {FILE_CREATE_NEW, false, true, "X"},
        {FILE_OPEN_ALWAYS, true, true, "Xld"}, // writers keep what they do not overwrite
        {FILE_OPEN_ALWAYS, false, true, "X"},
        {FILE_OPEN_EXISTING, true, true, "Xld"},
        {FILE_OPEN_EXISTING, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " existing " << c.existing);
        cTempFolder folder;
        if (c.existing)
            folder.WriteFile("f.txt", "old");
        // Captures the log lines of the modes that fail to open.
        cLogCapture quiet;
        {
            cFileStream stream(folder / "f.txt", c.mode, FILE_ACCESS_READ | FILE_ACCESS_WRITE, FILE_SHARE_READ_BIT);
            EXPECT_EQ(stream.IsOpen(), c.opens);
            // Also called when the open failed. It then writes nothing, which is why
            // FILE_CREATE_NEW on an existing file still leaves "old".
            stream.Write("X", 1);
        }
        // For FILE_OPEN_EXISTING without a file, the empty string stands for a file that was not
        // created.
        EXPECT_EQ(folder.ReadFile("f.txt"), c.contentAfterWritingX);
    }
}

TEST(FileStream, SetSizeShortensAndBackslashPathsWork)
{
    cTempFolder folder;
    folder.WriteFile("sub/data.bin", "0123456789");
    cFileStream stream(folder.Path() + "\\sub\\data.bin", FILE_OPEN_ALWAYS, FILE_ACCESS_READ | FILE_ACCESS_WRITE,
                       FILE_SHARE_READ_BIT);
    ASSERT_TRUE(stream.IsOpen());
    EXPECT_TRUE(stream.SetSize(3));
    EXPECT_EQ(stream.Size(), 3u);
    // The position was 0 before the call: resizing a file moves the stream to the new end.
    EXPECT_EQ(stream.Position(), 3u);
    const std::vector<uint8_t> all = stream.ReadAll();
    EXPECT_EQ(std::string(all.begin(), all.end()), "012");
}

// Small reads come from a window of the file kept in memory: whatever the mix of reads
// and seeks, the bytes are the file's, at the stream's position.
TEST(FileStream, ReadsAndSeeksAroundTheWindowGiveTheFileBytes)
{
    cTempFolder folder;
    const uint32_t window = cFileStream::kWindowSize;
    // Not periodic in 256, so that a read from a wrong place cannot match by chance.
    std::vector<uint8_t> file(window * 2 + window / 2);
    // The added i / 251 shifts the pattern: byte 0 is 0 but byte 256 is 257 cut to 1.
    for (size_t i = 0; i < file.size(); ++i)
        file[i] = uint8_t(i + i / 251);
    const std::string path = folder.WriteFile("counting.bin", std::string(file.begin(), file.end()));
    cFileStream stream(path, FILE_OPEN_EXISTING, FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
    struct Step
    {
        int32_t seek; // -1 reads on from where the last step ended
        uint32_t count;
    };
    // The order matters, as each step starts with the window that the steps before it left behind.
    const Step steps[] = {
        {0, 4},                        // fills the window
        {-1, 7},                       // from the window
        {int32_t(window) - 3, 8},      // runs across its end
        {2, 4},                        // back before it
        {10, window + 100},            // larger than the window: partly kept, the rest from the file
        {int32_t(window) * 2, window}, // a whole window's worth is read straight
        {int32_t(file.size()) - 5, 9}, // cut at the end
    };
    uint32_t position = 0;
    for (const Step& step : steps) {
        if (step.seek >= 0)
            position = stream.Seek(step.seek, STREAM_SEEK_BEGIN);
        ASSERT_EQ(position, step.seek >= 0 ? uint32_t(step.seek) : position);
        std::vector<uint8_t> got(step.count);
        const uint32_t n = stream.Read(got.data(), step.count);
        // The file is two and a half windows long, so the step at two windows asks for one and
        // gets half. The last step starts 5 bytes before the end and gets 5 of its 9.
        const uint32_t expected = std::min<uint32_t>(step.count, uint32_t(file.size()) - position);
        ASSERT_EQ(n, expected) << "at " << position;
        EXPECT_TRUE(std::equal(got.begin(), got.begin() + n, file.begin() + position)) << "at " << position;
        position += n;
        EXPECT_EQ(stream.Position(), position);
    }
    // The last step was cut short but did get bytes, so the end is not flagged until a read
    // returns nothing.
    EXPECT_FALSE(stream.IsEnd());
    char byte = 0;
    EXPECT_EQ(stream.Read(&byte, 1), 0u);
    EXPECT_TRUE(stream.IsEnd());
}

// A write lands at the stream's position, not where the window's read left the file, and
// the next read sees it.
TEST(FileStream, AWriteAfterSmallReadsLandsAtThePositionAndIsReadBack)
{
    cTempFolder folder;
    const std::string path = folder.WriteFile("text.txt", "0123456789abcdef");
    {
        cFileStream stream(path, FILE_OPEN_ALWAYS, FILE_ACCESS_READ | FILE_ACCESS_WRITE, FILE_SHARE_READ_BIT);
        char bytes[8] = {};
        ASSERT_EQ(stream.Read(bytes, 4), 4u);
        // Four bytes have been handed out, so this replaces "45" at offsets 4 and 5, however far
        // the window has read ahead.
        EXPECT_EQ(stream.Write("XY", 2), 2u);
        EXPECT_EQ(stream.Position(), 6u);
        ASSERT_EQ(stream.Read(bytes, 2), 2u);
        EXPECT_EQ(std::string(bytes, 2), "67");
        EXPECT_EQ(stream.Seek(2, STREAM_SEEK_BEGIN), 2u);
        // Goes back over the written bytes: the old "45" must not come back from memory.
        ASSERT_EQ(stream.Read(bytes, 6), 6u);
        EXPECT_EQ(std::string(bytes, 6), "23XY67");
    }
    {
        // A move from the end goes through the file; a read from the window then moves the
        // stream on without it.
        cFileStream stream(path, FILE_OPEN_ALWAYS, FILE_ACCESS_READ | FILE_ACCESS_WRITE, FILE_SHARE_READ_BIT);
        char bytes[2] = {};
        ASSERT_EQ(stream.Read(bytes, 2), 2u);
        // The file has 16 bytes, so three back from the end is offset 13, where 'd' stands.
        EXPECT_EQ(stream.Seek(-3, STREAM_SEEK_END), 13u);
        ASSERT_EQ(stream.Read(bytes, 1), 1u);
        EXPECT_EQ(bytes[0], 'd');
        EXPECT_EQ(stream.Write("Z", 1), 1u);
    }
    // The 'Z' belongs at offset 14, right after the 'd' that was read, so it replaces 'e' and the
    // final 'f' stays.
    cFileStream reread(path, FILE_OPEN_EXISTING, FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
    const std::vector<uint8_t> all = reread.ReadAll();
    EXPECT_EQ(std::string(all.begin(), all.end()), "0123XY6789abcdZf");
}

TEST(FileStream, FolderIsNotAFile)
{
    cTempFolder folder;
    cLogCapture log;
    cFileStream stream(folder.Path(), FILE_OPEN_EXISTING, FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
    EXPECT_FALSE(stream.IsOpen());
    // A folder takes the same path as any failed open: a closed stream and one logged line.
    EXPECT_EQ(log.Count("Could not open file"), 1);
}

TEST(MemoryStream, SeekClampsToTheContent)
{
    cMemoryStream stream;
    Fill(stream, Counting(10));
    stream.Seek(4, STREAM_SEEK_BEGIN);
    struct Case
    {
        int32_t offset;
        int origin;
        uint32_t expected;
    };
    const Case cases[] = {
        {-5, STREAM_SEEK_BEGIN, 0}, {3, STREAM_SEEK_BEGIN, 3},  {50, STREAM_SEEK_BEGIN, 10},
        {2, STREAM_SEEK_CURRENT, 6}, {-9, STREAM_SEEK_CURRENT, 0}, {0, STREAM_SEEK_END, 10},
        {-4, STREAM_SEEK_END, 6},   {1, STREAM_SEEK_END, 10},
    };
    // Each case starts from 4 again, so -9 from the current position would be -5 and becomes 0,
    // while 2 gives 6.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " from " << c.origin);
        stream.Seek(4, STREAM_SEEK_BEGIN);
        EXPECT_EQ(stream.Seek(c.offset, c.origin), c.expected);
        EXPECT_EQ(stream.Position(), c.expected);
        // No read is needed here: a seek to 10, the size, is enough to be at the end.
        EXPECT_EQ(stream.IsEnd(), c.expected == 10);
    }
    char byte;
    stream.Seek(0, STREAM_SEEK_END);
    EXPECT_EQ(stream.Read(&byte, 1), 0u);
}

TEST(MemoryStream, WriteGrowsSetSizeCutsThePosition)
{
    cMemoryStream stream;
    Fill(stream, Counting(4));
    // Fill left the position at 4, so ten more bytes end at 14. The temporary vector lives until
    // the call is over, so its data pointer stays valid.
    EXPECT_EQ(stream.Write(Counting(10).data(), 10), 10u);
    EXPECT_EQ(stream.Size(), 14u);
    EXPECT_EQ(stream.Position(), 14u);
    // The position, 14, would lie beyond the new size and is pulled back to 2. The buffer keeps
    // its capacity for later growth.
    EXPECT_TRUE(stream.SetSize(2));
    EXPECT_EQ(stream.Position(), 2u);
    EXPECT_EQ(stream.Size(), 2u);
    EXPECT_GE(stream.Capacity(), 14u);
}

TEST(MemoryStream, CapacityGrowsByHalfOrToTheNeed)
{
    cMemoryStream stream;
    stream.SetCapacity(100);
    // One byte too many for 100 grows the buffer by half, to 150, not to 101.
    stream.SetSize(101);
    EXPECT_EQ(stream.Capacity(), 150u);
    // Half more than 150 is 225, which is too small, so the capacity becomes exactly the 400
    // needed. Going down to 10 afterwards does not shrink it.
    stream.SetSize(400);
    EXPECT_EQ(stream.Capacity(), 400u);
    stream.SetSize(10);
    EXPECT_EQ(stream.Capacity(), 400u);
}

TEST(MemoryStream, SetCapacityCutsSizeAndPosition)
{
    cMemoryStream stream;
    Fill(stream, Counting(20));
    // Bytes beyond the new capacity are lost, so size and position both drop from 20 to 8 and the
    // first 8 bytes survive.
    stream.SetCapacity(8);
    EXPECT_EQ(stream.Capacity(), 8u);
    EXPECT_EQ(stream.Size(), 8u);
    EXPECT_EQ(stream.Position(), 8u);
    EXPECT_EQ(Content(stream), Counting(8));
    // Zero capacity leaves no buffer at all, hence the null data pointer.
    stream.SetCapacity(0);
    EXPECT_EQ(stream.Data(), nullptr);
    EXPECT_EQ(stream.Size(), 0u);
}

TEST(MemoryStream, ConstructionAndAssignmentCopy)
{
    cMemoryStream source;
    Fill(source, Counting(30));
    source.Seek(7, STREAM_SEEK_BEGIN);

    // The cast selects the constructor that takes a general stream. It copies all 30 bytes
    // although the source stands at 7, and the new stream starts at 0.
    cMemoryStream copied(static_cast<cStream&>(source));
    EXPECT_EQ(copied.Position(), 0u);
    EXPECT_EQ(Content(copied), Counting(30));

    cMemoryStream assigned;
    // Set again so that the check does not depend on where the construction above left the source.
    source.Seek(7, STREAM_SEEK_BEGIN);
    assigned = source;
    // Unlike that constructor, assignment takes over the source's position too.
    EXPECT_EQ(assigned.Position(), 7u);
    EXPECT_EQ(Content(assigned), Counting(30));

    cMemoryStream empty;
    cMemoryStream fromEmpty(static_cast<cStream&>(empty));
    EXPECT_EQ(fromEmpty.Size(), 0u);
    EXPECT_EQ(fromEmpty.Data(), nullptr);
}

// The same count rules for the chunked copy and the memory stream's direct one.
TEST(Stream, CopyFromCounts)
{
    struct Case
    {
        const char* name;
        uint32_t sourcePosition;
        uint32_t count;
        uint32_t copiedFrom; // first source byte copied
        uint32_t copied;
    };
    // STREAM_COPY_ALL goes back to the start of the source, so from 5 it still copies all 20
    // bytes. Other counts begin at the source's position and are cut to what is left: 100 from 15
    // copies 5.
    const Case cases[] = {
        {"nothing", 5, 0, 0, 0},
        {"all rewinds", 5, STREAM_COPY_ALL, 0, 20},
        {"some", 5, 4, 5, 4},
        {"more than left", 15, 100, 15, 5},
        {"at the end", 20, 3, 0, 0},
    };
    const auto source = Counting(20);
    for (const Case& c : cases) {
        for (bool direct : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (direct ? " direct" : " chunked"));
            cMemoryStream from;
            Fill(from, source);
            from.Seek(static_cast<int32_t>(c.sourcePosition), STREAM_SEEK_BEGIN);
            cRecordingStream recording;
            cMemoryStream plain;
            // Binds to one of the two objects without copying it, so the recording stream keeps
            // its own Write.
            cMemoryStream& target = direct ? plain : recording;
            // Two bytes already in the target show that the copy goes in at the target's position
            // and leaves earlier content alone.
            target.Write("ab", 2);
            // Naming cStream in the call runs the base class's chunked copy in place of the memory
            // stream's own.
            const uint32_t copied = direct ? target.CopyFrom(from, c.count) : target.cStream::CopyFrom(from, c.count);
            EXPECT_EQ(copied, c.copied);
            std::vector<uint8_t> expected{'a', 'b'};
            expected.insert(expected.end(), source.begin() + c.copiedFrom, source.begin() + c.copiedFrom + c.copied);
            EXPECT_EQ(target.Position(), 2 + c.copied);
            EXPECT_EQ(Content(target), expected);
        }
    }
}

TEST(Stream, CopyFromMovesAtMostOneMebibyteAtATime)
{
    const uint32_t mebibyte = 1024 * 1024;
    cMemoryStream source;
    // Just the size counts here: two full chunks and a rest of 5 bytes make three writes.
    source.SetSize(2 * mebibyte + 5);
    cRecordingStream target;
    EXPECT_EQ(target.cStream::CopyFrom(source), 2 * mebibyte + 5);
    EXPECT_EQ(target.m_writes, (std::vector<uint32_t>{mebibyte, mebibyte, 5}));
}

// A window that claims more than its stream holds is a source that ends early.
TEST(Stream, CopyFromAShortSourceKeepsOnlyWhatWasRead)
{
    cMemoryStream backing;
    Fill(backing, Counting(10));
    for (bool direct : {false, true}) {
        SCOPED_TRACE(direct ? "direct" : "chunked");
        cStreamRange shortSource(&backing, 0, 100);
        cMemoryStream target;
        // 50 bytes are asked for and the range claims 100, but the backing stream yields 10. The
        // target's size has to follow the bytes read, not the count requested.
        const uint32_t copied = direct ? target.CopyFrom(shortSource, 50) : target.cStream::CopyFrom(shortSource, 50);
        EXPECT_EQ(copied, 10u);
        EXPECT_EQ(target.Size(), 10u);
        EXPECT_EQ(target.Position(), 10u);
        EXPECT_EQ(Content(target), Counting(10));
    }
}

TEST(Stream, CopyFromAFileIntoAFile)
{
    cTempFolder folder;
    folder.WriteFile("in.bin", "hello world");
    cFileStream in(folder / "in.bin", FILE_OPEN_EXISTING, FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
    cFileStream out(folder / "out.bin", FILE_CREATE_ALWAYS, FILE_ACCESS_READ | FILE_ACCESS_WRITE, FILE_SHARE_READ_BIT);
    // Moved away from the start to show that a copy without a count rewinds its source: all 11
    // bytes arrive, not just "world".
    in.Seek(6, STREAM_SEEK_BEGIN);
    EXPECT_EQ(out.CopyFrom(in), 11u);
    // The output stream is still open, so the copied bytes must be in the file without waiting for
    // a close.
    EXPECT_EQ(folder.ReadFile("out.bin"), "hello world");
}

TEST(StreamRange, ReadsOnlyInsideItsWindow)
{
    cMemoryStream backing;
    backing.SetSize(1200);
    // The value names the block of ten a byte is in: offset 1000 holds 100 and offset 1099 holds
    // 109.
    for (uint32_t i = 0; i < 1200; ++i)
        backing.Data()[i] = static_cast<uint8_t>(i / 10);
    cStreamRange window(&backing, 1000, 100);
    cStreamRange other(&backing, 0, 50);
    EXPECT_EQ(window.Offset(), 1000u);
    EXPECT_EQ(window.Size(), 100u);
    std::vector<uint8_t> bytes(200);
    // Moves the shared backing stream away, so the next read is right only if the window seeks to
    // its own place first.
    EXPECT_EQ(other.Read(bytes.data(), 5), 5u);
    EXPECT_EQ(window.Read(bytes.data(), 200), 100u);
    EXPECT_EQ(bytes[0], 100);
    EXPECT_EQ(bytes[99], 109);
    EXPECT_TRUE(window.IsEnd());
    EXPECT_EQ(window.Write(bytes.data(), 3), 0u);
    EXPECT_FALSE(window.SetSize(3));
    EXPECT_EQ(window.Seek(-10, STREAM_SEEK_END), 90u);
    // 90 plus 500 is clamped to the window's size, not to that of the backing stream.
    EXPECT_EQ(window.Seek(500, STREAM_SEEK_CURRENT), 100u);
    EXPECT_EQ(other.Read(bytes.data(), 1), 1u); // re-seeks the shared stream itself
    // The slot held 100 from the window's read; 0 is the byte at offset 5, where this range had
    // stopped.
    EXPECT_EQ(bytes[0], 0);
}
