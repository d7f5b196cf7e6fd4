/*
 * Checks the sound format readers by handing them files built in memory: the registry returns a
 * reader for bytes it can place and null for the rest, and what the reader delivers is compared
 * with known samples. One reader serves several listeners, because where a listener stands,
 * whether it loops and whether it has ended live in the ReadPosition passed to every call. The
 * tests set a position with Rewind or SeekToSample before its first Read. Resources sit one level
 * higher: a good one has its reader after AddRef and loses it with the last Release.
 */
#include "SoundTestSupport.h"
#include "sound/FormatReaderRegistry.h"
#include "sound/WavFormatReader.h"
#include "support/LogCapture.h"

#include <cstring>

namespace {

class SoundReaderTest : public ::testing::Test
{
protected:
    // Runs before each test. ReaderOf adds no readers of its own, so it counts on the registry
    // being filled by the time a test body starts.
    void SetUp() override { RegisterSoundResourceType(cResourceManager::Instance()); }

    // Gives the test ownership of the reader, or null when the bytes are refused. The stream is a
    // raw pointer that passes to the registry call, so it must not be deleted or reused here.
    static std::unique_ptr<cFormatReader> ReaderOf(const SoundBytes& bytes)
    {
        return std::unique_ptr<cFormatReader>(cFormatReaderRegistry::Instance()->CreateReader(NewByteStream(bytes)));
    }
};

// The step of 7 shares no factor with 256, so the values repeat only after 256 bytes (1, 8, 15,
// ...). Any shift within the 40 bytes of the read test therefore shows up in memcmp.
SoundBytes Pcm(size_t bytes)
{
    SoundBytes data(bytes);
    for (size_t i = 0; i < bytes; ++i)
        data[i] = uint8_t(i * 7 + 1);
    return data;
}

// One file and the verdict expected for it. The start is a byte offset from the beginning of the
// file; start and size stay 0 for refused files, where the loop never looks at them.
struct WavCase
{
    const char* name;
    SoundBytes bytes;
    bool accepted;
    uint32_t dataStart = 0;
    uint32_t dataSize = 0;
};

// Each refused case spoils one thing in an otherwise plausible file, so a failure points at the
// check that is missing. A wrong byte rate is the one bad format field that is accepted.
TEST_F(SoundReaderTest, WavHeadersAreCheckedBeforeAnyFieldIsTrusted)
{
    const SoundBytes stereo16 = PcmFormatBlock(1, 2, 22050, 16);
    const SoundBytes mono8 = PcmFormatBlock(1, 1, 8000, 8);
    // The same PCM fields with two zero bytes after them: the contents are fine and just the
    // chunk's length differs from 16.
    SoundBytes fmt18 = stereo16;
    fmt18.insert(fmt18.end(), {0, 0});
    SoundBytes extensible = PcmFormatBlock(0xFFFE, 2, 22050, 16);
    extensible.resize(40, 0);
    // Has a format but no data chunk. It serves as a case itself and as the base of the next one,
    // which ends right after the four letters of the chunk's name, where a size would have to be
    // read.
    SoundBytes riffOnly = MakeRiffWave({{"fmt ", stereo16}});
    SoundBytes dataWithoutSize = riffOnly;
    dataWithoutSize.insert(dataWithoutSize.end(), {'d', 'a', 't', 'a'});
    // A complete, valid file apart from its first four bytes, so nothing but the signature can get
    // it refused.
    SoundBytes notRiff = MakeRiffWave({{"fmt ", stereo16}, {"data", Pcm(8)}});
    std::memcpy(notRiff.data(), "RIFX", 4);
    // A comment whose text holds "data" and something that reads as its size.
    const SoundBytes comment = {'I', 'N', 'F', 'O', 'I', 'C', 'M', 'T', 12, 0, 0, 0,
                                'd', 'a', 't', 'a', 4, 0, 0, 0, 'a', 'b', 'c', 0};

    // The canonical data starts at 44: 12 bytes of RIFF header, 8 + 16 for the format chunk and 8
    // for the data chunk's header. A chunk in front adds 8 plus its size rounded up to even: 90
    // bytes give 44 + 98 = 142, and the 1-byte chunk gives 44 + 8 + 2 = 54. With the data chunk
    // first it is 12 + 8 = 20. The zero-channel and zero-bit cases pass a block align of their
    // own, so that a zero there is not what gets them refused.
    const std::vector<WavCase> cases = {
        {"canonical", MakeRiffWave({{"fmt ", stereo16}, {"data", Pcm(400)}}), true, 44, 400},
        {"8-bit mono", MakeRiffWave({{"fmt ", mono8}, {"data", Pcm(101)}}), true, 44, 101},
        {"chunk before fmt", MakeRiffWave({{"LIST", Pcm(8)}, {"fmt ", stereo16}, {"data", Pcm(8)}}), true, 60, 8},
        {"JUNK before fmt", MakeRiffWave({{"JUNK", Pcm(28)}, {"fmt ", stereo16}, {"data", Pcm(8)}}), true, 80, 8},
        {"2-byte LIST", MakeRiffWave({{"fmt ", stereo16}, {"LIST", Pcm(2)}, {"data", Pcm(8)}}), true, 54, 8},
        {"90-byte LIST", MakeRiffWave({{"fmt ", stereo16}, {"LIST", Pcm(90)}, {"data", Pcm(8)}}), true, 142, 8},
        {"odd chunk padded", MakeRiffWave({{"fmt ", stereo16}, {"pad ", Pcm(1)}, {"data", Pcm(8)}}), true, 54, 8},
        {"data before fmt", MakeRiffWave({{"data", Pcm(8)}, {"fmt ", stereo16}}), true, 20, 8},
        {"\"data\" in a comment", MakeRiffWave({{"fmt ", stereo16}, {"LIST", comment}, {"data", Pcm(8)}}), true, 76, 8},
        {"\"data\" only in a comment", MakeRiffWave({{"fmt ", stereo16}, {"LIST", comment}}), false},
        {"chunk longer than the file", MakeRiffWave({{"fmt ", stereo16}, {"LIST", Pcm(4), 100000}, {"data", Pcm(8)}}), false},
        {"chunk size 0xFFFFFFFF", MakeRiffWave({{"LIST", Pcm(4), 0xFFFFFFFF}, {"fmt ", stereo16}, {"data", Pcm(8)}}), false},
        {"fmt of 18 bytes", MakeRiffWave({{"fmt ", fmt18}, {"data", Pcm(8)}}), false},
        {"fmt of 14 bytes", MakeRiffWave({{"fmt ", SoundBytes(stereo16.begin(), stereo16.begin() + 14)}, {"data", Pcm(8)}}), false},
        {"extensible", MakeRiffWave({{"fmt ", extensible}, {"data", Pcm(8)}}), false},
        {"float tag", MakeRiffWave({{"fmt ", PcmFormatBlock(3, 2, 22050, 32)}, {"data", Pcm(8)}}), false},
        {"adpcm tag", MakeRiffWave({{"fmt ", PcmFormatBlock(2, 1, 22050, 16)}, {"data", Pcm(8)}}), false},
        {"no channels", MakeRiffWave({{"fmt ", PcmFormatBlock(1, 0, 22050, 16, 2)}, {"data", Pcm(8)}}), false},
        {"six channels", MakeRiffWave({{"fmt ", PcmFormatBlock(1, 6, 22050, 16)}, {"data", Pcm(24)}}), false},
        {"rate 0", MakeRiffWave({{"fmt ", PcmFormatBlock(1, 2, 0, 16)}, {"data", Pcm(8)}}), false},
        {"huge rate", MakeRiffWave({{"fmt ", PcmFormatBlock(1, 2, 0xFFFFFFFF, 16)}, {"data", Pcm(8)}}), false},
        {"bits 0", MakeRiffWave({{"fmt ", PcmFormatBlock(1, 2, 22050, 0, 4)}, {"data", Pcm(8)}}), false},
        {"24 bits", MakeRiffWave({{"fmt ", PcmFormatBlock(1, 2, 22050, 24)}, {"data", Pcm(12)}}), false},
        {"block align 0", MakeRiffWave({{"fmt ", PcmFormatBlock(1, 2, 22050, 16, 0)}, {"data", Pcm(8)}}), false},
        {"block align wrong", MakeRiffWave({{"fmt ", PcmFormatBlock(1, 2, 22050, 16, 3)}, {"data", Pcm(8)}}), false},
        {"byte rate 0xFFFFFFFF", MakeRiffWave({{"fmt ", PcmFormatBlock(1, 2, 22050, 16, -1, 0xFFFFFFFF)}, {"data", Pcm(8)}}), true, 44, 8},
        {"no data", riffOnly, false},
        {"data without size", dataWithoutSize, false},
        {"odd data", MakeRiffWave({{"fmt ", stereo16}, {"data", Pcm(10)}}), true, 44, 8},
        {"truncated data", MakeRiffWave({{"fmt ", stereo16}, {"data", Pcm(100), 100000}}), true, 44, 100},
        {"not riff", notRiff, false},
        {"empty", SoundBytes{}, false},
    };
    for (const WavCase& wav : cases) {
        SCOPED_TRACE(wav.name);
        std::unique_ptr<cFormatReader> reader = ReaderOf(wav.bytes);
        // Leaves the whole test on a mismatch, so the cases after it do not run; the trace names
        // the one that failed.
        ASSERT_EQ(reader != nullptr, wav.accepted);
        if (!reader)
            continue;
        // The size is what can be played, not what the header says: 10 bytes in 4-byte frames
        // count as 8, and a declared 100000 with 100 bytes present counts as 100.
        EXPECT_EQ(reader->GetDataSize(), wav.dataSize);
        ReadPosition position;
        reader->Rewind(position);
        // For WAV a rewound position is the file offset of the first sample, not 0.
        EXPECT_EQ(position.position, wav.dataStart);
        const SoundFormat& format = reader->GetFormat();
        EXPECT_EQ(format.blockAlign, format.channels * format.bitsPerSample / 8);
    }
}

// The odd length matters: with one byte per frame nothing may be rounded away, so 101 bytes stay
// 101 samples.
TEST_F(SoundReaderTest, EightBitMonoCountsOneSamplePerByte)
{
    std::unique_ptr<cFormatReader> reader = ReaderOf(MakeRiffWave({{"fmt ", PcmFormatBlock(1, 1, 8000, 8)}, {"data", Pcm(101)}}));
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->GetLengthInSamples(), 101u);
    EXPECT_FLOAT_EQ(reader->GetDuration(), 101.0f / 8000.0f);
}

