/*
 * Reads and writes the key blocks of modifiers: a count followed by that many entries of 32-bit
 * fields. The ReadKeyBlock and WriteKeyBlock overloads name the fields of each key type and leave
 * the counting to ReadBlock and WriteBlock. The Import functions take scalars to be scaled, packed
 * colours or three separate component curves, and turn them into the same key types. A failed read
 * or import leaves the caller's keys unchanged.
 */
#include "graphics/particles/ModifierKeyBlocks.h"

#include "io/Stream.h"
#include "io/StreamHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

// The count of a block whose entries have this many fields, checked against the stream.
bool ReadCount(cStream& stream, uint32_t fields, uint32_t& count)
{
    // Widening comes first because a damaged count could wrap in 32 bits: 1073741824 entries of
    // four fields are 2^34 bytes, which would become 0 and pass.
    return StreamReadUInt32(stream, count) && uint64_t(count) * fields * 4 <= stream.Remaining();
}

bool ReadFloats(cStream& stream, std::initializer_list<float*> fields)
{
    for (float* field : fields) {
        if (!StreamReadFloat(stream, *field))
            return false;
    }
    return true;
}

bool WriteFloats(cStream& stream, std::initializer_list<float> fields)
{
    for (float field : fields) {
        if (StreamWriteInt32(stream, &field) != 4)
            return false;
    }
    return true;
}

template <class Key, class ReadEntry>
bool ReadBlock(cStream& stream, uint32_t fields, std::vector<Key>& keys, ReadEntry readEntry)
{
    uint32_t count = 0;
    if (!ReadCount(stream, fields, count))
        return false;
    // Entries go into a local list that replaces keys only after the last one is read. A count of
    // 0 succeeds and empties keys.
    std::vector<Key> read(count);
    for (Key& key : read) {
        if (!readEntry(key))
            return false;
    }
    keys = std::move(read);
    return true;
}

template <class Key, class WriteEntry>
bool WriteBlock(cStream& stream, std::span<const Key> keys, WriteEntry writeEntry)
{
    if (StreamWriteValue32(stream, uint32_t(keys.size())) != 4)
        return false;
    for (const Key& key : keys) {
        if (!writeEntry(key))
            return false;
    }
    return true;
}

struct sVectorImportScratch
{
    std::vector<ScalarKey> blocks[3];
    std::vector<float> times;
    std::vector<ScalarKey> low[3], high[3];
};

// Every other entry from the first.
void SplitCurve(const std::vector<ScalarKey>& block, size_t first, std::vector<ScalarKey>& curve)
{
    curve.clear();
    for (size_t i = first; i < block.size(); i += 2)
        curve.push_back(block[i]);
}

bool AllUsable(const std::vector<ScalarKey> (&curves)[3])
{
    return std::all_of(std::begin(curves), std::end(curves), [](const auto& curve) { return !curve.empty(); });
}

void AppendEntry(float t, const std::vector<ScalarKey> (&curves)[3], std::vector<VectorKey>& keys)
{
    // Each component is evaluated at t, so a curve needs no key of its own at that time.
    VectorKey key{t, {}};
    EvaluateTrack(curves[0], t, key.value.x);
    EvaluateTrack(curves[1], t, key.value.y);
    EvaluateTrack(curves[2], t, key.value.z);
    keys.push_back(key);
}

}  // namespace

bool ReadKeyBlock(cStream& stream, std::vector<ScalarKey>& keys)
{
    return ReadBlock(stream, 2, keys, [&](ScalarKey& key) { return ReadFloats(stream, {&key.time, &key.value}); });
}

bool ReadKeyBlock(cStream& stream, std::vector<VectorKey>& keys)
{
    return ReadBlock(stream, 4, keys, [&](VectorKey& key) {
        return ReadFloats(stream, {&key.time, &key.value.x, &key.value.y, &key.value.z});
    });
}

bool ReadKeyBlock(cStream& stream, std::vector<ColourKey>& keys)
{
    return ReadBlock(stream, 5, keys, [&](ColourKey& key) {
        return ReadFloats(stream, {&key.time, &key.value.a, &key.value.r, &key.value.g, &key.value.b});
    });
}

