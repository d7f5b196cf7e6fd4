// The keys of particle modifier tracks and the operations on tracks: search,
// evaluation of single and paired tracks, the key-event window and the
// duration. A paired track interleaves two curves, low (even entries) and high
// (odd entries), whose pairs share their time.
//
// Values are interpolated in double precision and rounded to float where the
// track rules say so; colour interpolations are quantised to 8 bits per channel.
// Every operation refuses a track it cannot evaluate (an empty single track, a
// paired track with fewer than two or an odd number of entries), so that such a
// modifier leaves its target unchanged.
#pragma once

#include "math/Color.h"
#include "math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <span>

struct ScalarKey
{
    float time;
    float value;
};

struct VectorKey
{
    float time;
    cVector3 value;
};

// The time comes last in memory, as the channels are the key's value.
struct ColourKey
{
    cColor value;
    float time;
};

constexpr size_t kNoKey = static_cast<size_t>(-1);

// The first entry whose time is greater than t (an entry at t is not after it);
// the entry count when there is none.
template <class Key>
size_t FindKeyAfter(std::span<const Key> keys, float t, size_t first = 0)
{
    size_t n = keys.size() - first;
    while (n > 0) {
        const size_t half = n / 2;
        if (t < keys[first + half].time) {
            n = half;
        } else {
            first += half + 1;
            n -= half + 1;
        }
    }
    return first;
}

template <class Key>
bool IsSingleTrackUsable(std::span<const Key> keys)
{
    return !keys.empty();
}

template <class Key>
bool IsPairedTrackUsable(std::span<const Key> keys)
{
    return keys.size() >= 2 && keys.size() % 2 == 0;
}

// The value at t; false (value unchanged) for an empty track.
bool EvaluateTrack(std::span<const ScalarKey> keys, float t, float& value);
bool EvaluateTrack(std::span<const VectorKey> keys, float t, cVector3& value);
bool EvaluateTrack(std::span<const ColourKey> keys, float t, cColor& value);

// The blend of the low and high curves at t, weight 0 giving the low curve.
bool EvaluatePairs(std::span<const ScalarKey> keys, float t, float weight, float& value);
bool EvaluatePairs(std::span<const VectorKey> keys, float t, float weight, cVector3& value);
bool EvaluatePairs(std::span<const ColourKey> keys, float t, float weight, cColor& value);

// The earliest entry with t - dt < time <= t, or kNoKey. Only that one fires,
// however many lie in the window.
template <class Key>
size_t FindKeyInWindow(std::span<const Key> keys, float t, float dt)
{
    const size_t lo = FindKeyAfter(keys, t - dt);
    if (lo == keys.size())
        return kNoKey;
    const size_t hi = FindKeyAfter(keys, t, lo);
    return hi == lo ? kNoKey : lo;
}

// The value of the pair that entry index belongs to, blended by the weight.
float BlendPair(std::span<const ScalarKey> keys, size_t index, float weight);
cVector3 BlendPair(std::span<const VectorKey> keys, size_t index, float weight);
cColor BlendPair(std::span<const ColourKey> keys, size_t index, float weight);

// The largest key time (possibly negative); 0 for an empty track.
template <class Key>
float TrackDuration(std::span<const Key> keys)
{
    float duration = keys.empty() ? 0.0f : keys[0].time;
    for (const Key& key : keys)
        duration = key.time > duration ? key.time : duration;
    return duration;
}

// A colour through its packed 8-bit form and back: trunc(c x 255) / 255 per channel.
cColor QuantiseColour(const cColor& colour);
