/*
 * Pins down how key tracks are evaluated, searched, stored and imported. A track is a span of
 * keys; the paired form holds a low key at an even index and a high key after it, and blends them
 * by a weight. Evaluation clamps to the end keys outside the track, and the evaluators refuse
 * tracks they cannot use without touching the output. In a stream a track is a count followed by
 * its entries, and reading or importing a bad block leaves the caller's keys alone.
 */
#include "graphics/particles/ModifierKeyBlocks.h"
#include "graphics/particles/ModifierKeys.h"
#include "io/MemoryStream.h"
#include "io/StreamHelpers.h"
#include "support/ByteStreams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Gives a view, not a copy, so the vector must outlive the result.
std::span<const ScalarKey> Span(const std::vector<ScalarKey>& keys)
{
    return keys;
}

TEST(ModifierKeysTest, SingleScalarTrackEvaluation)
{
    // For the first track, t = 0.5 gives 1 + 0.5 * (3 - 1) = 2, while t = -1 and t = 2 hold the
    // end values 1 and 3. A lone key holds for any t.
    const std::vector<ScalarKey> two = {{0, 1}, {1, 3}};
    const std::vector<ScalarKey> three = {{0, 1}, {1, 3}, {2, 5}};
    const std::vector<ScalarKey> one = {{4, 7}};
    // A key equal to t is not after it, so t = 1 interpolates from the key at 1 with f = 0.
    const struct
    {
        const std::vector<ScalarKey>* keys;
        float t;
        float expected;
    } cases[] = {
        {&two, 0.5f, 2}, {&two, -1, 1}, {&two, 1, 3},   {&two, 2, 3},    {&three, 1, 3},
        {&three, 1.5f, 4}, {&one, -100, 7}, {&one, 100, 7}, {&three, 0, 1},
    };
    for (const auto& c : cases) {
        float value = -1;
        ASSERT_TRUE(EvaluateTrack(Span(*c.keys), c.t, value));
        EXPECT_FLOAT_EQ(value, c.expected) << "t " << c.t;
    }
}