TEST_F(SoundReaderTest, WavReadsLoopStopAndKeepWholeFrames)
{
    const SoundBytes pcm = Pcm(40); // ten stereo 16-bit frames
    std::unique_ptr<cFormatReader> reader = ReaderOf(MakeRiffWave({{"fmt ", PcmFormatBlock(1, 2, 22050, 16)}, {"data", pcm}}));
    ASSERT_TRUE(reader);
    uint8_t out[200] = {};

    ReadPosition once;
    reader->Rewind(once);
    // A frame is 4 bytes, so 30 is cut to 7 frames, 28 bytes. The next read gets the remaining 12
    // although it asks for 100, and that short read is what sets the ended flag.
    EXPECT_EQ(reader->Read(once, out, 30), 28u) << "whole frames only";
    EXPECT_EQ(0, std::memcmp(out, pcm.data(), 28));
    EXPECT_EQ(reader->Read(once, out, 100), 12u);
    EXPECT_TRUE(once.ended);
    EXPECT_EQ(reader->Read(once, out, 100), 0u);

    ReadPosition looping;
    looping.loop = true;
    reader->Rewind(looping);
    // Frame 8 starts at byte 32, which leaves 8 bytes before the end. The 24 requested are those 8
    // followed by the first 16 of the data, so the position then stands at byte 16, where the last
    // check picks it up.
    reader->SeekToSample(looping, 8);
    EXPECT_EQ(reader->Read(looping, out, 24), 24u) << "the request is filled across the end";
    EXPECT_EQ(0, std::memcmp(out, pcm.data() + 32, 8));
    EXPECT_EQ(0, std::memcmp(out + 8, pcm.data(), 16));
    EXPECT_FALSE(looping.ended);

    // Positions are the sources' own: reading one leaves the other where it was.
    ReadPosition second;
    reader->Rewind(second);
    reader->Read(second, out, 4);
    EXPECT_EQ(reader->Read(looping, out, 4), 4u);
    EXPECT_EQ(0, std::memcmp(out, pcm.data() + 16, 4));
}

