// Modifier key blocks of every key type and the authoring blocks, read from the same
// bytes; what is read is evaluated once.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "graphics/particles/ModifierKeyBlocks.h"
#include "io/MemoryStream.h"

namespace fuzz_key_block {

namespace {

// The block reader is passed in so that the same steps serve each key type, and the result type
// comes from Key::value. A refused block returns at once, so keys left half filled are not
// evaluated.
template <class Key, class Read>
void ReadAndEvaluate(const uint8_t* data, size_t size, Read read)
{
    cMemoryStream stream;
    FillFuzzStream(stream, data, size);
    std::vector<Key> keys;
    if (!read(stream, keys))
        return;
    const std::span<const Key> track(keys);
    decltype(Key::value) value{};
    EvaluateTrack(track, 0.5f, value);
    EvaluatePairs(track, 0.5f, 0.25f, value);
    // The search gives an index or kNoKey, so that value must be ruled out before the index
    // reaches BlendPair, which also runs only on a track that IsPairedTrackUsable accepts.
    const size_t fired = FindKeyInWindow(track, 1.0f, 0.5f);
    if (fired != kNoKey && IsPairedTrackUsable(track))
        BlendPair(track, fired, 0.5f);
    TrackDuration(track);
}

}  // namespace

static int TestOneInput(const uint8_t* data, size_t size)
{
    // Each call fills its own stream from the first byte, so what one reader consumes does not
    // shift the input of the next.
    ReadAndEvaluate<ScalarKey>(data, size, [](cStream& s, auto& keys) { return ReadKeyBlock(s, keys); });
    ReadAndEvaluate<VectorKey>(data, size, [](cStream& s, auto& keys) { return ReadKeyBlock(s, keys); });
    ReadAndEvaluate<ColourKey>(data, size, [](cStream& s, auto& keys) { return ReadKeyBlock(s, keys); });
    ReadAndEvaluate<ScalarKey>(data, size,
                               [](cStream& s, auto& keys) { return ImportScalarBlock(s, kDegreesToRadians, keys); });
    ReadAndEvaluate<ColourKey>(data, size, [](cStream& s, auto& keys) { return ImportColourBlock(s, keys); });
    // The flag is not taken from the input, so both the paired and the unpaired import see the
    // same bytes.
    for (const bool paired : {false, true}) {
        ReadAndEvaluate<VectorKey>(data, size,
                                   [&](cStream& s, auto& keys) { return ImportVectorBlocks(s, paired, keys); });
    }
    return 0;
}

static const cFuzzTarget kTarget("fuzz_key_block", &TestOneInput, nullptr);

}  // namespace fuzz_key_block