bool WriteKeyBlock(cStream& stream, std::span<const ScalarKey> keys)
{
    return WriteBlock(stream, keys, [&](const ScalarKey& key) { return WriteFloats(stream, {key.time, key.value}); });
}

bool WriteKeyBlock(cStream& stream, std::span<const VectorKey> keys)
{
    return WriteBlock(stream, keys, [&](const VectorKey& key) {
        return WriteFloats(stream, {key.time, key.value.x, key.value.y, key.value.z});
    });
}

bool WriteKeyBlock(cStream& stream, std::span<const ColourKey> keys)
{
    return WriteBlock(stream, keys, [&](const ColourKey& key) {
        return WriteFloats(stream, {key.time, key.value.a, key.value.r, key.value.g, key.value.b});
    });
}

bool ImportScalarBlock(cStream& stream, float factor, std::vector<ScalarKey>& keys)
{
    std::vector<ScalarKey> read;
    if (!ReadKeyBlock(stream, read))
        return false;
    if (factor != 1.0f) {
        // Only values are scaled: factor 0.5 turns the key (2, 10) into (2, 5).
        for (ScalarKey& key : read)
            key.value *= factor;
    }
    keys = std::move(read);
    return true;
}

bool ImportColourBlock(cStream& stream, std::vector<ColourKey>& keys)
{
    // An entry has two fields here, the time and one packed colour, 8 bytes against the 20 of
    // ReadKeyBlock.
    return ReadBlock(stream, 2, keys, [&](ColourKey& key) {
        uint32_t packed = 0;
        if (!StreamReadFloat(stream, key.time) || !StreamReadUInt32(stream, packed))
            return false;
        key.value = UnpackArgb(packed);
        return true;
    });
}

// Merges three component curves into one list of vector keys, with one key per distinct time, or
// two when paired. The x, y and z blocks follow each other in the stream and are all read before
// anything is merged.
bool ImportVectorBlocks(cStream& stream, bool paired, std::vector<VectorKey>& keys)
{
    // Kept between imports so that their storage is reused; one per thread.
    static thread_local sVectorImportScratch scratch;
    for (auto& block : scratch.blocks) {
        if (!ReadKeyBlock(stream, block))
            return false;
    }
    scratch.times.clear();
    for (const auto& block : scratch.blocks) {
        for (const ScalarKey& key : block)
            scratch.times.push_back(key.time);
    }
    std::sort(scratch.times.begin(), scratch.times.end());
    size_t kept = 0;
    for (const float t : scratch.times) {
        // Times closer than 0.00001 to the last kept one are dropped: 0, 0.5, 0.500001, 1 becomes
        // 0, 0.5, 1. Compacting in place works because kept never passes the entry being read.
        if (kept == 0 || std::fabs(t - scratch.times[kept - 1]) >= 0.00001f)
            scratch.times[kept++] = t;
    }
    scratch.times.resize(kept);

    std::vector<VectorKey> merged;
    if (!paired) {
        if (!AllUsable(scratch.blocks))
            return false;
        for (const float t : scratch.times)
            AppendEntry(t, scratch.blocks, merged);
    } else {
        for (int c = 0; c < 3; ++c) {
            // Paired blocks alternate low and high entries: of four, entries 0 and 2 go to low, 1
            // and 3 to high. A block with a single entry leaves high empty and fails the test
            // below.
            SplitCurve(scratch.blocks[c], 0, scratch.low[c]);
            SplitCurve(scratch.blocks[c], 1, scratch.high[c]);
        }
        if (!AllUsable(scratch.low) || !AllUsable(scratch.high))
            return false;
        for (const float t : scratch.times) {
            // Low comes before high, so three times give six keys, with each time twice in a row.
            AppendEntry(t, scratch.low, merged);
            AppendEntry(t, scratch.high, merged);
        }
    }
    keys = std::move(merged);
    return true;
}