// With no data, going back to the start never yields a byte, so a loop that runs until the request
// is filled would not finish. The reader must give up and return 0.
TEST_F(SoundReaderTest, LoopingReadOfEmptyDataStops)
{
    std::unique_ptr<cFormatReader> reader = ReaderOf(MakeRiffWave({{"fmt ", PcmFormatBlock(1, 2, 22050, 16)}, {"data", {}}}));
    ASSERT_TRUE(reader);
    ReadPosition position;
    position.loop = true;
    reader->Rewind(position);
    uint8_t out[64];
    EXPECT_EQ(reader->Read(position, out, sizeof out), 0u);
}

struct OggTone
{
    uint16_t channels;
    uint32_t rate;
    std::vector<int16_t> decoded; // the whole stream through one position
};

// Decodes the stream from start to end as the reference for the other reads. The buffer has 1024
// samples more than the declared size, so a decoder that delivers too much is noticed instead of
// being cut off at the expected length.
std::vector<int16_t> DecodeAll(cFormatReader& reader)
{
    ReadPosition position;
    reader.Rewind(position);
    std::vector<int16_t> samples(reader.GetDataSize() / 2 + 1024);
    const uint32_t bytes = reader.Read(position, samples.data(), uint32_t(samples.size() * 2));
    samples.resize(bytes / 2);
    return samples;
}