TEST(ModifierKeysTest, FindKeyAfterIsAnUpperBound)
{
    // The result is the index of the first key later than t: at t = 1 both keys at 1 are passed,
    // giving 3, and past the last key it is the size, 4.
    const std::vector<ScalarKey> keys = {{0, 0}, {1, 0}, {1, 0}, {2, 0}};
    const struct
    {
        float t;
        size_t expected;
    } cases[] = {{-1, 0}, {0, 1}, {0.5f, 1}, {1, 3}, {1.5f, 3}, {2, 4}, {9, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(FindKeyAfter(Span(keys), c.t), c.expected) << c.t;
    EXPECT_EQ(FindKeyAfter(std::span<const ScalarKey>(), 0.0f), 0u);
}

TEST(ModifierKeysTest, PairedTracksBlendLowAndHigh)
{
    // Pairs (0: low 0, high 10) and (1: low 2, high 20).
    const std::vector<ScalarKey> pairs = {{0, 0}, {0, 10}, {1, 2}, {1, 20}};
    const std::vector<ScalarKey> onePair = {{3, 4}, {3, 8}};
    // With t = 0.5 the low keys give 1 and the high keys 15, so weight 0.5 yields 8. At t = 5 the
    // last pair is held and still blended: 2 + 0.5 * 18 = 11.
    const struct
    {
        const std::vector<ScalarKey>* keys;
        float t, weight, expected;
    } cases[] = {
        {&pairs, 0.5f, 0.5f, 8}, {&pairs, 5, 0.5f, 11}, {&pairs, -1, 0.5f, 5}, {&pairs, 0.5f, 0, 1},
        {&pairs, 0.5f, 1, 15},   {&onePair, 0, 0.25f, 5}, {&onePair, 99, 1, 8},
    };
    for (const auto& c : cases) {
        float value = -1;
        ASSERT_TRUE(EvaluatePairs(Span(*c.keys), c.t, c.weight, value));
        EXPECT_FLOAT_EQ(value, c.expected) << "t " << c.t << " w " << c.weight;
    }
}

TEST(ModifierKeysTest, VectorTracksInterpolatePerComponent)
{
    const std::vector<VectorKey> keys = {{0, {0, 10, -4}}, {2, {4, 20, 4}}};
    cVector3 value;
    // Time 0.5 of 2 is a quarter of the way, so x is 1, y 12.5 and z -2.
    ASSERT_TRUE(EvaluateTrack(std::span<const VectorKey>(keys), 0.5f, value));
    EXPECT_EQ(value, (cVector3{1, 12.5f, -2}));
    const std::vector<VectorKey> pairs = {{0, {0, 0, 0}}, {0, {2, 4, 8}}, {1, {10, 10, 10}}, {1, {20, 20, 20}}};
    ASSERT_TRUE(EvaluatePairs(std::span<const VectorKey>(pairs), 0.5f, 0.5f, value));
    EXPECT_EQ(value, (cVector3{8, 8.5f, 9.5f}));
}

TEST(ModifierKeysTest, ColourInterpolationIsQuantisedAndEndsAreExact)
{
    const std::vector<ColourKey> keys = {{{1, 1, 1, 1}, 0}, {{0, 0, 0, 0}, 1}, {{0.3f, 0.6f, 0.9f, 0.1f}, 2}};
    const std::span<const ColourKey> track(keys);
    cColor value;
    ASSERT_TRUE(EvaluateTrack(track, 0.5f, value));
    // 0.5 * 255 = 127.5 is cut to 127, so a blend halfway is slightly below 0.5.
    const float half = 127.0f / 255.0f;
    EXPECT_EQ(value, (cColor{half, half, half, half}));
    // Beyond the ends the stored key comes back unquantised: 0.3 * 255 = 76.5 would not survive
    // quantising.
    ASSERT_TRUE(EvaluateTrack(track, 7, value));
    EXPECT_EQ(value, (cColor{0.3f, 0.6f, 0.9f, 0.1f}));
    ASSERT_TRUE(EvaluateTrack(track, -7, value));
    EXPECT_EQ(value, (cColor{1, 1, 1, 1}));

    // Pairs: the end cases blend by the weight, quantised too.
    const std::vector<ColourKey> pairs = {{{0, 0, 0, 0}, 0}, {{1, 1, 1, 1}, 0}};
    ASSERT_TRUE(EvaluatePairs(std::span<const ColourKey>(pairs), 0, 0.5f, value));
    EXPECT_EQ(value, (cColor{half, half, half, half}));
}

TEST(ModifierKeysTest, QuantisingEqualsThePackedRoundTripAlsoOutOfRange)
{
    // The values sit at the ends, on a half step, just beside 1 and far outside 0 to 1. The test
    // demands the same result as packing and unpacking, whatever that is for such input.
    const float channels[] = {0, 1, 0.5f, 127.5f / 255, 0.999999f, 1.0000001f, 1.5f, -0.001f, -2, 300};
    for (float c : channels) {
        for (const cColor& colour : {cColor{c, 0.25f, 0.75f, 1}, cColor{0.5f, 0.5f, 0.5f, c}}) {
            EXPECT_EQ(QuantiseColour(colour), UnpackArgb(PackArgb(colour.a, colour.r, colour.g, colour.b))) << c;
        }
    }
}

TEST(ModifierKeysTest, UnusableTracksAreRefused)
{
    // Pairs need an even, non-zero number of keys, so one and three are refused.
    const std::vector<ScalarKey> empty, one = {{0, 1}}, odd = {{0, 1}, {0, 2}, {1, 3}};
    float value = 42;
    EXPECT_FALSE(EvaluateTrack(Span(empty), 0, value));
    EXPECT_FALSE(EvaluatePairs(Span(empty), 0, 0.5f, value));
    EXPECT_FALSE(EvaluatePairs(Span(one), 0, 0.5f, value));
    EXPECT_FALSE(EvaluatePairs(Span(odd), 0, 0.5f, value));
    EXPECT_EQ(value, 42);
    EXPECT_EQ(FindKeyInWindow(Span(empty), 1, 1), kNoKey);
}

TEST(ModifierKeysTest, OneKeyFiresPerWindowAndOnlyInsideIt)
{
    const std::vector<ScalarKey> keys = {{0.5f, 1}, {0.75f, 2}, {1.5f, 3}};
    // A window runs from t - dt, excluded, to t, included. The times are exact in binary, so t -
    // dt meets the key times without rounding.
    const struct
    {
        float t, dt;
        size_t expected;
    } cases[] = {
        {0.75f, 0.5f, 0},    // both 0.5 and 0.75 lie in (0.25, 0.75]: only the earliest fires
        {1.0f, 0.25f, kNoKey},  // 0.75 is not in (0.75, 1.0]
        {0.5f, 0.25f, 0},    // a key at exactly t fires
        {0.75f, 0.25f, 1},   // a key at exactly t - dt does not
        {1.75f, 0.5f, 2},
        {2.0f, 0.5f, kNoKey},  // 1.5 is the open end of (1.5, 2.0]
        {3.0f, 0.5f, kNoKey},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindKeyInWindow(Span(keys), c.t, c.dt), c.expected) << c.t << " " << c.dt;
    // The window opening a cycle includes its start.
    const std::vector<ScalarKey> fromZero = {{0, 1}, {0.5f, 2}};
    // The window (0, 0.25] misses the key at 0; with the flag set it is [0, 0.25] and finds it. In
    // the same way [0.5, 0.75] finds the key at 0.5.
    EXPECT_EQ(FindKeyInWindow(Span(fromZero), 0.25f, 0.25f), kNoKey);
    EXPECT_EQ(FindKeyInWindow(Span(fromZero), 0.25f, 0.25f, true), 0u);
    EXPECT_EQ(FindKeyInWindow(Span(fromZero), 0.75f, 0.25f, true), 1u);
}

TEST(ModifierKeysTest, DurationIsTheLargestKeyTime)
{
    EXPECT_EQ(TrackDuration(std::span<const ScalarKey>()), 0.0f);
    const std::vector<ScalarKey> keys = {{0.5f, 0}, {2.0f, 0}, {1.0f, 0}};
    EXPECT_EQ(TrackDuration(Span(keys)), 2.0f);
    const std::vector<ScalarKey> negative = {{-3, 0}, {-1, 0}};
    EXPECT_EQ(TrackDuration(Span(negative)), -1.0f);
}

uint32_t Word(const uint8_t* bytes)
{
    uint32_t word;
    // Copying avoids reading a 32-bit value through a byte pointer that may be unaligned.
    std::memcpy(&word, bytes, 4);
    return word;
}

TEST(ModifierKeysTest, KeyBlocksRoundTripAndReorderSwapsEveryField)
{
    const std::vector<ColourKey> colours = {{{0.25f, 0.5f, 0.75f, 1.0f}, 0.5f}, {{0, 0, 0, 0}, 2}};
    for (const bool reorder : {false, true}) {
        cMemoryStream stream;
        {
            // The swap lasts as long as this object, so the inner block ends it before anything is
            // read.
            cByteSwapScope swap(reorder);
            ASSERT_TRUE(WriteKeyBlock(stream, std::span<const ColourKey>(colours)));
        }
        ASSERT_EQ(stream.Size(), 4u + 2 * 20);
        const uint8_t* data = stream.Data();
        // File order: time, a, r, g, b.
        const float expectedFields[] = {0.5f, 1.0f, 0.25f, 0.5f, 0.75f};
        const uint32_t count = reorder ? __builtin_bswap32(Word(data)) : Word(data);
        EXPECT_EQ(count, 2u);
        for (int field = 0; field < 5; ++field) {
            uint32_t expected;
            std::memcpy(&expected, &expectedFields[field], 4);
            const uint32_t stored = Word(data + 4 + 4 * field);
            EXPECT_EQ(reorder ? __builtin_bswap32(stored) : stored, expected) << field;
        }
        // Read back without the swap, a swapped count of 2 would be taken as 0x02000000, so this
        // part runs for the unswapped block.
        if (!reorder) {
            stream.Seek(0, STREAM_SEEK_BEGIN);
            std::vector<ColourKey> read;
            ASSERT_TRUE(ReadKeyBlock(stream, read));
            ASSERT_EQ(read.size(), 2u);
            EXPECT_EQ(read[0].value, colours[0].value);
            EXPECT_EQ(read[0].time, 0.5f);
            EXPECT_EQ(read[1].time, 2.0f);
        }
    }
    cMemoryStream one;
    {
        cByteSwapScope swap(true);
        const std::vector<ScalarKey> single = {{0, 0}};
        WriteKeyBlock(one, Span(single));
    }
    EXPECT_EQ(Bytes(one.Data(), one.Data() + 4), (Bytes{0, 0, 0, 1}));
}

TEST(ModifierKeysTest, DamagedKeyBlocksAreRefusedAndLeaveTheTrack)
{
    const struct
    {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"no count", {1, 0}},
        {"count beyond the stream", {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F}},
        {"huge count", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
        {"cut entry", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        cMemoryStream stream = StreamOf(c.bytes);
        // The old key shows whether a refused read left the track alone. A scalar entry takes 8
        // bytes: the second case announces 2 and holds 1, the last holds 6 bytes of one entry.
        std::vector<ScalarKey> keys = {{9, 9}};
        EXPECT_FALSE(ReadKeyBlock(stream, keys)) << c.what;
        ASSERT_EQ(keys.size(), 1u) << c.what;
        EXPECT_EQ(keys[0].value, 9) << c.what;
    }
}

TEST(ModifierKeysTest, ImportConvertsAnglesAndUnpacksColours)
{
    cMemoryStream angles = StreamOf({1, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0x34, 0x43});  // (1, 180)
    std::vector<ScalarKey> scalar;
    ASSERT_TRUE(ImportScalarBlock(angles, kDegreesToRadians, scalar));
    ASSERT_EQ(scalar.size(), 1u);
    EXPECT_EQ(scalar[0].time, 1.0f);
    EXPECT_FLOAT_EQ(scalar[0].value, 3.1415927f);

    cMemoryStream packed = StreamOf({1, 0, 0, 0, 0, 0, 0, 0x3F, 0x00, 0x00, 0xFF, 0x80});  // 0.5, 0x80FF0000
    std::vector<ColourKey> colours;
    ASSERT_TRUE(ImportColourBlock(packed, colours));
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_EQ(colours[0].time, 0.5f);
    // The word is ARGB: 0x80 is the alpha, 128 / 255, and 0xFF the red.
    EXPECT_EQ(colours[0].value, (cColor{1, 0, 0, 128.0f / 255.0f}));
}

void WriteScalarBlock(cStream& stream, std::vector<ScalarKey> keys)
{
    // Appends at the stream's position, so consecutive calls lay blocks end to end.
    WriteKeyBlock(stream, Span(keys));
}

TEST(ModifierKeysTest, VectorImportMergesThreeCurvesOnThinnedTimes)
{
    cMemoryStream stream;
    WriteScalarBlock(stream, {{0, 0}, {1, 10}});
    WriteScalarBlock(stream, {{0.5f, 7}});
    WriteScalarBlock(stream, {{0.000001f, -3}});
    stream.Seek(0, STREAM_SEEK_BEGIN);
    std::vector<VectorKey> keys;
    // The times 0, 0.000001, 0.5 and 1 thin out to three, as the second nearly equals the first.
    // At 0.5 the x curve gives 5, and the single keys of y and z hold everywhere.
    ASSERT_TRUE(ImportVectorBlocks(stream, false, keys));
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].time, 0.0f);
    EXPECT_EQ(keys[1].time, 0.5f);
    EXPECT_EQ(keys[2].time, 1.0f);
    EXPECT_EQ(keys[1].value, (cVector3{5, 7, -3}));

    // Paired: each block splits into its even (low) and odd (high) entries.
    cMemoryStream pairs;
    WriteScalarBlock(pairs, {{0, 1}, {0, 2}});
    WriteScalarBlock(pairs, {{0, 3}, {0, 4}, {1, 5}, {1, 6}});
    WriteScalarBlock(pairs, {{0, 7}, {0, 8}});
    pairs.Seek(0, STREAM_SEEK_BEGIN);
    // The vector still holds the earlier track, which a successful import replaces. The x and z
    // blocks have one pair, so their values repeat at time 1.
    ASSERT_TRUE(ImportVectorBlocks(pairs, true, keys));
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].value, (cVector3{1, 3, 7}));
    EXPECT_EQ(keys[1].value, (cVector3{2, 4, 8}));
    EXPECT_EQ(keys[2].time, 1.0f);
    EXPECT_EQ(keys[3].value, (cVector3{2, 6, 8}));

    // An empty component curve leaves the track as it was.
    cMemoryStream empty;
    WriteScalarBlock(empty, {{0, 1}});
    WriteScalarBlock(empty, {});
    WriteScalarBlock(empty, {{0, 1}});
    empty.Seek(0, STREAM_SEEK_BEGIN);
    EXPECT_FALSE(ImportVectorBlocks(empty, false, keys));
    EXPECT_EQ(keys.size(), 4u);
}

}  // namespace