TEST_F(SoundReaderTest, OggTonesDecodeSeekAndLoop)
{
    for (const uint16_t channels : {uint16_t(1), uint16_t(2)}) {
        SCOPED_TRACE(channels);
        const uint32_t rate = 22050;
        // Vorbis is lossy, so the source tone cannot be compared sample by sample; the checks
        // below compare with a full decode. Half a second at 22050 Hz is 11025 samples per
        // channel.
        std::unique_ptr<cFormatReader> reader = ReaderOf(EncodeOggVorbis(SineTone(440, 0.5, channels, rate), channels, rate));
        ASSERT_TRUE(reader);
        const SoundFormat& format = reader->GetFormat();
        EXPECT_EQ(format.channels, channels);
        EXPECT_EQ(format.samplesPerSecond, rate);
        EXPECT_EQ(format.bitsPerSample, 16);
        EXPECT_EQ(format.blockAlign, channels * 2);
        EXPECT_EQ(reader->GetLengthInSamples(), rate / 2);
        EXPECT_NEAR(reader->GetDuration(), 0.5f, 0.001f);

        const std::vector<int16_t> all = DecodeAll(*reader);
        ASSERT_EQ(all.size() * 2, reader->GetDataSize());

        // A seek lands on the same samples as a straight decode.
        ReadPosition position;
        // Seeking counts frames while the vectors hold single values, hence the factor of channels
        // in the comparisons. After these 100 frames the position stands at 5100, where the
        // interleaved read has to carry on.
        reader->SeekToSample(position, 5000);
        std::vector<int16_t> slice(100 * channels);
        ASSERT_EQ(reader->Read(position, slice.data(), uint32_t(slice.size() * 2)), slice.size() * 2);
        EXPECT_TRUE(std::equal(slice.begin(), slice.end(), all.begin() + 5000 * channels));

        // Two positions interleaved give what each would alone.
        ReadPosition other;
        reader->Rewind(other);
        std::vector<int16_t> head(50 * channels);
        reader->Read(other, head.data(), uint32_t(head.size() * 2));
        ASSERT_EQ(reader->Read(position, slice.data(), uint32_t(slice.size() * 2)), slice.size() * 2);
        EXPECT_TRUE(std::equal(slice.begin(), slice.end(), all.begin() + 5100 * channels));
        EXPECT_TRUE(std::equal(head.begin(), head.end(), all.begin()));

        // Looping across the end continues from the start in the same read.
        ReadPosition looping;
        looping.loop = true;
        // Starts 10 frames before the end and asks for 30, so 10 come from the tail and 20 from
        // the beginning. The position then reads 20 for mono and stereo alike: here it counts
        // frames, unlike the byte offset of WAV.
        reader->SeekToSample(looping, rate / 2 - 10);
        std::vector<int16_t> wrap(30 * channels);
        ASSERT_EQ(reader->Read(looping, wrap.data(), uint32_t(wrap.size() * 2)), wrap.size() * 2);
        EXPECT_TRUE(std::equal(wrap.begin(), wrap.begin() + 10 * channels, all.end() - 10 * channels));
        EXPECT_TRUE(std::equal(wrap.begin() + 10 * channels, wrap.end(), all.begin()));
        EXPECT_EQ(looping.position, 20u);

        // Without the loop the end is sticky until a rewind.
        ReadPosition once;
        reader->SeekToSample(once, rate / 2 - 10);
        EXPECT_EQ(reader->Read(once, wrap.data(), uint32_t(wrap.size() * 2)), 10u * channels * 2);
        EXPECT_TRUE(once.ended);
        EXPECT_EQ(reader->Read(once, wrap.data(), uint32_t(wrap.size() * 2)), 0u);
        reader->Rewind(once);
        EXPECT_EQ(reader->Read(once, wrap.data(), uint32_t(wrap.size() * 2)), wrap.size() * 2);
    }
}

// A resource that finds no reader stays usable: Reader returns null and the log gets one line per
// load, three in all.
TEST_F(SoundReaderTest, ResourcesWithoutReadableDataStaySilent)
{
    cLogCapture log;
    const SoundBytes ogg = EncodeOggVorbis(SineTone(440, 0.2, 1, 22050), 1, 22050);
    SoundBytes damaged = ogg;
    // Wipes the start of the first Ogg page, including the signature by which the format is
    // recognised.
    std::fill(damaged.begin(), damaged.begin() + 40, uint8_t(0));
    for (const SoundBytes& bytes : {SoundBytes{'V', 'A', 'G', 'p', 0, 0, 0, 3}, damaged, SoundBytes{}}) {
        std::unique_ptr<cSoundResource> resource = MakeSoundResource(bytes);
        resource->AddRef();
        EXPECT_EQ(resource->Reader(), nullptr);
        cResourceManager::Release(resource.get());
    }
    EXPECT_EQ(log.Count("no reader accepts the data"), 3);

    std::unique_ptr<cSoundResource> good = MakeSoundResource(ogg);
    good->AddRef();
    EXPECT_NE(good->Reader(), nullptr);
    cResourceManager::Release(good.get());
    // The object can still be asked because the unique_ptr owns it; Release only drops the
    // reference.
    EXPECT_EQ(good->Reader(), nullptr) << "the last release unloads";
}

// The resource is never referenced here, so its type name and compressibility must be known
// without loading any data.
TEST_F(SoundReaderTest, SoundTypeIsRegisteredUncompressedForItsExtensions)
{
    cResourceManager* resources = cResourceManager::Instance();
    for (const char* extension : {"vag", "wav", "ogg"})
        EXPECT_EQ(resources->GetTypeForExtension(extension), "sound") << extension;
    std::unique_ptr<cSoundResource> resource = MakeSoundResource({});
    EXPECT_FALSE(resource->IsCompressible());
    EXPECT_STREQ(resource->TypeName(), "sound");
}

} // namespace
